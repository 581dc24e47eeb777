#!/usr/bin/env bash
# End-to-end: the real quillbox under Xvfb opens a file named on its command line, takes
# typed text, saves it with F2 and exits through its File menu; the bytes on disk and the
# settings file beside the program are checked.
# Usage: quillbox_open_save.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the program with its own settings file beside it.
mkdir -p "$work/bin" "$work/docs dir"
cp "$quillbox" "$work/bin/quillbox"
: > "$work/bin/QUILLBOX.SET"
doc="$work/docs dir/Notes.TXT" # a blank in the path, and case that must be kept
printf 'Hello\nWorld\n' > "$doc"

# A free display, chosen by the server itself.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    display=$(tr -dc 0-9 < "$work/display")
    [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$display" ] || fail "Xvfb did not start"
export DISPLAY=":$display"
setxkbmap -layout us -model pc105 2>/dev/null || true

XDG_CONFIG_HOME="$work/config" "$work/bin/quillbox" "$doc" 2> "$work/stderr" &
app_pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) ||
    fail "no quillbox window"
xdotool windowfocus --sync "$win"

# Wait (bounded) until an editor holds the file, then type at its start and save.
xdotool type --delay 20 "Hi "
xdotool key F2
expected=$'Hi Hello\r\nWorld\r\n'
for _ in $(seq 100); do
    [ "$(cat "$doc"; echo x)" = "${expected}x" ] && break
    sleep 0.1
done
[ "$(cat "$doc"; echo x)" = "${expected}x" ] ||
    fail "saved bytes differ: $(od -c "$doc" | head -n 3)"

# File > Exit closes the frame; the document is saved, so nothing is asked.
xdotool key alt+f
xdotool key x
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "quillbox did not exit"
wait "$app_pid" || fail "quillbox exit code $?"
app_pid=""

settings="$work/bin/QUILLBOX.SET"
tr -d '\r' < "$settings" > "$work/settings.lf"
grep -qx 'Entries=1' "$work/settings.lf" || fail "no Entries=1 in QUILLBOX.SET"
grep -qxF "Entry0=$doc" "$work/settings.lf" || fail "history entry missing: $(cat "$work/settings.lf")"
grep -qx 'Tabs=8' "$work/settings.lf" || fail "no Tabs=8"
sections=$(grep '^\[' "$work/settings.lf" | tr '\n' ' ')
[ "$sections" = "[Location] [Quillbox] [Boilerplate] [File Open History] [ToolBox Histories] " ] ||
    fail "section order: $sections"
grep -q $'\r$' "$settings" || fail "settings file without CR LF"
[ ! -e "$work/config/quillbox/QUILLBOX.SET" ] || fail "settings written to the config directory"
