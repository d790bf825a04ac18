#!/usr/bin/env python3
"""Checks that every box shows a failure's text through errorText (platform/text.h).

A failure's message may name a file or folder that Windows-1252 cannot hold; errorText shows
such a name as it is spelled, while fromAnsi(failure.what()) would turn it into "?". Prints every
place in the programs' sources that converts an exception's what() with fromAnsi and exits 1
when there is one.
"""
import os
import re
import sys

SOURCE_FOLDERS = ["app", "components", "editor", "gamefiles", "gameview", "helppages", "platform",
                  "puzzles", "rules", "setup"]
PATTERN = re.compile(r"fromAnsi\s*\(\s*[A-Za-z_][\w.>-]*\s*(\.|->)\s*what\s*\(\s*\)\s*\)")
# A save's or read's reason may name a file too: boxes take its text(), which keeps the name.
REASON_PATTERN = re.compile(r"fromAnsi\s*\(\s*[A-Za-z_][\w.>-]*\s*(\.|->)\s*reason\s*\)")


def main(root):
    found = []
    for folder in SOURCE_FOLDERS:
        for path, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                full = os.path.join(path, name)
                if os.path.relpath(full, root) == os.path.join("platform", "text.cpp"):
                    continue  # errorText itself
                with open(full, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        if PATTERN.search(line) or REASON_PATTERN.search(line):
                            found.append(f"{os.path.relpath(full, root)}:{number}: {line.strip()}")
    for place in found:
        print(place)
    if found:
        print("Show a failure's text with errorText(failure) and a save's or read's reason with its text():"
              " fromAnsi squeezes names into '?'.")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
