#!/usr/bin/env python3
"""Checks that `ctest -L <label>` runs exactly one test folder, and that the README names every label.

Every test carries one label: the house checks `house`, every other test the folder below tests/
its program stands in ("platform/widgets" gives platform_widgets; vk_add_test sets it from the
folder). The README's list of labels ("labels: `a`, `b`, ...") must name exactly the labels there
are. Usage: check-test-labels.py CTEST BUILD_DIR SOURCE_DIR
"""
import json
import os
import re
import subprocess
import sys


def main(ctest, build, root):
    listing = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    tests_root = os.path.join(build, "tests")
    faults = []
    labels = set()
    for test in json.loads(listing)["tests"]:
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        have = props.get("LABELS", [])
        if test["name"].startswith("House"):
            want = "house"
        else:
            folder = os.path.relpath(props.get("WORKING_DIRECTORY", tests_root), tests_root)
            want = folder.replace(os.sep, "_") if not folder.startswith(".") else None
        if want is None or have != [want]:
            faults.append(f"{test['name']}: labels {have}, its folder's label is {want}")
        labels.update(have)
    if not labels:
        faults.append("no tests found in " + build)

    with open(os.path.join(root, "README.md"), encoding="utf-8") as readme:
        listed = re.search(r"labels: ([^)]*)\)", readme.read(), re.S | re.I)
    named = set(re.findall(r"`([a-z_]+)`", listed.group(1))) if listed else set()
    for label in sorted(labels - named):
        faults.append(f"README.md does not list the label `{label}`")
    for label in sorted(named - labels):
        faults.append(f"README.md lists `{label}`, which no test carries")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
