#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: unsaved work survives a crash. The real quillbox under Xvfb takes typed text
# in two documents (a file and a new window); a second quillbox started beside it finds
# nothing to offer; the first is killed with SIGKILL; the next start offers both texts
# back (Yes, the default), and saving them writes the typed bytes exactly. Saved texts
# leave no copies, and a clean exit leaves no entry in the rescue store. A termination
# signal ends a run at once, but only once a saved text's copy is gone and text typed a
# moment before is kept; SIGTERM and SIGHUP write the settings first, as an exit does.
# Usage: quillbox_recovery.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run
trap 'stop_x_session; [ -n "${beside_pid:-}" ] && kill "$beside_pid" 2>/dev/null; rm -rf "$work"' EXIT

copy_quillbox "$quillbox"
store="$work/state/quillbox"
doc="$work/a.txt"
printf 'one\n' > "$doc"

markers() { find "$store" -name 'marker-*' 2> /dev/null | wc -l; }
entries() { find "$store" -mindepth 1 -maxdepth 1 -name 'run-*' 2> /dev/null | wc -l; }
wait_for() { # CONDITION MESSAGE: waits up to 10 s for the shell condition
    for _ in $(seq 100); do eval "$1" && return 0; sleep 0.1; done
    fail "$2"
}
exit_quillbox() { # PID: File > Exit, then the process ends by itself
    xdotool key alt+f
    xdotool key x
    for _ in $(seq 100); do kill -0 "$1" 2> /dev/null || break; sleep 0.1; done
    kill -0 "$1" 2> /dev/null && fail "quillbox did not exit"
    wait "$1" || fail "quillbox exit code $?"
}

start_xvfb

# The first run: typed text at the start of the file, and in a new window.
start_quillbox "$doc"
first_pid=$app_pid
type_text "alpha"
xdotool key Return
xdotool key F4
sleep 0.3
type_text "beta text"
xdotool key Return
type_text "second line"
# The copies are flushed at most 2 s after the last change.
wait_for '[ "$(markers)" = 2 ]' "the first run kept $(markers) unsaved texts, not 2"
[ "$(stat -c %a "$store")" = 700 ] || fail "the rescue store is not the user's alone"

# A second quillbox beside the first offers nothing and leaves nothing.
XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" "$work/bin/quillbox" \
    2> "$work/stderr.beside" &
beside_pid=$!
beside=$(timeout 20 xdotool search --sync --onlyvisible --pid "$beside_pid" | head -n 1) ||
    fail "no second quillbox window"
sleep 1.5
xdotool search --name "Recover Files" > /dev/null 2>&1 &&
    fail "the second quillbox offers the first one's texts"
xdotool windowfocus --sync "$beside"
exit_quillbox "$beside_pid"
beside_pid=""
[ "$(entries)" = 1 ] || fail "$(entries) entries after the second run, not the first one's alone"
[ "$(markers)" = 2 ] || fail "the second run took the first one's texts"

# The crash.
kill -KILL "$first_pid"
wait "$first_pid" 2> /dev/null || true
app_pid=""

# The next start offers both texts back; Return is Yes.
start_quillbox
box=$(timeout 20 xdotool search --sync --onlyvisible --name "Recover Files" | head -n 1) ||
    fail "no box offering the texts back"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for 'xdotool search --onlyvisible --name "Untitled \(recovered\)" > /dev/null 2>&1' \
    "no recovered Untitled window"
refocus

# The active window is the last reopened; Save As names the new text, F2 saves the file.
xdotool key shift+F2
wait_for 'dialog=$(xdotool search --onlyvisible --name "Save File to Disk" | head -n 1)
    [ -n "$dialog" ]' "no save dialog"
focus_window "$dialog"
new_doc="$work/b.txt"
xdotool key ctrl+a
xdotool type --delay 10 "$new_doc"
xdotool key Return
# A new name is confirmed first: the create prompt is another "Save File to Disk" window.
wait_for 'prompt=$(xdotool search --onlyvisible --name "Save File to Disk" | grep -vx "$dialog" |
    head -n 1); [ -n "$prompt" ]' "no create prompt for the new name"
focus_window "$prompt"
xdotool key Return
wait_for '[ -f "$new_doc" ]' "the recovered Untitled text was not saved"
refocus
[ "$(cat "$new_doc"; echo x)" = $'beta text\r\nsecond linex' ] ||
    fail "the recovered new text differs: $(od -c "$new_doc" | head -n 3)"

# Window 1 holds the file's text; F2 saves it under its own name.
xdotool key alt+1
wait_for 'xdotool search --onlyvisible --name "a.txt \(recovered\)" > /dev/null 2>&1' \
    "no recovered a.txt window"
xdotool key F2
expected=$'alpha\none\n' # the LF file's line ends, kept with its text
wait_for '[ "$(cat "$doc"; echo x)" = "${expected}x" ]' \
    "the recovered file's text differs: $(od -c "$doc" | head -n 3)"
xdotool search --onlyvisible --name "recovered" > /dev/null 2>&1 &&
    fail "the saved file's caption still says recovered"

# Saved texts leave no copies of their own; a clean exit leaves no entry at all.
wait_for '[ "$(markers)" = 0 ]' "$(markers) copies left after both texts were saved"
exit_quillbox "$app_pid"
app_pid=""
[ -z "$(ls -A "$store")" ] || fail "a clean exit left $(ls -A "$store")"

# SIGTERM: the save's copy goes before the run ends, and text typed just before is kept.
: > "$work/bin/QUILLBOX.SET"
start_quillbox "$doc"
type_text "z"
wait_for '[ "$(markers)" = 1 ]' "no copy of the text typed into a.txt"
xdotool key F2
wait_for '[ "$(head -c 1 "$doc")" = z ]' "a.txt was not saved"
xdotool key F4
sleep 0.3
type_text "late words"
sleep 0.3 # handled, but far from the pause that would copy it
kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 143 ] || fail "quillbox ended with $status after SIGTERM, not 143"
[ "$(markers)" = 1 ] || fail "$(markers) copies after SIGTERM, not the late text's alone"
[ "$(cat "$store"/run-*/unsaved-*)" = "late words" ] ||
    fail "the late text was kept as: $(cat "$store"/run-*/unsaved-*)"
grep -q '^\[Location\]' "$work/bin/QUILLBOX.SET" || fail "SIGTERM left the settings unwritten"

# SIGHUP (a closed terminal) writes the settings too.
rm -rf "$store"
: > "$work/bin/QUILLBOX.SET"
start_quillbox
kill -HUP "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 129 ] || fail "quillbox ended with $status after SIGHUP, not 129"
grep -q '^\[Location\]' "$work/bin/QUILLBOX.SET" || fail "SIGHUP left the settings unwritten"
