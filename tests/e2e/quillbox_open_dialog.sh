#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the real quillbox under Xvfb opens files through its open dialog (F3) by a
# full path typed into the name box letter by letter, in the dialog's own folder and in
# another, and by a name with "~"; each opened file takes a typed letter and F2 saves it.
# Then a file too large to load, its box, the dialog again and Esc: the editor that was
# active takes the next letter.
# Usage: quillbox_open_dialog.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

copy_quillbox "$quillbox"
mkdir -p "$work/x" "$work/y"
printf 'c\n' > "$work/x/c.txt"
printf 'd\n' > "$work/x/d.txt"
printf 'e\n' > "$work/y/e.txt"
printf 'f\n' > "$work/y/f.txt"
head -c 40000 /dev/zero | tr '\0' 'b' > "$work/x/big.txt"

start_xvfb
export HOME="$work" # "~" names the scratch folder, and Qt keeps its dialog state there
start_quillbox "$work/x/d.txt" # the dialog starts in x

# F3, the name typed as a user types it, Enter; then a letter and F2 into what opened.
open_typed() {
    xdotool key F3
    sleep 0.8
    xdotool type --delay 30 "$1"
    sleep 0.3
    xdotool key Return
    sleep 0.8
    xdotool type --delay 20 "$2"
    xdotool key F2
}

# Waits (bounded) until file holds text.
expect_file() {
    for _ in $(seq 50); do
        [ "$(cat "$1"; echo x)" = "$2x" ] && return 0
        sleep 0.1
    done
    fail "$1 holds $(od -c "$1" | head -n 2)"
}

open_typed "$work/x/c.txt" Z
expect_file "$work/x/c.txt" $'Zc\n'
open_typed "$work/y/e.txt" Y
expect_file "$work/y/e.txt" $'Ye\n'
open_typed "~/y/f.txt" W
expect_file "$work/y/f.txt" $'Wf\n'

xdotool key F3
sleep 0.8
xdotool type --delay 30 "big.txt"
xdotool key Return
sleep 0.8 # "Unable to Open"
xdotool key Return
sleep 0.8 # the open dialog again
xdotool key Escape
sleep 0.8
xdotool type --delay 20 V
xdotool key F2
expect_file "$work/y/f.txt" $'WVf\n' # the caret stood after W
