#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: a ragged paragraph of a page, opened in the real quillbox under Xvfb with word
# wrap off, is wrapped again at column 30 by Ctrl+Shift+W; the caret stays on its word (a
# letter typed there lands before it), the PRE block and the next paragraph stay as they
# were, and after F2 the file holds exactly that. Two Ctrl+Z take the letter and the whole
# re-wrap back, and the next save holds the page as it was.
# Usage: quillbox_rewrap.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

copy_quillbox "$quillbox" '[Quillbox]\r\nWrdWrapOn=0\r\nLineEndColumn=30\r\n'
doc="$work/page.htm"
page=$'<P>Quillbox wraps hard while you type,\r\nbut a paragraph edited\r\nin its middle stays ragged.\r\n<PRE>\r\nkeep   this    as\r\nit is\r\n</PRE>\r\n<P>Second paragraph, left alone.\r\n'
rewrapped=$'<P>Quillbox wraps hard while\r\nyou type, but a paragraph\r\nedited Xin its middle stays\r\nragged.\r\n<PRE>\r\nkeep   this    as\r\nit is\r\n</PRE>\r\n<P>Second paragraph, left alone.\r\n'
printf '%s' "$page" > "$doc"

start_xvfb
start_quillbox "$doc"

xdotool key Down Down # the caret before "in", at the start of the third line
xdotool key ctrl+shift+w
type_text "X"
xdotool key F2
file_holds "$doc" "$rewrapped"

xdotool key ctrl+z ctrl+z
xdotool key F2
file_holds "$doc" "$page"
echo "ok"
tr -d '\r' <<< "$rewrapped"
