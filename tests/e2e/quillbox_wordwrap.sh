#!/usr/bin/env bash
# End-to-end: with word wrap on, xdotool types a long paragraph into the real quillbox
# under Xvfb; after F2 every line of the saved file ends at or before column 72, and the
# words are all there in order (each break took the place of one space).
# Usage: quillbox_wordwrap.sh PATH_TO_QUILLBOX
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

# A copy of the program with word wrap on in the settings file beside it.
mkdir -p "$work/bin"
cp "$quillbox" "$work/bin/quillbox"
printf '[Quillbox]\r\nWrdWrapOn=1\r\nLineEndColumn=72\r\n' > "$work/bin/QUILLBOX.SET"
doc="$work/paragraph.txt"
: > "$doc"

paragraph="It was a bright cold day in April, and the clocks were striking thirteen. \
The hallway smelt of boiled cabbage and old rag mats. At one end of it a coloured poster, \
too large for indoor display, had been tacked to the wall. It depicted simply an enormous \
face, more than a metre wide: the face of a man of about forty-five, with a heavy black \
moustache and ruggedly handsome features. Winston made for the stairs. It was no use \
trying the lift. Even at the best of times it was seldom working."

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
