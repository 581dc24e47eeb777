#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-program figures for gaugit under Xvfb: time from start to the first paint being on
# the screen (the program quits right after it, GAUGIT_QUIT_AFTER_FIRST_PAINT), and the
# peak resident memory of one copy that has painted.
# Usage: bench/gaugit_startup.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
xpid=
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
# A copy of its own, as installed: its counts never mix with another run's.
mkdir -p "$work/bin"
cp "${1:-$root/build}/bin/gaugit" "$work/bin/gaugit"
gaugit=$work/bin/gaugit

exec {dfd}>"$work/display"
Xvfb -displayfd "$dfd" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"
export QT_QPA_PLATFORM=xcb # the real window system, whatever the test run set
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work"

echo "== time from start to first paint (Xvfb)"
GAUGIT_QUIT_AFTER_FIRST_PAINT=1 hyperfine --warmup 2 --runs 20 --style basic "$gaugit"

echo "== peak resident memory of one copy after its first paint (Xvfb)"
GAUGIT_QUIT_AFTER_FIRST_PAINT=1 /usr/bin/time -f "peak RSS %M KiB" "$gaugit"

echo "== the same offscreen"
QT_QPA_PLATFORM=offscreen GAUGIT_QUIT_AFTER_FIRST_PAINT=1 hyperfine --warmup 2 --runs 20 --style basic "$gaugit"
QT_QPA_PLATFORM=offscreen GAUGIT_QUIT_AFTER_FIRST_PAINT=1 /usr/bin/time -f "peak RSS %M KiB" "$gaugit"
