#!/usr/bin/env python3
"""Checks that no part of the game reaches another through its header.

The parts are the classes in rules/ that the game holds beside its turn flow: every class whose
constructor takes the `GameParts`, and every class gameparts.h only names to hand it out (the
time limit, the money displays). A part's header may include what the parts share (gameparts.h,
the state, the display, platform/...), never another part's header. Usage: check-parts.py SOURCE_DIR
"""
import os
import re
import sys


def part_headers(rules):
    """Maps each part's header (rules/x.h) to the classes it declares."""
    declares = {}
    for name in sorted(os.listdir(rules)):
        if name.endswith(".h"):
            with open(os.path.join(rules, name), encoding="utf-8") as f:
                text = f.read()
            declares[name] = (text, set(re.findall(r"^class (\w+)\s*(?:final\s*)?\{", text, re.M)))
    shared, _ = declares.get("gameparts.h", ("", set()))
    # What gameparts.h shares whole it includes; the parts it hands out it only names.
    handed_out = set(re.findall(r"^class (\w+);", shared, re.M))
    parts = {}
    for name, (text, classes) in declares.items():
        for cls in classes:
            takes_parts = re.search(r"\b" + cls + r"\s*\(\s*const GameParts&", text)
            if takes_parts or cls in handed_out:
                parts.setdefault(name, set()).add(cls)
    return parts


def main(root):
    rules = os.path.join(root, "rules")
    parts = part_headers(rules)
    faults = []
    if len(parts) < 2:
        faults.append(f"found only {sorted(parts)} as parts in {rules}")
    for name in sorted(parts):
        with open(os.path.join(rules, name), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = re.match(r'\s*#\s*include\s+"rules/(\w+\.h)"', line)
                if m and m.group(1) in parts and m.group(1) != name:
                    faults.append(f"rules/{name}:{number}: a part includes another part's header "
                                  f"(rules/{m.group(1)}); share it through GameParts")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
