#!/usr/bin/env python3
"""Foliscan against `ls -l` on one large directory, as ratios.

  plain listing    fs DIR >/dev/null            (every entry, plain text)
  first page       fs DIR on an 80 x 25 pseudo-terminal, until the first page asks for "/"
  ls -l            ls -l DIR >/dev/null         (the yardstick)

Usage: fs_bench.py FS_BINARY [FILES] [RUNS]   (defaults: 100000 files, 5 runs; the median
of the runs is taken, after one warm-up run of each).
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
    directory = make_directory(files)
    try:
        measures = {
            "ls -l": lambda: time_command(["ls", "-l", directory]),
            "plain listing": lambda: time_command([fs, directory]),
            "first page": lambda: time_first_page(fs, directory),
        }
        results = {}
        for name, measure in measures.items():
            measure()  # warm-up: the directory in the cache
            results[name] = median([measure() for _ in range(runs)])
        base = results["ls -l"]
        print("fs bench: %d files, median of %d runs" % (files, runs))
        for name, seconds in results.items():
            print("  %-14s %8.1f ms  %5.2fx ls -l" % (name, seconds * 1000, seconds / base))
    finally:
        shutil.rmtree(directory)


if __name__ == "__main__":
    main()
