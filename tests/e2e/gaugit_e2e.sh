#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two real gaugit copies under Xvfb, copied to a folder of the run's own as an install puts
# them: their counts in GAUGIT.INI (moved from the older place) in XDG_STATE_HOME and the
# lock files in XDG_RUNTIME_DIR, the client area, the About box, a repaint on uncovering,
# and the counts after each copy ends; then a portable copy (a QUILLBOX.SET beside it),
# which keeps all its files beside itself.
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
mkdir -p "$work/bin" "$work/run" "$work/config/quillbox"
cp "$gaugit" "$work/bin/gaugit"
gaugit=$work/bin/gaugit
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/run"
ini="$XDG_STATE_HOME/quillbox/GAUGIT.INI"
# Counts an older version kept in the configuration folder.
printf '[Gaugit]\r\nInstUsed=5\r\nCurOpen=0\r\n; moved along\r\n' > "$XDG_CONFIG_HOME/quillbox/GAUGIT.INI"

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
[ ! -e "$XDG_CONFIG_HOME/quillbox/GAUGIT.INI" ] || fail "the old counts were not moved"
grep -q '^; moved along' "$ini" || fail "the moved counts lost a line: $(cat "$ini")"
for lock in GAUGIT.LCK GAUGIT.RUN; do
  [ -e "$XDG_RUNTIME_DIR/quillbox/$lock" ] || fail "no $lock in XDG_RUNTIME_DIR/quillbox"
  [ ! -e "$XDG_STATE_HOME/quillbox/$lock" ] || fail "$lock beside the counts"
done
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

# A portable copy keeps its counts and locks beside itself, whatever the environment says.
mkdir -p "$work/portable"
cp "$gaugit" "$work/portable/gaugit"
: > "$work/portable/QUILLBOX.SET"
ini=$work/portable/GAUGIT.INI
"$work/portable/gaugit" & portable=$!; pids+=($portable)
timeout 20 xdotool search --sync --onlyvisible --pid "$portable" > /dev/null || fail "no window of the portable copy"
expect_counts 1 1
[ -e "$work/portable/GAUGIT.LCK" ] && [ -e "$work/portable/GAUGIT.RUN" ] ||
  fail "the portable copy's locks are not beside it"
kill -TERM "$portable"
wait "$portable" || fail "portable copy exit code"
expect_counts 1 0
[ "$(tr -d '\r' < "$XDG_STATE_HOME/quillbox/GAUGIT.INI" | sed -n 's/^CurOpen=//p')" = 0 ] ||
  fail "the portable copy counted itself in XDG_STATE_HOME"
echo "gaugit e2e: ok"
