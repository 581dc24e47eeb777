#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the Search menu of the real quillbox under Xvfb, on the keyboard. Replace All
# (Alt+F5, the dialog's Alt keys) changes every "cat" in any capitals and says so in a box
# of the dialog's caption; the Find dialog (Shift+F5) finds "mat" upwards from there, which
# Edit > Delete (Ctrl+Del) removes; F5 finds no other and says so; Go To Line (Ctrl+F5)
# puts the caret on line 3.
# F2 saves, and the file holds exactly those edits.
# Usage: quillbox_search.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

copy_quillbox "$quillbox"
doc="$work/animals.txt"
printf 'the cat sat on the mat\r\nthe CAT ran\r\nline three\r\n' > "$doc"

# Gives the program's window titled exactly this the focus.
focus_named() {
    local win
    win=$(window_titled "$1")
    focus_window "$win"
    sleep 0.2
}

# Gives the focus to the program's window titled exactly this that is not the window given
# (Replace All's box has the Replace dialog's caption).
focus_other_named() {
    local win
    for _ in $(seq 100); do
        for win in $(xdotool search --onlyvisible --pid "$app_pid" --name "^$1\$" 2> /dev/null); do
            if [ "$win" != "$2" ] && [ "$(xdotool getwindowname "$win")" = "$1" ]; then
                focus_window "$win"
                sleep 0.2
                return
            fi
        done
        sleep 0.1
    done
    fail "no other window titled \"$1\""
}

start_xvfb
start_quillbox "$doc"

xdotool key alt+F5
focus_named "Replace"
replace_dialog=$(window_titled "Replace")
xdotool key ctrl+a && type_text "cat"
xdotool key alt+p && type_text "dog"
xdotool key alt+a
focus_other_named "Replace" "$replace_dialog"
xdotool key Return
focus_named "Replace"
xdotool key Escape
refocus

xdotool key shift+F5
focus_named "Find"
xdotool key ctrl+a && type_text "mat"
xdotool key alt+u alt+f
sleep 0.3 # a button's Alt key clicks it once its pressed look has shown
xdotool key Escape
refocus
xdotool key ctrl+Delete
type_text "hat"

xdotool key F5
focus_named "Search Failure"
xdotool key Return
refocus

xdotool key ctrl+F5 && answer_prompt "3" && refocus
type_text "X"
xdotool key F2

expected=$(printf 'the dog sat on the hat\r\nthe dog ran\r\nXline three\r\n')
for _ in $(seq 100); do
    [ "$(cat "$doc")" = "$expected" ] && break
    sleep 0.1
done
[ "$(cat "$doc")" = "$expected" ] || fail "saved text differs: $(od -c "$doc" | head)"
exit_quillbox
echo "ok"
