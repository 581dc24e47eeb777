#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Quillbox start-up with a 32 KB file on the command line.
#  - Xvfb: time from the start of the real program until its window is mapped with the
#    file loaded (the maximised editor puts the file's name in the frame's title), and
#    the program's peak resident memory at that moment.
#  - offscreen: the whole run of the same start-up ending after the first activation,
#    and its peak resident memory.
# Usage: quillbox_startup.sh QUILLBOX QUILLBOX_STARTUP_OFFSCREEN [RUNS]
set -euo pipefail
quillbox=$1
offscreen=$2
runs=${3:-10}
work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

mkdir -p "$work/bin"
cp "$quillbox" "$work/bin/quillbox"
: > "$work/bin/QUILLBOX.SET"
doc="$work/Startup32K.txt"
line='The quick brown fox jumps over the lazy dog; pack my box with five dozen jugs.'
: > "$doc"
while [ "$(stat -c %s "$doc")" -lt 32600 ]; do printf '%s\r\n' "$line" >> "$doc"; done
echo "file: $(stat -c %s "$doc") bytes"

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    display=$(tr -dc 0-9 < "$work/display"); [ -n "$display" ] && break; sleep 0.1
done
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb

now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1000000 }'; }
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

times=() rss=()
for _ in $(seq "$runs"); do
    start=$(now_ms)
    "$work/bin/quillbox" "$doc" 2>/dev/null &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" --name 'Startup32K' >/dev/null 2>&1; do
        # A program that could not start (a busy server refusing the connection) ends the
        # run instead of leaving it waiting for ever.
        kill -0 "$pid" 2>/dev/null || { echo "quillbox ended before it showed the file" >&2; exit 1; }
    done
    end=$(now_ms)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')")
    rss+=("$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' /proc/$pid/status)")
    kill "$pid"; wait "$pid" 2>/dev/null || true
done
echo "xvfb: mapped with file loaded, median $(printf '%s\n' "${times[@]}" | median) ms" \
     "(runs: ${times[*]})"
echo "xvfb: peak RSS median $(printf '%s\n' "${rss[@]}" | median) MiB"

otimes=() orss=()
for _ in $(seq "$runs"); do
    start=$(now_ms)
    /usr/bin/time -o "$work/time" -f '%M' "$offscreen" "$doc" "$work/offscreen.set" 2>/dev/null
    end=$(now_ms)
    otimes+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')")
    orss+=("$(awk '{ printf "%.1f", $1 / 1024 }' < "$work/time")")
done
echo "offscreen: whole start-up run median $(printf '%s\n' "${otimes[@]}" | median) ms" \
     "(runs: ${otimes[*]})"
echo "offscreen: peak RSS median $(printf '%s\n' "${orss[@]}" | median) MiB"
