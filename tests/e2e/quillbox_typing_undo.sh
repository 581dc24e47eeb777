#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the real quillbox under Xvfb, typed into with xdotool outside Danger mode.
# A letter beyond ASCII goes into a page as its character reference and into a plain text
# as its display's byte; a typed word (with such a letter in it) goes with one Ctrl+Z and
# comes back with Ctrl+Shift+Z; and a close whose save dialog is cancelled after "Yes"
# keeps the window with its text, which a second close then saves.
# Usage: quillbox_typing_undo.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

copy_quillbox "$quillbox"
start_xvfb

# The letter typed here gets a key of its own.
bind_function_keys eacute

wait_for() { # CONDITION MESSAGE: waits up to 10 s for the shell condition
    for _ in $(seq 100); do eval "$1" && return 0; sleep 0.1; done
    fail "$2"
}
# Saves with F2 and waits until FILE holds EXPECTED (printf escapes).
save_and_expect() {
    local file=$1 expected
    expected=$(printf "$2"; echo x)
    xdotool key F2
    for _ in $(seq 100); do
        [ "$(cat "$file"; echo x)" = "$expected" ] && return 0
        sleep 0.1
    done
    fail "$(basename "$file"): saved bytes differ: $(od -An -tx1 "$file" | head -n 2)"
}
# Focuses the program's window titled TITLE once it is shown.
focus_titled() {
    local win
    win=$(window_titled "$1")
    focus_window "$win"
}
end_quillbox() {
    kill "$app_pid"
    wait "$app_pid" 2> /dev/null || true
    app_pid=""
}

# A page takes the letter as its character reference; a Windows-1252 text as its one byte.
printf '<p>\r\n' > "$work/page.htm"
start_quillbox "$work/page.htm"
xdotool type --delay 50 "é"
save_and_expect "$work/page.htm" '&eacute;<p>\r\n'
end_quillbox

printf '\xfcber\r\n' > "$work/cp1252.txt"
start_quillbox "$work/cp1252.txt"
xdotool type --delay 50 "é"
save_and_expect "$work/cp1252.txt" '\xe9\xfcber\r\n'
end_quillbox

# A word typed after a caret move is one undo step, and Redo types it again.
printf '\xc3\xbcber\r\n' > "$work/words.txt"
start_quillbox "$work/words.txt"
type_text "ab"
xdotool key Left Right
xdotool type --delay 50 "café"
type_text "s"
xdotool key ctrl+z
save_and_expect "$work/words.txt" 'ab\xc3\xbcber\r\n'
xdotool key ctrl+shift+z
save_and_expect "$work/words.txt" 'abcaf\xc3\xa9s\xc3\xbcber\r\n'
end_quillbox

# A new text closed with File > Close: "Yes", then Esc in the save dialog, keeps the window
# and its text; the next close asks again, and its save writes the text.
close_window() {
    xdotool key alt+f
    sleep 0.2
    xdotool key c
}
start_quillbox
xdotool key F4
sleep 0.3
type_text "kept text"
close_window
focus_titled "Closing Modified File"
xdotool key Return
focus_titled "Save File to Disk"
xdotool key Escape
# The dialog gone, the frame still shows the text's window, modified.
window_titled "Quillbox - [Untitled*]" > /dev/null
shown_names() {
    xdotool search --onlyvisible --pid "$app_pid" --name . getwindowname %@ 2> /dev/null || true
}
wait_for '! shown_names | grep -qx "Save File to Disk"' "the save dialog stayed"
shown_names | grep -qx "Closing Modified File" && fail "the close was asked again"
refocus
close_window
focus_titled "Closing Modified File"
xdotool key Return
dialog=$(window_titled "Save File to Disk")
focus_window "$dialog"
saved="$work/kept.txt"
xdotool key ctrl+a
xdotool type --delay 10 "$saved"
xdotool key Return
# A new name is confirmed first: the create prompt is another "Save File to Disk" window.
wait_for 'prompt=$(xdotool search --onlyvisible --pid "$app_pid" --name "^Save File to Disk$" |
    grep -vx "$dialog" | while read -r w; do
        [ "$(xdotool getwindowname "$w")" = "Save File to Disk" ] && echo "$w"; done | head -n 1)
    [ -n "$prompt" ]' "no create prompt for the new name"
focus_window "$prompt"
xdotool key Return
wait_for '[ "$(cat "$saved" 2> /dev/null; echo x)" = "kept textx" ]' \
    "the kept text was not saved as typed"
window_titled "Quillbox" > /dev/null # the saved text's window closed
refocus
exit_quillbox
