#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: a help source with a jump to a missing topic is typed into the real quillbox
# under X and checked with Ctrl+Shift+F7; the check's window comes up, Enter on its one
# finding puts the caret on the jump's target, and a letter typed there and saved with F2
# lands right before the missing context string.
# Usage: quillbox_rtf_check.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

copy_quillbox "$quillbox"
doc="$work/help.rtf"
: > "$doc"

start_xvfb
start_quillbox "$doc"

for line in '{\rtf1' '#{\footnote a}${\footnote Start}' '{\uldb to b}{\v b}\page' \
    '#{\footnote b}${\footnote Second}' '{\uldb on}{\v nowhere}\page' '}'; do
    type_text "$line"
    xdotool key Return
done
xdotool key ctrl+shift+F7
check=$(window_titled "Help Source Check")
focus_window "$check"
xdotool key Return
sleep 0.3
refocus
type_text 'X'
xdotool key F2

for _ in $(seq 100); do
    grep -q 'Xnowhere' "$doc" 2>/dev/null && break
    sleep 0.1
done
tr -d '\r' < "$doc"
echo
grep -qF '{\uldb on}{\v Xnowhere}\page' "$doc" ||
    fail "the caret was not put on the missing jump's target"
grep -qF '{\uldb to b}{\v b}\page' "$doc" || fail "the rest of the source changed"
echo "ok: the finding led to the missing jump's target"
