#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the real quillbox under Xvfb opens a file named on its command line, takes
# typed text, saves it with F2 and exits through its File menu; the bytes on disk and the
# settings file beside the program are checked.
# Usage: quillbox_open_save.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

# A copy of the program with its own settings file beside it.
copy_quillbox "$quillbox"
mkdir -p "$work/docs dir"
doc="$work/docs dir/Notes.TXT" # a blank in the path, and case that must be kept
printf 'Hello\nWorld\n' > "$doc"

# A free display, chosen by the server itself.
start_xvfb

start_quillbox "$doc"

# Wait (bounded) until an editor holds the file, then type at its start and save.
xdotool type --delay 20 "Hi "
xdotool key F2
expected=$'Hi Hello\nWorld\n' # an all-LF file is written back with LF
for _ in $(seq 100); do
    [ "$(cat "$doc"; echo x)" = "${expected}x" ] && break
    sleep 0.1
done
[ "$(cat "$doc"; echo x)" = "${expected}x" ] ||
    fail "saved bytes differ: $(od -c "$doc" | head -n 3)"

# File > Exit closes the frame; the document is saved, so nothing is asked.
exit_quillbox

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
