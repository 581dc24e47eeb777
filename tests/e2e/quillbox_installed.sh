#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: Quillbox installed into a prefix of its own (no QUILLBOX.SET beside it) under
# Xvfb opens the two files it is given, "a.txt" and then "-x.txt" (after "--"), each in a
# window of its own, the last in front; takes typed text into it, saves it with F2,
# starts Sheafer in a terminal window (F12) through the helper installed in
# libexec/quillbox/, and exits through its File menu. Its settings land in the user's
# configuration folder and nothing in the prefix changes.
# Usage: quillbox_installed.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
. "$(dirname "$0")/x_session.sh"
begin_x_run

# The prefix is $work itself, so that start_quillbox runs the installed $work/bin/quillbox.
"$cmake" --install "$build" --prefix "$work" > "$work/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.log")"
[ ! -e "$work/bin/QUILLBOX.SET" ] || fail "the install put a QUILLBOX.SET beside the program"
[ -x "$work/libexec/quillbox/quillbox-console" ] || fail "no helper in libexec/quillbox/"
prefix_tree() { (cd "$work" && find bin libexec share -printf '%p %s %T@ %m\n' | sort); }
before=$(prefix_tree)

export HOME=$work/home XDG_STATE_HOME=$work/state
# The terminal window records what it was asked to run.
mkdir -p "$work/terminal"
cat > "$work/terminal/xterm" << EOF
#!/bin/sh
printf '%s\n' "\$@" > "$work/terminal/asked"
EOF
chmod +x "$work/terminal/xterm"
export PATH=$work/terminal:$PATH
mkdir -p "$HOME" "$work/docs"
cd "$work/docs"
printf 'World\n' > ./-x.txt
printf 'first\n' > ./a.txt

start_xvfb
start_quillbox a.txt -- -x.txt
xdotool type --delay 20 "Hi "
xdotool key F2
expected=$'Hi World\n'
for _ in $(seq 100); do
    [ "$(cat ./-x.txt; echo x)" = "${expected}x" ] && break
    sleep 0.1
done
[ "$(cat ./-x.txt; echo x)" = "${expected}x" ] || fail "saved bytes differ: $(od -c ./-x.txt | head -n 3)"

xdotool key F12
answer_prompt "$work/docs/-x.txt"
for _ in $(seq 100); do
    [ -s "$work/terminal/asked" ] && break
    sleep 0.1
done
[ "$(sed -n 4,5p "$work/terminal/asked" 2> /dev/null | tr '\n' ' ')" = \
    "$work/libexec/quillbox/quillbox-console $work/bin/sheafer " ] ||
    fail "the terminal was asked to run: $(tr '\n' ' ' < "$work/terminal/asked" 2> /dev/null)"
refocus

exit_quillbox

settings=$work/config/quillbox/QUILLBOX.SET
[ -f "$settings" ] || fail "no settings in the configuration folder"
# Both opened, in the order given: the one opened last heads the history.
tr -d '\r' < "$settings" | grep -qx "Entry0=$work/docs/-x.txt" ||
    fail "history entry missing: $(cat "$settings")"
tr -d '\r' < "$settings" | grep -qx "Entry1=$work/docs/a.txt" ||
    fail "the first file is not in the history: $(cat "$settings")"
[ "$(cat ./a.txt)" = first ] || fail "a.txt changed: $(od -c ./a.txt | head -n 3)"
[ "$(prefix_tree)" = "$before" ] || fail "the run changed the prefix: $(diff <(echo "$before") <(prefix_tree))"
