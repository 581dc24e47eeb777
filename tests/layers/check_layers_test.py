#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layer check on small trees of its own: each fault is found, a clean tree passes."""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402

CASES = [
    # (name, {path: text}, problems expected)
    ("clean", {"editor/document/a.cpp": '#include "editor/core/b.h"\n#include <string>\n',
               "editor/shell/qt/w.cpp": '#include <QWidget>\n#include "editor/document/qt/v.h"\n'},
     0),
    ("upward", {"editor/document/a.cpp": '#include "editor/shell/settings.h"\n'}, 1),
    ("upward in angle brackets", {"editor/document/a.cpp": "#include <editor/shell/frame.h>\n"},
     1),
    ("upward by a relative path", {"editor/document/a.cpp": '#include "../shell/frame.h"\n',
                                   "editor/shell/frame.h": ""}, 1),
    ("front end beside the logic", {"editor/document/a.cpp": '#include "qt/window.h"\n',
                                    "editor/document/qt/window.h": ""}, 1),
    ("own folder by a relative path", {"editor/document/a.cpp": '#include "b.h"\n',
                                       "editor/document/b.h": ""}, 0),
    ("sideways", {"text_pager/a.cpp": '#include "directory_pager/b.h"\n'}, 1),
    ("another program", {"editor/shell/a.cpp": '#include "text_pager/sheafer.h"\n'}, 1),
    ("core to markup", {"editor/core/a.h": '#include "editor/markup/b.h"\n'}, 1),
    ("qt in logic", {"editor/markup/a.cpp": "#include <QString>\n"}, 1),
    ("qt in quotes in logic", {"editor/markup/a.hpp": '#include "QString"\n'}, 1),
    ("logic to front end", {"editor/shell/a.cpp": '#include "editor/shell/qt/w.h"\n'}, 1),
    ("ncurses in logic", {"directory_pager/a.cpp": "#include <ncurses.h>\n"}, 1),
    ("a file named like a main", {"directory_pager/domain.cpp": "#include <termios.h>\n"}, 1),
    ("a program's main", {"directory_pager/fs_main.cpp": "#include <termios.h>\n"}, 0),
    ("terminal implementation", {"dos_services/terminal_console.cpp": "#include <termios.h>\n"}, 0),
    ("an unknown editor area", {"editor/extras/a.cpp": "#include <string>\n"}, 1),
    ("a test of its own area and below",
     {"tests/editor/markup/a_test.cpp": '#include "editor/markup/b.h"\n#include "editor/core/c.h"\n'
                                        '#include "tests/editor/support/d.h"\n'
                                        '#include "tests/support/e.h"\n#include <QWidget>\n'}, 0),
    ("a document test including markup",
     {"tests/editor/document/qt/a_test.cpp": '#include "editor/markup/b.h"\n'}, 1),
    ("a document fixture including the shell",
     {"tests/editor/document/qt/fixture.h": '#include "editor/shell/qt/filter.h"\n'}, 1),
    ("a document test including a markup fixture",
     {"tests/editor/document/a_test.cpp": '#include "tests/editor/markup/qt/fixture.h"\n',
      "tests/editor/markup/qt/fixture.h": ""}, 1 + 1),  # and the fixture is a front end
    ("a logic test including a front end",
     {"tests/resource_monitor/a_test.cpp": '#include "resource_monitor/qt/w.h"\n'}, 1),
    ("a shell test including markup's fixture",
     {"tests/editor/shell/qt/a_test.cpp": '#include "tests/editor/markup/qt/fixture.h"\n',
      "tests/editor/markup/qt/fixture.h": ""}, 0),
]


def main():
    failures = 0
    for name, files, expected in CASES:
        with tempfile.TemporaryDirectory() as d:
            root = pathlib.Path(d)
            for path, text in files.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text)
            found = check_layers.check(root)
            if len(found) != expected:
                failures += 1
                print(f"{name}: expected {expected} problem(s), found {found}")
    total = len(CASES)
    print(f"check_layers_test: {total - failures} of {total} cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
