#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tl on a real terminal (tmux), by itself and inside the console-window starter as the
# editor runs it: the counts, the key waits, the failures and their exit codes.
# Usage: tl_e2e.sh TL QUILLBOX_CONSOLE
set -euo pipefail
tl=$1 starter=$2
. "$(dirname "$0")/tmux_session.sh"

# 4 lines (CR LF, LF, CR, none at the end), 8 words, 46 bytes; a tab, a run of blanks, a
# NUL and a byte above 127 inside words; after the Ctrl-Z nothing counts.
printf 'Dear Ann,\r\n\tthe  pages\nare\x00here:\rcaf\xc3\xa9  ok bye\x1a uncounted words\r\n' \
  > "$work/letter.txt"

start "'$tl' letter.txt"
wait_for "Press any key..."
out=$(screen)
grep -qx "Word count of letter.txt" <<<"$out" || fail "no title"
grep -qx "Lines:      4" <<<"$out" || fail "lines"
grep -qx "Words:      8" <<<"$out" || fail "words"
grep -qx "Characters: 46" <<<"$out" || fail "characters"
sleep 0.3
grep -qF "exit code" <<<"$(screen)" && fail "ended before a key"
tmux -L "$socket" send-keys -t "$session" Down # an extended key is one key
wait_for "exit code 0"

# As the editor runs it: after tl's own key wait the starter ends at once.
start "'$starter' '$tl' letter.txt"
wait_for "Press any key..."
tmux -L "$socket" send-keys -t "$session" x
wait_for "exit code 0"
[ "$(screen | grep -cF 'Press any key...')" -eq 1 ] || fail "a second key wait after a clean run"

# A failure inside the starter: tl's report, the starter's line, one key wait.
start "'$starter' '$tl' missing.txt"
wait_for "tl ended with exit code 2."
wait_for "Press any key..."
grep -qx "Error 2 (No such file or directory) opening missing.txt" <<<"$(screen)" ||
  fail "no report of the missing file"
tmux -L "$socket" send-keys -t "$session" x
wait_for "exit code 2"

start "'$starter' no-such-companion 'an argument'"
wait_for "quillbox-console: cannot start no-such-companion: No such file or directory"
wait_for "Press any key..."
tmux -L "$socket" send-keys -t "$session" Enter
wait_for "exit code 127"

start "'$tl'"
wait_for 'To count the lines, words and characters of a file, enter "tl path/filename".'
tmux -L "$socket" send-keys -t "$session" q
wait_for "exit code 1"
echo "tl e2e: ok"
