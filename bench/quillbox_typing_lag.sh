#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Typing lag of the real quillbox under Xvfb, word wrap on: xdotool sends 2,000 keys with
# no delay between them, then F2; the lag is the time from the last key sent to the saved
# file holding every typed word. Runs ROUNDS rounds in one session and prints each lag and
# their median in milliseconds.
# This figure cannot show what typing costs: a slow editor slows xdotool itself, so the
# editor never falls behind; bench/quillbox_peer_bench.sh measures the CPU and the lag from
# the first key.
# Usage: quillbox_typing_lag.sh PATH_TO_QUILLBOX [ROUNDS]
set -euo pipefail
quillbox=$1
rounds=${2:-3}
work=$(mktemp -d)
. "$(dirname "$0")/../tests/e2e/x_session.sh"
trap 'stop_x_session; rm -rf "$work"' EXIT

mkdir -p "$work/bin"
cp "$quillbox" "$work/bin/quillbox"
printf '[Quillbox]\r\nWrdWrapOn=1\r\nLineEndColumn=72\r\n' > "$work/bin/QUILLBOX.SET"
doc="$work/lag.txt"
: > "$doc"

start_xvfb

start_quillbox "$doc"

# Each round sends 2,000 keysyms (words of 3 to 9 letters, a space after each) and F2 in
# one xdotool call, then waits for the saved file to hold every word typed so far. One
# long-lived process drives and polls, so that no program start falls into the measure.
BENCH_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$doc" "$rounds" <<'PY'
import os, subprocess, sys, time
doc, rounds = sys.argv[1], int(sys.argv[2])
sys.path.insert(0, os.environ["BENCH_DIR"])
from typed_words import typed_words
keys, words = typed_words()
assert len(keys) == 2000
lags = []
for r in range(1, rounds + 1):
    sending = time.monotonic()
    subprocess.run(["xdotool", "key", "--delay", "0", *keys, "F2"], check=True)
    start = time.monotonic()
    expected = words * r
    deadline = start + 60
    while True:
        try:
            with open(doc, "rb") as f:
                text = f.read()
            if text.split() == expected:
                break
        except OSError:
            pass
        if time.monotonic() > deadline:
            sys.exit("FAIL: round %d: the saved file never held the typed words" % r)
        time.sleep(0.0002)
    lag = (time.monotonic() - start) * 1000
    longest = max(len(line) for line in text.replace(b"\r", b"").split(b"\n"))
    if longest > 72:
        sys.exit("FAIL: round %d: a line is %d characters long" % (r, longest))
    print("round %d: lag %.1f ms (keys sent in %.0f ms; %d bytes saved, longest line %d)"
          % (r, lag, (start - sending) * 1000, len(text), longest))
    lags.append(lag)
lags.sort()
print("typing lag, 2,000 keys, word wrap on: median %.1f ms over %d rounds"
      % (lags[(len(lags) - 1) // 2], rounds))
PY
