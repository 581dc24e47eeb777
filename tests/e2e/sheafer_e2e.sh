#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sheafer on a real terminal (tmux): a split answered key by key, with a refused key, a
# refused page size and the answer line's editing keys (Backspace, Ctrl+U, Ctrl+W), then a
# join of the pages; checks the screen, exit codes and files. Under TERM=dumb nothing but
# text reaches the terminal.
# Usage: sheafer_e2e.sh SHEAFER
set -euo pipefail
sheafer=$1
. "$(dirname "$0")/tmux_session.sh"

printf 'one\r\ntwo\nthree\rfour\r\nfive\r\nsix\r\nseven\r\neight\r\nnine\r\nten' > "$work/book.txt"

start "'$sheafer' book.txt"
wait_for "file again? Type s for split, j for join:"
tmux -L "$socket" send-keys -t "$session" S
sleep 0.2
tmux -L "$socket" send-keys -t "$session" s
wait_for "Enter Max Lines per Segment:"
wait_for "There are 10 Lines in $work/book.txt"
tmux -L "$socket" send-keys -t "$session" 1 2 a Enter
wait_for "Reenter Max Lines per Segment:"
# Backspace takes "4", Ctrl+U "77", Ctrl+W "12": the answer is 3.
tmux -L "$socket" send-keys -t "$session" 4 BSpace 7 7 C-u 1 2 C-w 3
wait_for "Reenter Max Lines per Segment: 3"
tmux -L "$socket" send-keys -t "$session" Enter
wait_for "Press any key to close"
tmux -L "$socket" send-keys -t "$session" Down # an extended key closes too
wait_for "exit code 0"
screen=$(tmux -L "$socket" capture-pane -p -J -S - -t "$session") # with the lines scrolled off
grep -qF "writing $work/book.PT4..." <<<"$screen" || fail "no fourth page written"
[ "$(grep -cF 'Do you wish to split' <<<"$screen")" -eq 2 ] || fail "S was not refused once"

[ "$(cat "$work/book.PT1")" = $'one\r\ntwo\r\nthree\r' ] || fail "page 1: $(od -c "$work/book.PT1")"
[ "$(cat "$work/book.PT4")" = $'ten\r' ] || fail "page 4: $(od -c "$work/book.PT4")"
[ ! -e "$work/book.PT5" ] || fail "a fifth page"

mv "$work/book.txt" "$work/original.txt"
start "'$sheafer' book.txt"
wait_for "file again? Type s for split, j for join:"
tmux -L "$socket" send-keys -t "$session" j
wait_for "book.txt is restored."
wait_for "Press any key to close"
tmux -L "$socket" send-keys -t "$session" x
wait_for "exit code 0"
expected=$'one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight\r\nnine\r\nten\r\n'
[ "$(cat "$work/book.txt"; echo .)" = "$expected." ] || fail "joined: $(od -c "$work/book.txt")"

# Stopped with Ctrl+Z at the action prompt and continued with fg from a shell with job
# control: the stopped program leaves the shell its line mode, and after fg one key acts
# again without Enter.
rm -f "$work"/book.PT?
runs=$((runs + 1))
session="run$runs"
tmux -L "$socket" new-session -d -s "$session" -x 80 -y 25 "bash --norc --noprofile -i"
tmux -L "$socket" send-keys -t "$session" "cd '$work' && PS1='$ ' && clear" Enter
tmux -L "$socket" send-keys -t "$session" "'$sheafer' book.txt" Enter
wait_for "file again? Type s for split, j for join:"
tmux -L "$socket" send-keys -t "$session" C-z
wait_for "Stopped"
tmux -L "$socket" send-keys -t "$session" "stty -a | grep -o -- '-*icanon' | sed 's/^/mode /'; fg" Enter
wait_for "mode icanon"
tmux -L "$socket" send-keys -t "$session" s
wait_for "Enter Max Lines per Segment:"
# Stopped again half-way through the answer: after fg the prompt and the digit typed so
# far are drawn again, and the answer goes on from there.
tmux -L "$socket" send-keys -t "$session" 1
wait_for "Enter Max Lines per Segment: 1"
tmux -L "$socket" send-keys -t "$session" C-z
wait_for "Stopped"
tmux -L "$socket" send-keys -t "$session" "clear; fg" Enter
wait_for "Enter Max Lines per Segment: 1"
tmux -L "$socket" send-keys -t "$session" 0 Enter
wait_for "Press any key to close"
tmux -L "$socket" send-keys -t "$session" x
[ -e "$work/book.PT1" ] && [ ! -e "$work/book.PT2" ] || fail "the split after fg did not take 10"

start "'$sheafer'"
wait_for 'To use enter "Sheafer path\filename" at dos prompt.'
tmux -L "$socket" send-keys -t "$session" Enter
wait_for "exit code 1"

# A terminal without a clear sequence gets none: every byte the run writes is text.
start "sleep 0.5; TERM=dumb '$sheafer' book.txt"
tmux -L "$socket" pipe-pane -o -t "$session" "cat > '$work/raw'"
wait_for "file again? Type s for split, j for join:"
tmux -L "$socket" send-keys -t "$session" s
wait_for "Enter Max Lines per Segment:"
tmux -L "$socket" send-keys -t "$session" 1 0 Enter
wait_for "Press any key to close"
tmux -L "$socket" send-keys -t "$session" x
wait_for "exit code 0"
grep -q 'Sheafer' "$work/raw" || fail "nothing captured"
! grep -q $'\e' "$work/raw" || fail "escape sequences under TERM=dumb: $(od -c "$work/raw" | head)"
echo "sheafer e2e: ok"
