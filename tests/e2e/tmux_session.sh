# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the terminal programs' end-to-end runs: a short scratch folder of the run's own
# ($work), a tmux server of its own ($socket), both gone at exit, and the steps every run
# takes on it:
#   start COMMAND   COMMAND in a fresh 80x25 terminal (in $work), its exit code shown after it
#   wait_for TEXT   until the screen shows TEXT (the long deadline only keeps a hung run
#                   from hanging the test suite)
#   screen          the screen's text
#   fail MESSAGE    the message and the screen, then exit 1
# The terminal and the programs in it speak UTF-8 whatever the machine's locale is.
export LC_ALL=C.UTF-8
work=$(mktemp -d /tmp/qbXXXX) # short, and apart from where the repository is
socket="$(basename "$0" .sh)-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket" # the server leaves its socket behind
    rm -rf "$work"
}
trap cleanup EXIT

session=""
fail() { echo "FAIL: $*"; echo "--- screen:"; tmux -L "$socket" capture-pane -p -t "$session" 2>/dev/null || true; exit 1; }

wait_for() {
  for _ in $(seq 1 300); do
    tmux -L "$socket" capture-pane -p -J -t "$session" | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "screen never showed: $1"
}

runs=0
start() {
  runs=$((runs + 1))
  session="run$runs"
  tmux -L "$socket" new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work' && $1; echo \"exit code \$?\"; sleep 600"
}
screen() { tmux -L "$socket" capture-pane -p -J -t "$session"; }
