#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: with word wrap on, xdotool types a long paragraph into the real quillbox
# under Xvfb; after F2 every line of the saved file ends at or before column 72, and the
# words are all there in order (each break took the place of one space).
# Usage: quillbox_wordwrap.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

# A copy of the program with word wrap on in the settings file beside it.
copy_quillbox "$quillbox" '[Quillbox]\r\nWrdWrapOn=1\r\nLineEndColumn=72\r\n'
doc="$work/paragraph.txt"
: > "$doc"

paragraph="Quillbox keeps the lines of a hand-written page short while the writer types: \
when a word would run past the wrap column, the space before it becomes a line break and \
the word goes on at the start of the next line, so nobody has to press Enter in the middle \
of a thought. The trailing spaces of a line that the caret leaves are removed as well, \
which keeps the saved file clean for the printer, the browser and the help compiler alike. \
This paragraph is long enough to wrap several times at column seventy-two."

start_xvfb

start_quillbox "$doc"

xdotool type --delay 4 "$paragraph"
xdotool key F2

# Bounded wait for the saved text.
words() { tr '\r\n' '  ' < "$doc" | tr -s ' ' | sed 's/ $//'; }
for _ in $(seq 200); do
    [ "$(words)" = "$paragraph" ] && break
    sleep 0.1
done
[ "$(words)" = "$paragraph" ] || fail "saved words differ: $(head -c 300 "$doc" | od -c | head)"

lines=$(tr -d '\r' < "$doc" | wc -l)
[ "$lines" -ge 5 ] || fail "the paragraph was not wrapped ($lines lines)"
longest=$(tr -d '\r' < "$doc" | awk '{ if (length($0) > max) max = length($0) } END { print max }')
[ "$longest" -le 72 ] || fail "a line is $longest characters long"
# Every line end is CR LF.
[ "$(tr -cd '\n' < "$doc" | wc -c)" = "$(tr -cd '\r' < "$doc" | wc -c)" ] || fail "line ends not CR LF"
echo "ok: $lines lines, longest $longest"
tr -d '\r' < "$doc"
