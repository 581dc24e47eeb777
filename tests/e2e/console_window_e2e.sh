#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# quillbox-console on a real terminal (tmux): the terminal's Ctrl+C reaches the program
# once (the starter does not pass it on again), the starter keeps the failure on screen
# until a key, and the hang-up of a closed terminal, which only the session's leader gets,
# is passed on to the program and waited for.
# Usage: console_window_e2e.sh QUILLBOX_CONSOLE
set -euo pipefail
starter=$1
. "$(dirname "$0")/tmux_session.sh"

# The program counts the signal it gets, goes on a moment (a second copy would arrive
# meanwhile), writes the count and ends with it as its status.
cat > "$work/count.sh" <<'SCRIPT'
n=0
trap 'n=$((n + 1))' "$1"
echo ready
while [ "$n" -eq 0 ]; do sleep 0.1; done
sleep 0.5
echo "$n" > "$2"
exit "$n"
SCRIPT

start "'$starter' sh count.sh INT interrupts"
wait_for ready
tmux -L "$socket" send-keys -t "$session" C-c
wait_for "sh ended with exit code 1."
wait_for "Press any key..."
[ "$(cat "$work/interrupts")" = 1 ] || fail "Ctrl+C reached the program $(cat "$work/interrupts") times"
sleep 0.3
grep -qF "exit code 1" <<<"$(tmux -L "$socket" capture-pane -p -t "$session" | grep -vF 'sh ended')" &&
  fail "the starter ended before a key"
tmux -L "$socket" send-keys -t "$session" x
wait_for "exit code 1"

# The terminal closes under the starter, the session's leader as under xterm -e: the
# program gets the hang-up, and the starter ends after it.
start "exec '$starter' sh count.sh HUP hangups"
wait_for ready
pid=$(tmux -L "$socket" list-panes -t "$session" -F '#{pane_pid}')
tmux -L "$socket" kill-session -t "$session"
for _ in $(seq 1 50); do [ -s "$work/hangups" ] && break; sleep 0.1; done
[ "$(cat "$work/hangups" 2>/dev/null)" -ge 1 ] 2>/dev/null ||
  fail "the hang-up did not reach the program"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fail "the starter did not end"; fi
echo "quillbox-console e2e: ok"
