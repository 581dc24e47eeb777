#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source file lacks the licence line in its first comment.

Source files are the C++ sources and headers, the shell and Python scripts, and the CMake
files; the line must stand within the first three lines (after a "#!" line, if any).
Usage: check_licence_lines.py ROOT
"""
import os
import sys

LINE = "SPDX-License-Identifier: GPL-3.0-or-later"


def is_source(relative):
    name = os.path.basename(relative)
    return (name.endswith((".cpp", ".h", ".h.in", ".sh", ".py", ".cmake"))
            or name == "CMakeLists.txt" or relative == os.path.join(".ci", "run"))


def lacking(root):
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders
                               if d != ".git" and not d.startswith("build"))
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root)
            if not is_source(relative):
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                head = [source.readline() for _ in range(3)]
            if not any(LINE in line for line in head):
                yield relative


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    missing = list(lacking(root))
    for relative in missing:
        print(f"{relative}: no '{LINE}' line at its top")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
