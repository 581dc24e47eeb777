#!/usr/bin/env python3
"""Fails when a source file includes across the layers the wrong way.

Each folder of the tree is an area with a rank; an area may include its own headers and
those of areas ranked below it, never one ranked the same or above (which is how cycles
between areas begin). A qt/ subfolder is the Qt front end of its area: it may include its
own area's logic and the front ends of the areas below. Logic never includes a front end,
nor a Qt, ncurses or termios header; the terminal implementations of the DOS services
and the programs' main files are the only places for ncurses and termios.

Usage: check_layers.py SOURCE_ROOT      (prints each violation; exit status 1 if any)
"""
import pathlib
import re
import sys

# Lower ranks are lower layers. Areas of the same rank are siblings and may not include
# each other.
RANKS = {
    "win_services": 1,
    "dos_services": 1,
    "editor/core": 2,
    "editor/document": 3,
    "editor/markup": 4,
    "editor/shell": 5,
    "editor": 6,  # the program's main
    "text_pager": 2,
    "directory_pager": 2,
    "resource_monitor": 2,
}
SYSTEM_FRONT_END = re.compile(r"^(Q|Qsci/|ncurses|curses|termios|term\.h)")
TERMINAL_FILES = {"dos_services/screen_ncurses", "dos_services/terminal_console"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def area_of(relative):
    """The area a repository path belongs to, and whether it is in a qt/ front end."""
    parts = pathlib.PurePosixPath(relative).parts
    qt = "qt" in parts[:-1]
    if len(parts) > 2 and "/".join(parts[:2]) in RANKS:
        return "/".join(parts[:2]), qt
    if len(parts) > 1 and parts[0] in RANKS:
        return parts[0], qt
    return None, qt


def check(root):
    problems = []
    top_folders = sorted({name.split("/")[0] for name in RANKS})
    paths = [p for folder in top_folders for p in sorted((root / folder).rglob("*"))]
    for path in paths:
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        area, qt = area_of(relative)
        if area is None:
            continue  # tests, benchmarks, build trees
        stem = relative.rsplit(".", 1)[0]
        is_main = path.name.endswith("main.cpp")
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, header = m.groups()
            where = f"{relative}:{number}: {header}"
            if kind == "<":
                if SYSTEM_FRONT_END.match(header) and not qt and not is_main \
                        and stem not in TERMINAL_FILES:
                    problems.append(f"{where}: a front-end header in logic")
                continue
            target, target_qt = area_of(header)
            if target is None:
                continue
            if target_qt and not qt and not is_main:
                problems.append(f"{where}: logic includes a front end")
            if target != area and RANKS[target] >= RANKS[area]:
                problems.append(f"{where}: {area} may not include {target}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = check(root)
    for p in problems:
        print(p)
    print(f"check_layers: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
