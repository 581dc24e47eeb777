#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two real gaugit copies under Xvfb: their counts in GAUGIT.INI, the client area, the About
# box, a repaint on uncovering, and the counts after each copy ends.
# Usage: gaugit_e2e.sh GAUGIT_BINARY OUTPUT_DIR   (the screenshot goes to OUTPUT_DIR)
set -euo pipefail
gaugit=$1
out=$2
work=$(mktemp -d /tmp/qbXXXX)
. "$(dirname "$0")/x_session.sh"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb 800x600x24
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"
ini="$XDG_CONFIG_HOME/quillbox/GAUGIT.INI"

key() { tr -d '\r' <"$ini" | sed -n "s/^$1=//p"; }
expect_counts() { # InstUsed CurOpen
  [ "$(key InstUsed)" = "$1" ] && [ "$(key CurOpen)" = "$2" ] ||
    fail "expected InstUsed=$1 CurOpen=$2, file has: $(tr -d '\r' <"$ini" | tr '\n' ' ')"
}
visible_windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
wait_for() { # CONDITION... : polls up to 10 s
  for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
  return 1
}
# Counts pixels of the "Last ..." colour (RGB 100, 50, 50, antialiased on white) in a
# window's row of "Last GMEM Free" text.
last_line_pixels() {
  import -window "$1" -crop 220x15+20+115 +repage "$work/row.png"
  convert "$work/row.png" -depth 8 txt:- | sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),[0-9]*,\([0-9]*\)).*/\1 \2/p' |
    awk '$1 - $2 > 25 { n++ } END { print n + 0 }'
}

"$gaugit" & first=$!; pids+=($first)
win1=$(timeout 20 xdotool search --sync --onlyvisible --pid "$first" | head -1) || fail "no window of the first copy"
expect_counts 1 1
geometry=$(xwininfo -id "$win1")
grep -q "Width: 410" <<<"$geometry" && grep -q "Height: 225" <<<"$geometry" ||
  fail "client area is not 410x225: $geometry"
wait_for test "$(xdotool getwindowname "$win1")" = Gaugit || fail "title"
# A window manager paints the window again as it frames it, so only a bare server shows the
# first paint for sure.
if [ -z "$wm_pid" ]; then
  [ "$(last_line_pixels "$win1")" -eq 0 ] || fail "first paint shows a Last line"
fi

"$gaugit" & second=$!; pids+=($second)
win2=$(timeout 20 xdotool search --sync --onlyvisible --pid "$second" | head -1) || fail "no window of the second copy"
expect_counts 2 2
sleep 0.3 # let the paint reach the screen before the picture is taken
import -window root "$out/gaugit_e2e${E2E_WINDOW_MANAGER:+.$E2E_WINDOW_MANAGER}.png"

# A right-button press opens the About box; Enter closes it.
xdotool mousemove --window "$win2" 60 60 click 3
wait_for test "$(visible_windows "$second")" -ge 2 || fail "no About box"
box=$(xdotool search --onlyvisible --pid "$second" | grep -vx "$win2" | head -1)
[ "$(xdotool getwindowname "$box")" = Gaugit ] || fail "About box caption"
# Under a window manager the box may take the key only a moment after it is active: a
# Return that came too early is pressed again.
closed=no
for _ in 1 2 3 4 5; do
  focus_window "$box" 2>/dev/null || true
  xdotool key Return
  for _ in $(seq 40); do [ "$(visible_windows "$second")" -eq 1 ] && closed=yes && break; sleep 0.05; done
  [ $closed = yes ] && break
done
[ $closed = yes ] || fail "About box stays open"

# Without a window manager both copies sit at 100, 100; ending the second uncovers the
# first, which paints again and so shows the Last lines.
kill -TERM "$second"
wait "$second" || fail "second copy exit code"
expect_counts 2 1
wait_for test "$(last_line_pixels "$win1")" -gt 0 || fail "uncovering did not repaint"

kill -TERM "$first"
wait "$first" || fail "first copy exit code"
expect_counts 2 0
echo "gaugit e2e: ok"
