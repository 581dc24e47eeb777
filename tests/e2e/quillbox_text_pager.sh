#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: F12 in the real quillbox under Xvfb asks for a file; Sheafer, found beside the
# program, starts on it in an xterm through quillbox-console; the test answers Sheafer's
# questions in that window and finds the pages it wrote, and the answer remembered in the
# settings file.
# Usage: quillbox_text_pager.sh PATH_TO_QUILLBOX PATH_TO_SHEAFER PATH_TO_QUILLBOX_CONSOLE
set -euo pipefail
quillbox=$1
sheafer=$2
starter=$3
. "$(dirname "$0")/x_session.sh"
begin_x_run

# The companions beside the copy of the program, as a build or an install puts them.
copy_quillbox "$quillbox"
cp "$sheafer" "$work/bin/sheafer"
cp "$starter" "$work/bin/quillbox-console"
book="$work/my book.txt" # a blank: the answer reaches Sheafer as one argument
printf 'one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight\r\nnine\r\nten\r\n' > "$book"

start_xvfb
start_quillbox

xdotool key F12
answer_prompt "$book"

# Sheafer's window, 80 x 25, with the program waiting for its answer.
terminal=$(timeout 20 xdotool search --sync --onlyvisible --class xterm | head -n 1) ||
    fail "no terminal window"
focus_window "$terminal"
for _ in $(seq 100); do
    pgrep -f "^$work/bin/sheafer" > /dev/null && break
    sleep 0.1
done
pgrep -f "^$work/bin/sheafer" > /dev/null || fail "sheafer is not running"
sleep 1 # its question is on the screen and its keys are read raw

xdotool type --delay 100 s
sleep 0.5
xdotool type --delay 100 4
xdotool key Return
for _ in $(seq 100); do
    [ -e "$work/my book.PT3" ] && break
    sleep 0.1
done
[ "$(cat "$work/my book.PT1")" = $'one\r\ntwo\r\nthree\r\nfour\r' ] ||
    fail "page 1: $(od -c "$work/my book.PT1" | head -n 3)"
[ "$(cat "$work/my book.PT3")" = $'nine\r\nten\r' ] ||
    fail "page 3: $(od -c "$work/my book.PT3" | head -n 3)"
[ ! -e "$work/my book.PT4" ] || fail "a fourth page"

# "Press any key": the window closes when Sheafer ends.
sleep 0.3
xdotool key x
for _ in $(seq 100); do
    xdotool search --onlyvisible --class xterm > /dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --class xterm > /dev/null 2>&1 && fail "the terminal stayed open"

refocus
exit_quillbox
tr -d '\r' < "$work/bin/QUILLBOX.SET" | grep -qxF "SFParam=$book" ||
    fail "SFParam not remembered: $(cat "$work/bin/QUILLBOX.SET")"
