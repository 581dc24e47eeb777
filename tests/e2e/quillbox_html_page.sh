#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: a small web page typed into the real quillbox under Xvfb with the HT&ML and
# Txt &Keys menus (block pattern, title, heading, paragraph, references, list, anchor,
# image) is saved with F2 and read by a real HTML checker: tidy reports no error (its
# warnings about the markup of the day are expected).
# Usage: quillbox_html_page.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

copy_quillbox "$quillbox"
doc="$work/page.htm"
: > "$doc"

html() { pick_item m "$1"; }
symbol() { pick_item k "$1"; }

start_xvfb
start_quillbox "$doc"

html 2                                # HTML block
html 3                                # HEAD block
html 4                                # Title
type_text "Markup test"
xdotool key End
next_line
html 5                                # BODY block
xdotool key ctrl+h && answer_prompt "1" && refocus # Heading
type_text "Welcome"
xdotool key End Return
xdotool key ctrl+r                    # Paragraph
type_text "Fish "
symbol 5                              # Ampersand
type_text " chips, "
symbol 3                              # Left angle bracket
type_text "tags"
symbol 4                              # Right angle bracket
xdotool key Return
html 18                               # Bulleted list
xdotool key ctrl+j && type_text "one" # List item
xdotool key Return
xdotool key ctrl+j && type_text "two"
next_line
html 16 && answer_prompt 'HREF="next.htm"' && answer_prompt "Next page" && refocus # Anchor
xdotool key Return
html 17 && answer_prompt 'SRC="fish.gif"' && answer_prompt 'ALT="A fish"' && answer_prompt "" && refocus # Image
xdotool key F2

for _ in $(seq 100); do
    grep -q '</HTML>' "$doc" 2>/dev/null && break
    sleep 0.1
done
tr -d '\r' < "$doc"
for part in '<TITLE>Markup test</TITLE>' '<H1>Welcome</H1>' 'Fish &#38; chips, &#60;tags&#62;' \
    '<LI>one' '<LI>two' '<A HREF="next.htm"> Next page </A>' '<IMG SRC="fish.gif" ALT="A fish">'; do
    grep -qF "$part" "$doc" || fail "the page lacks $part"
done

set +e
report=$(tidy -errors -q "$doc" 2>&1)
status=$?
set -e
echo "$report"
[ "$status" -le 1 ] || fail "tidy exited with $status"
! grep -q 'Error:' <<< "$report" || fail "tidy found errors"
echo "ok: tidy read the page"
