#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two quillbox builds side by side under Xvfb (say, with and without a change), in
# alternated pairs: each run a fresh start on the same empty file, word wrap on; xdotool
# sends 2,000 keys with no delay between them, then F2. Per run: the time xdotool takes to
# send the keys (a slow editor slows it), the lag from the last key to the saved file
# holding every word, and the editor's CPU (all its threads) over both. Prints each
# program's medians and their ratio (second / first). The machine is shared: read the
# figures as medians of alternated pairs, not as exact costs.
# Usage: quillbox_typing_pair.sh FIRST_QUILLBOX SECOND_QUILLBOX [PAIRS]
set -euo pipefail
first=$(realpath "$1")
second=$(realpath "$2")
pairs=${3:-8}
work=$(mktemp -d /tmp/qbpXXXX)
. "$(dirname "$0")/../tests/e2e/x_session.sh"
trap 'stop_x_session; rm -rf "$work"' EXIT

for n in 1 2; do
    mkdir -p "$work/bin$n"
    cp "$([ $n = 1 ] && echo "$first" || echo "$second")" "$work/bin$n/quillbox"
    printf '[Quillbox]\r\nWrdWrapOn=1\r\nLineEndColumn=72\r\n' > "$work/bin$n/QUILLBOX.SET"
done
start_xvfb
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

BENCH_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$work" "$pairs" <<'PY'
import os, statistics, subprocess, sys, time
work, pairs = sys.argv[1], int(sys.argv[2])
doc = os.path.join(work, "typed.txt")
tick = os.sysconf("SC_CLK_TCK")
sys.path.insert(0, os.environ["BENCH_DIR"])
from typed_words import typed_words
keys, words = typed_words()

def cpu_ms(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000.0 / tick

def run(n):
    open(doc, "wb").close()
    p = subprocess.Popen([os.path.join(work, "bin%d" % n, "quillbox"), doc],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    win = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible",
                          "--pid", str(p.pid)], capture_output=True, text=True).stdout.split()
    if not win:
        p.kill()
        sys.exit("FAIL: no window")
    time.sleep(0.5)
    subprocess.run(["xdotool", "windowfocus", "--sync", win[0]], check=True)
    before = cpu_ms(p.pid)
    sending = time.monotonic()
    subprocess.run(["xdotool", "key", "--delay", "0", *keys, "F2"], check=True)
    sent = time.monotonic()
    deadline = sent + 60
    while True:
        with open(doc, "rb") as f:
            if f.read().split() == words:
                break
        if time.monotonic() > deadline:
            sys.exit("FAIL: the saved file never held the typed words")
        time.sleep(0.0002)
    done = time.monotonic()
    used = cpu_ms(p.pid) - before
    p.terminate()
    p.wait(10)
    return (sent - sending) * 1000, (done - sent) * 1000, used

results = {1: [], 2: []}
for i in range(pairs):
    for n in ((1, 2) if i % 2 == 0 else (2, 1)):
        results[n].append(run(n))
names = ("keys sent", "lag after the last key", "CPU")
for k, name in enumerate(names):
    a = statistics.median(r[k] for r in results[1])
    b = statistics.median(r[k] for r in results[2])
    print("%-24s first %8.1f ms   second %8.1f ms   ratio %.3f" % (name, a, b, b / a))
    print("    runs: first " + " ".join("%.1f" % r[k] for r in results[1]) +
          "; second " + " ".join("%.1f" % r[k] for r in results[2]))
PY
