#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the real quillbox under Xvfb takes characters beyond ASCII from the keyboard
# (xdotool) in Danger mode and saves them as the bytes of the file's display: its UTF-8 bytes
# in a UTF-8 file, the code page's one byte in a Windows-1252 file, where a character the
# code page lacks types nothing.
# Usage: quillbox_utf8_typing.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

copy_quillbox "$quillbox"
start_xvfb

# The characters typed here get keys of their own.
bind_function_keys EuroSign udiaeresis lstroke

# Waits (bounded) until the program shows N windows.
windows_shown() {
    for _ in $(seq 100); do
        [ "$(xdotool search --onlyvisible --pid "$app_pid" 2> /dev/null | wc -l)" -eq "$1" ] &&
            return
        sleep 0.05
    done
    fail "not $1 windows shown"
}

# Types TEXT at the start of FILE in Danger mode, saves with F2 and waits (bounded) until
# FILE holds EXPECTED (printf escapes); then ends the program.
type_and_save() {
    local file=$1 text=$2 expected
    expected=$(printf "$3"; echo x)
    start_quillbox "$file"
    # Edit > Danger, the next to last item, once the menu is up (a window more).
    xdotool key alt+e
    windows_shown 2
    xdotool key Up Up Return
    windows_shown 1
    xdotool type --delay 50 "$text"
    xdotool key F2
    for _ in $(seq 100); do
        [ "$(cat "$file"; echo x)" = "$expected" ] && break
        sleep 0.1
    done
    [ "$(cat "$file"; echo x)" = "$expected" ] ||
        fail "$(basename "$file"): saved bytes differ: $(od -An -tx1 "$file" | head -n 2)"
    kill "$app_pid"
    wait "$app_pid" 2> /dev/null || true
    app_pid=""
}

printf '\xc3\xbcber\n' > "$work/utf8.txt"
type_and_save "$work/utf8.txt" "€ü" '\xe2\x82\xac\xc3\xbc\xc3\xbcber\n'

printf '\xfcber\n' > "$work/cp1252.txt"
type_and_save "$work/cp1252.txt" "ł€ü" '\x80\xfc\xfcber\n'
