#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Foliscan against `ls -l` on one large directory, as ratios.

  plain listing    fs DIR >/dev/null            (every entry, plain text)
  first page       fs DIR on an 80 x 25 pseudo-terminal, until the first page asks for "/"
  ls -l            ls -l DIR >/dev/null         (the yardstick)

Usage: fs_bench.py FS_BINARY [FILES] [RUNS] [OTHER_FS_BINARY]
(defaults: 100000 files, 5 runs). After one warm-up run of each, the runs alternate: each
round runs every measure once, so a busy machine slows them alike; the median time of each
and the median of the per-round ratios are shown. With OTHER_FS_BINARY (an earlier build,
say) its plain listing joins the rounds, for a before/after comparison.
"""
import fcntl
import os
import pty
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time


def make_directory(files):
    top = tempfile.mkdtemp(prefix="fs_bench_")
    for n in range(files):
        with open(os.path.join(top, "report-%06d.txt" % n), "wb") as f:
            f.write(b"x" * (n % 5000))
    return top


def time_command(argv):
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def time_first_page(fs, directory):
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
    start = time.perf_counter()
    proc = subprocess.Popen([fs, directory], stdin=subprocess.PIPE, stdout=slave,
                            stderr=slave, env=env)
    os.close(slave)
    seen = b""
    shown = None
    while shown is None:
        ready, _, _ = select.select([master], [], [], 30)
        if not ready:
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        seen = (seen + chunk)[-4096:]
        if b"For Next Page" in seen:
            shown = time.perf_counter() - start
    proc.stdin.close()  # input ends: the run pages through to its end
    while True:
        try:
            if not os.read(master, 65536):
                break
        except OSError:
            break
    proc.wait()
    os.close(master)
    if shown is None:
        raise SystemExit("fs never showed its first page")
    return shown


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def main():
    fs = os.path.abspath(sys.argv[1])
    files = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    other = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else None
    directory = make_directory(files)
    try:
        measures = {
            "ls -l": lambda: time_command(["ls", "-l", directory]),
            "plain listing": lambda: time_command([fs, directory]),
            "first page": lambda: time_first_page(fs, directory),
        }
        if other:
            measures["other plain"] = lambda: time_command([other, directory])
        for measure in measures.values():
            measure()  # warm-up: the directory in the cache
        times = {name: [] for name in measures}
        for _ in range(runs):
            for name, measure in measures.items():
                times[name].append(measure())
        base = times["ls -l"]
        print("fs bench: %d files, median of %d alternated rounds" % (files, runs))
        for name, seconds in times.items():
            ratios = [s / b for s, b in zip(seconds, base)]
            print("  %-14s %8.1f ms  %5.2fx ls -l" % (name, median(seconds) * 1000,
                                                     median(ratios)))
    finally:
        shutil.rmtree(directory)


if __name__ == "__main__":
    main()
