#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: Check HTML (Shift+F7) in the real quillbox under Xvfb. A sound page is
# opened and a fault typed into it (an image without "alt", after a tab and an "é"); the
# list window opens, Enter in it puts the caret on the fault and "X" is typed there; a line end typed above moves the fault down, and a jump from the list
# again lands on it, where "Y" is typed. F2 saves: each letter stands right before the
# fault's "<img", so the list's line and byte column were the status bar's.
# Usage: quillbox_check_html.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

copy_quillbox "$quillbox"
doc="$work/page.htm"
printf '<!DOCTYPE html>\r\n<html><head><title>T</title></head><body>\r\n' > "$doc"
printf '<p>\t\xc3\xa9 </p>\r\n</body></html>\r\n' >> "$doc"

# The program's visible window whose title starts with this (a bounded wait).
window_starting() {
    local win
    for _ in $(seq 100); do
        for win in $(xdotool search --onlyvisible --pid "$app_pid" --name "^$1" 2> /dev/null); do
            case "$(xdotool getwindowname "$win")" in "$1"*) echo "$win" && return ;; esac
        done
        sleep 0.1
    done
    fail "no window titled \"$1...\""
}

start_xvfb
start_quillbox "$doc"
frame=$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)

# The fault typed before the third line's "</p>".
xdotool key ctrl+Home Down Down End Left Left Left Left
type_text '<img src="a.png">'
xdotool key shift+F7
list=$(window_starting "Check HTML - ")
focus_window "$list"
sleep 0.2
xdotool key Return
sleep 0.2
type_text "X"

xdotool key Home Return
focus_window "$list"
sleep 0.2
xdotool key Return
sleep 0.2
type_text "Y"
focus_window "$frame"
xdotool key F2

want=$(printf '<p>\t\xc3\xa9 XY<img src="a.png"></p>')
for _ in $(seq 100); do
    grep -qF "XY<img" "$doc" 2> /dev/null && break
    sleep 0.1
done
tr -d '\r' < "$doc"
[ "$(sed -n 4p "$doc" | tr -d '\r')" = "$want" ] || fail "line 4 is not the fault with X and Y before it"
[ "$(sed -n 3p "$doc" | tr -d '\r')" = "" ] || fail "line 3 is not the line end typed above"
echo "ok: the list's jumps landed on the fault"
