#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Foliscan on a real terminal (tmux): the panel rows, paging with "/", review, the start
# screen coming back; a long folder path kept to row 2; a resize redrawing the panel (the
# size message while too small); Ctrl+Z, a stop from outside and fg redrawing it; Ctrl+C
# and SIGTERM leaving the terminal usable and the shell seeing the signal; and a terminal
# smaller than 80 x 25 at start getting a message instead of the panel; keys from a pipe.
# Works in a short folder of its own, wherever the repository is checked out.
# Usage: fs_e2e.sh FS_BINARY
set -euo pipefail
fs_bin=$1
work=$(mktemp -d /tmp/qbXXXX)
socket="fs-e2e-$$-$RANDOM"
tmuxs() { tmux -L "$socket" "$@"; }
cleanup() {
    tmuxs kill-server 2>/dev/null || true
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket" # the server leaves its socket behind
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    tmuxs capture-pane -p -t fs >&2 || true
    exit 1
}
screen() { tmuxs capture-pane -p -t fs; }
row() { screen | sed -n "${1}p"; }
# Resizes the terminal and waits until its tty has that size, so that a program started
# next sees it from its start (tmux tells the tty a moment after it has resized the pane).
resize_to() {
    local tty
    tty=$(tmuxs display-message -p -t fs '#{pane_tty}')
    tmuxs resize-window -t fs -x "$1" -y "$2" 2>/dev/null || tmuxs resize-pane -t fs -x "$1" -y "$2"
    for _ in $(seq 100); do
        [ "$(stty -F "$tty" size)" = "$2 $1" ] && return 0
        sleep 0.1
    done
    fail "the terminal never became $1 x $2"
}
# Waits (up to about 10 s) until the screen shows the text.
wait_for() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "never showed: $1"
}

mkdir "$work/dir"
for n in $(seq 1001 1025); do : >"$work/dir/file$n.txt"; done

tmuxs new-session -d -s fs -x 80 -y 25 "env -i PATH=$PATH TERM=screen-256color LANG=C.UTF-8 bash --norc --noprofile"
tmuxs send-keys -t fs "PS1='$ '; clear; echo START-MARK" Enter
wait_for "START-MARK"

tmuxs send-keys -t fs "$fs_bin $work/dir; echo EXIT=\$?" Enter
wait_for "For Next Page, type / :"
screen | grep -qF "START-MARK" && fail "the panel is not in the alternate screen"
[[ "$(row 1)" == "                  Foliscan  "* ]] || fail "title row: $(row 1)"
[[ "$(row 2)" == *" Dir: $work/dir"* ]] || fail "dir row"
[[ "$(row 3)" == *"Page: 1   [Arch,Dir,Hid,R/o,Sys]"* ]] || fail "page row"
[[ "$(row 4)" == "                      1:         .    subdirec"* ]] || fail "row 4: $(row 4)"
[[ "$(row 6)" == "                      3: file1001.txt        0"* ]] || fail "row 6: $(row 6)"
[[ "$(row 23)" == *"20: file1018.txt"* ]] || fail "row 23"

tmuxs send-keys -t fs -l "/"
wait_for "To reVIEW a page"
[[ "$(row 4)" == *"21: file1019.txt"* ]] || fail "page 2 row 4"
[[ "$(row 10)" == *"27: file1025.txt"* ]] || fail "page 2 last entry"
[[ "$(row 24)" == *"Free disk space:"*"RAM for load:"* ]] || fail "row 24: $(row 24)"

tmuxs send-keys -t fs -l "1"
wait_for "Page: 1 "
[[ "$(row 4)" == *"1:         ."* ]] || fail "review of page 1"

tmuxs send-keys -t fs -l "/"
wait_for "EXIT=0"
screen | grep -qF "START-MARK" || fail "the start screen did not come back"
screen | grep -qF "Foliscan" && fail "the panel stayed on the screen"

# A folder path too long for row 2: "..." and its end there, row 3 untouched.
long="$work/a-folder-with-a-rather-long-name/and-below-it-another-long-one"
mkdir -p "$long"
: >"$long/inside.txt"
tmuxs send-keys -t fs "clear; $fs_bin $long; echo LONG-EXIT=\$?" Enter
wait_for "Press any key..."
[[ "$(row 2)" == "                  Dir: ..."*"/and-below-it-another-long-one" ]] || fail "row 2: $(row 2)"
[ "${#long}" -gt 57 ] || fail "the long path is not long: $long"
[[ "$(row 3)" == "                  Volume Label:"*"Page: 1"* ]] || fail "row 3: $(row 3)"
tmuxs send-keys -t fs -l "x"
wait_for "LONG-EXIT=0"

# A resize: too small shows the size message in place of the panel (a key typed then is
# not taken), large enough again brings the panel back. (The exit code is asked for once
# the run has ended: a stopped job would end a list of commands.)
tmuxs send-keys -t fs "clear; $fs_bin $work/dir" Enter
wait_for "For Next Page, type / :"
resize_to 60 20
wait_for "The terminal is 60 x 20 characters; 80 x 25 are needed."
screen | grep -qF "Foliscan" && fail "the panel stayed on the small terminal"
tmuxs send-keys -t fs -l "/"
sleep 0.3
resize_to 80 25
wait_for "For Next Page, type / :"
[[ "$(row 3)" == *"Page: 1 "* ]] || fail "the panel did not come back on page 1: $(row 3)"
[[ "$(row 4)" == *"1:         .    subdirec"* ]] || fail "row 4 after the resize: $(row 4)"

# Ctrl+Z and fg, then a stop from outside and fg: the panel is drawn again each time.
tmuxs send-keys -t fs C-z
wait_for "Stopped"
tmuxs send-keys -t fs "fg" Enter
wait_for "For Next Page, type / :"
screen | grep -qF "Stopped" && fail "the panel was not redrawn after Ctrl+Z and fg"
[[ "$(row 1)" == "                  Foliscan  "* ]] || fail "row 1 after fg: $(row 1)"
kill -STOP "$(pgrep -n -f "^$fs_bin $work/dir\$")"
wait_for "Stopped"
tmuxs send-keys -t fs "fg" Enter
wait_for "For Next Page, type / :"
screen | grep -qF "Stopped" && fail "the panel was not redrawn after a stop and fg"
[[ "$(row 23)" == *"20: file1018.txt"* ]] || fail "row 23 after fg: $(row 23)"
tmuxs send-keys -t fs -l "/"
wait_for "To reVIEW a page"
tmuxs send-keys -t fs -l "/"
wait_for "$ "
tmuxs send-keys -t fs "echo RESIZE-EXIT=\$?" Enter
wait_for "RESIZE-EXIT=0"

# Ctrl+C while fs waits: the terminal is given back and the shell sees SIGINT (130): it
# ends the list of commands too, as a script stops.
tmuxs send-keys -t fs "clear; echo INT-MARK; $fs_bin $work/dir; echo NOT-REACHED" Enter
wait_for "For Next Page"
tmuxs send-keys -t fs C-c
wait_for "INT-MARK"
tmuxs send-keys -t fs "echo INT-EXIT=\$?" Enter
wait_for "INT-EXIT=130"
screen | grep -qF "NOT-REACHED" && fail "the shell went on after Ctrl+C"

# SIGTERM while fs waits for a key: the terminal is given back, with echo on, and the
# shell sees SIGTERM (143).
tmuxs send-keys -t fs "clear; echo SECOND-MARK; $fs_bin $work/dir & echo \$! >$work/pid; fg; echo TERM-EXIT=\$?" Enter
wait_for "For Next Page"
kill -TERM "$(cat "$work/pid")"
wait_for "TERM-EXIT=143"
screen | grep -qF "SECOND-MARK" || fail "the start screen did not come back after SIGTERM"
tmuxs send-keys -t fs "echo TYPED-BACK" Enter
wait_for "TYPED-BACK"
[ "$(screen | grep -c 'TYPED-BACK')" -ge 2 ] || fail "typed text is not echoed after SIGTERM"

# Keys from a pipe while the panel is on the terminal: the beep of each page goes to the
# terminal beside the screen library, and the run pages through to its end.
tmuxs send-keys -t fs "clear; printf '//' | $fs_bin $work/dir; echo PIPED-EXIT=\$?" Enter
wait_for "PIPED-EXIT=0"

# A terminal that is too small.
resize_to 60 20
tmuxs send-keys -t fs "clear; $fs_bin $work/dir; echo SMALL-EXIT=\$?" Enter
wait_for "SMALL-EXIT="
screen | grep -qF "80 x 25 are needed" || fail "no message for the small terminal"
screen | grep -qF "SMALL-EXIT=1" || fail "small terminal exit code"
echo "fs e2e: ok"
