#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source file includes across the layers the wrong way.

Each folder of the tree is an area with a rank; an area may include its own headers and
those of areas ranked below it, never one ranked the same or above (which is how cycles
between areas begin). The three programs besides the editor, and the editor itself, never
include each other. A qt/ subfolder is the Qt front end of its area: it may include its own
area's logic and the front ends of the areas below. Logic never includes a front end, nor a
Qt, ncurses or termios header; the terminal implementations of the DOS services and the
programs' main files are the only places for ncurses and termios.

The tests follow the same directions: tests/AREA/... tests that area and may include its
own area, the areas below and the shared helpers (tests/support, tests/editor/support),
never an area above or beside it, nor its tests' fixtures: a fixture under
tests/editor/document includes nothing from editor/markup or editor/shell. Only the system
headers are free in tests (Qt, ncurses and termios included).

Includes are resolved as the compiler finds them: a path relative to the including file's
folder first, then one from the top of the tree, in quotes or angle brackets.

Usage: check_layers.py SOURCE_ROOT      (prints each problem; exit status 1 if any)
"""
import pathlib
import re
import sys

# Lower ranks are lower layers. Areas of the same rank are siblings and may not include
# each other.
RANKS = {
    "safe_replace": 0,
    "win_services": 1,
    "dos_services": 1,
    "editor/core": 2,
    "editor/input": 3,
    "editor/document": 4,
    "editor/markup": 5,
    "editor/shell": 6,
    "editor": 7,  # the program's main
    "text_pager": 2,
    "directory_pager": 2,
    "resource_monitor": 2,
    "word_counter": 2,
    "console_starter": 2,
}
# The program each area belongs to; services belong to none and serve all.
PROGRAM = {
    "editor/core": "quillbox",
    "editor/input": "quillbox",
    "editor/document": "quillbox",
    "editor/markup": "quillbox",
    "editor/shell": "quillbox",
    "editor": "quillbox",
    "text_pager": "sheafer",
    "directory_pager": "fs",
    "resource_monitor": "gaugit",
    "word_counter": "tl",
    "console_starter": "quillbox-console",
}
MAINS = {
    "editor/main.cpp",
    "text_pager/main.cpp",
    "directory_pager/fs_main.cpp",
    "resource_monitor/main.cpp",
    "word_counter/main.cpp",
    "console_starter/main.cpp",
}
TERMINAL_FILES = {"dos_services/screen_ncurses", "dos_services/terminal_console"}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl"}
FRONT_END_HEADER = re.compile(r"^(Q[A-Za-z]|Qsci/|ncurses|n?curses|termios|term\.h)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


# The tests' shared helpers, which belong to no area.
TEST_HELPERS = {"support", "editor/support"}


def area_of(relative):
    """The area a repository path belongs to (or None), and whether it is a front end. A
    path under tests/ belongs to the area whose tests it holds."""
    parts = pathlib.PurePosixPath(relative).parts
    if parts and parts[0] == "tests":
        parts = parts[1:]
        if "/".join(parts[:2]) in TEST_HELPERS or (parts and parts[0] in TEST_HELPERS):
            return None, False
    qt = "qt" in parts[:-1]
    if parts and parts[0] == "editor" and len(parts) > 2:
        name = "/".join(parts[:2])
        return (name if name in RANKS else "editor/?"), qt
    if len(parts) > 1 and parts[0] in RANKS:
        return parts[0], qt
    return None, qt


def resolve(root, including, header):
    """The repository path an include names, or None for a header from outside the tree."""
    beside = (including.parent / header).resolve()
    try:
        relative = beside.relative_to(root).as_posix()
        if beside.exists():
            return relative
    except ValueError:
        pass
    first = pathlib.PurePosixPath(header).parts[0] if header else ""
    if first in {name.split("/")[0] for name in RANKS} | {"tests"}:
        return pathlib.PurePosixPath(header).as_posix()
    return None


def check(root):
    """Every wrong-way include under root."""
    root = root.resolve()
    problems = []
    top_folders = sorted({name.split("/")[0] for name in RANKS})
    paths = [p for folder in top_folders + ["tests"] for p in sorted((root / folder).rglob("*"))]
    for path in paths:
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        area, qt = area_of(relative)
        if area is None:
            continue
        if area == "editor/?":
            problems.append(f"{relative}: an editor area the layers do not know")
            continue
        stem = relative.rsplit(".", 1)[0]
        is_test = relative.startswith("tests/")
        is_main = relative in MAINS
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            header = m.group(2)
            where = f"{relative}:{number}: {header}"
            target_path = resolve(root, path, header)
            if target_path is None:
                front_end = FRONT_END_HEADER.match(header) or FRONT_END_HEADER.match(
                    pathlib.PurePosixPath(header).name)
                if front_end and not (qt or is_main or is_test or stem in TERMINAL_FILES):
                    problems.append(f"{where}: a front-end header in logic")
                continue
            target, target_qt = area_of(target_path)
            if target is None:
                continue
            if target == "editor/?":
                problems.append(f"{where}: an editor area the layers do not know")
                continue
            if target_qt and not qt and not is_main:
                problems.append(f"{where}: logic includes a front end")
            if target == area:
                continue
            if PROGRAM.get(target) and PROGRAM.get(area) and PROGRAM[target] != PROGRAM[area]:
                problems.append(f"{where}: {area} may not include another program's {target}")
            elif RANKS[target] >= RANKS[area]:
                problems.append(f"{where}: {area} may not include {target}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    problems = check(root)
    for p in problems:
        print(p)
    print(f"check_layers: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
