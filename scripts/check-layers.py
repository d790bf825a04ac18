#!/usr/bin/env python3
"""Checks the house's layers from the sources: which folder includes which.

Each library folder may include only the folders its row of LINKS below reaches (the table of
ARCHITECTURE.md, and what the folders it names link in turn) and the single headers HEADERS names,
never a program folder (tools/, bench/, fuzz/) or a test, and no two folders may include each other,
directly or round a longer loop. The tools' programs and libraries have a row of their own.
A test folder tests/<folder> may include what <folder> may, <folder> itself, tests/support and
the tools' painters (which fixtures use to make pictures), and the whole folder of a single
header its library takes (its programs link that library).
Prints every include that breaks a rule and exits 1 when there is one.
"""
import os
import re
import sys

# folder -> the folders it links (the table of ARCHITECTURE.md, row for row); the order is the
# layers', lowest first.
LINKS = {
    "platform": [],
    "platform/widgets": ["platform"],
    "components": ["platform", "platform/widgets"],
    "puzzles": ["platform"],
    "rules": ["puzzles", "platform"],
    "helppages": ["platform", "platform/widgets"],
    "gamefiles": ["rules", "platform"],
    "editor": ["rules", "puzzles", "components", "helppages", "platform/widgets"],
    "gameview": ["gamefiles", "rules", "puzzles", "components", "helppages", "platform/widgets"],
    "app": ["gameview", "editor", "rules"],
    "setup/script": [],
    "setup": ["setup/script", "components", "platform/widgets"],
    "tools": ["platform", "platform/widgets", "components", "puzzles", "rules"],
}

# folder -> {folder it does not link: the only headers of it that it includes}. setup/script
# links nothing and uses platform's errors.h alone (the error base every box names).
HEADERS = {
    "setup/script": {"platform": ["platform/errors.h"]},
}


def closure(links):
    """folder -> every folder it reaches through links: what it links and what those link in turn."""
    reach = {}
    for folder in links:
        seen, todo = set(), list(links[folder])
        while todo:
            target = todo.pop()
            if target not in seen:
                seen.add(target)
                todo.extend(links[target])
        reach[folder] = sorted(seen)
    return reach


# A folder may include every folder it reaches, since a library links the ones below it on.
ALLOWED = closure(LINKS)
# Programs and checks at the top: they may include any library, never each other's sources.
TOP = ["bench", "fuzz"]
PROGRAMS = ["tools"] + TOP

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def owner(path, folders):
    """The longest folder that holds path."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    libraries = [f for f in ALLOWED if f not in PROGRAMS]
    tests = ["tests/" + f for f in ALLOWED] + ["tests/support"]
    folders = list(ALLOWED) + TOP + tests
    faults = []
    edges = {}
    for folder in folders:
        base = os.path.join(root, folder)
        if not os.path.isdir(base):
            continue
        for directory, subdirs, files in os.walk(base):
            subdirs[:] = [d for d in subdirs if owner(os.path.relpath(os.path.join(directory, d), root), folders) == folder]
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                source = os.path.relpath(os.path.join(directory, name), root)
                with open(os.path.join(directory, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for included in INCLUDE.findall(text):
                    target = owner(included, folders)
                    if target is None or target == folder:
                        continue
                    edges.setdefault(folder, set()).add(target)
                    if folder in ALLOWED:
                        allowed = ALLOWED[folder]
                        if included in HEADERS.get(folder, {}).get(target, []):
                            allowed = allowed + [target]
                    elif folder in TOP:
                        allowed = libraries + (["tests/support"] if folder in ("bench", "fuzz") else [])
                    elif folder == "tests/support":
                        allowed = libraries + ["tools"]
                    else:
                        tested = folder[len("tests/"):]
                        allowed = [tested, "tests/support", "tools"] + ALLOWED.get(tested, libraries) + list(HEADERS.get(tested, {}))
                    if target not in allowed:
                        faults.append(f"{source}: includes {included} ({folder} may not use {target})")
    # A loop between folders, found by a depth-first walk.
    state = {}

    def visit(folder, trail):
        state[folder] = "open"
        for target in sorted(edges.get(folder, ())):
            if state.get(target) == "open":
                faults.append("loop: " + " -> ".join(trail[trail.index(target):] + [target]))
            elif target not in state:
                visit(target, trail + [target])
        state[folder] = "done"

    for folder in sorted(edges):
        if folder not in state:
            visit(folder, [folder])
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the house's layers")
        return 1
    print("layers hold: " + ", ".join(f"{f} -> {'/'.join(sorted(edges.get(f, ()))) or '-'}" for f in ALLOWED))
    return 0


if __name__ == "__main__":
    sys.exit(main())
