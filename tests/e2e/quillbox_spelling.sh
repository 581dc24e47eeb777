#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: a page opened in the real quillbox under Xvfb (the system's en_US dictionary,
# word wrap off, column 30) has its paragraph wrapped again by Ctrl+Shift+W; the squiggles
# drawn under its two misspelt words (one outside a tag, one between <B> and </B>; the same
# word as an attribute's value is left alone) are found on the screen, and each word is
# right-clicked and its first suggestion picked from the pop-up menu. After F2 the file
# holds the re-wrapped paragraph with both words mended; Ctrl+Z takes the last one back.
# Usage: quillbox_spelling.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run
[ -f /usr/share/hunspell/en_US.dic ] || fail "hunspell-en-us is not installed"

copy_quillbox "$quillbox" '[Quillbox]\r\nWrdWrapOn=0\r\nLineEndColumn=30\r\nColourMarkupFiles=0\r\n'
doc="$work/page.htm"
page=$'<P class="wrold">This\r\nparagrph wraps\r\nhard, a <B>wrold</B> in its middle.\r\n'
rewrapped=$'<P class="wrold">This paragrph\r\nwraps hard, a <B>wrold</B> in\r\nits middle.\r\n'
mended=$'<P class="wrold">This paragraph\r\nwraps hard, a <B>world</B> in\r\nits middle.\r\n'
printf '%s' "$page" > "$doc"

start_xvfb
start_quillbox "$doc"

# The squiggles on the screen, in reading order: "X Y" a line, the middle of each run of
# squiggle-red pixels and the row above it.
squiggles() {
    import -window root -depth 8 ppm:"$work/screen.ppm"
    python3 - "$work/screen.ppm" << 'PY'
import sys
data = open(sys.argv[1], "rb").read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
red = [(x, y) for y in range(height) for x in range(width)
       if pixels[3 * (y * width + x)] >= 0xB0 and pixels[3 * (y * width + x) + 1] < 0x40
       and pixels[3 * (y * width + x) + 2] < 0x40]
runs = []
for x, y in red:
    for run in runs:
        if abs(y - run[3]) <= 3 and run[0] - 9 <= x <= run[1] + 9:
            run[0], run[1], run[2], run[3] = min(run[0], x), max(run[1], x), min(run[2], y), y
            break
    else:
        runs.append([x, x, y, y])
runs = [r for r in runs if r[1] - r[0] >= 10]
runs.sort(key=lambda r: (r[2] // 8, r[0]))
for r in runs:
    print((r[0] + r[1]) // 2, r[2] - 6)
PY
}

# Right-clicks the word over a squiggle and picks the pop-up menu's first item.
pick_first_suggestion() {
    xdotool mousemove "$1" "$2" click 3
    sleep 0.5
    xdotool key Down Return
    sleep 0.3
}

xdotool key ctrl+shift+w
xdotool key F2
file_holds "$doc" "$rewrapped"

sleep 0.5
mapfile -t marks < <(squiggles)
[ "${#marks[@]}" -eq 2 ] || fail "squiggles after the re-wrap: ${marks[*]:-none}"
# The word outside a tag first, then the one between the tags: each pick moves no other
# squiggle, so both places hold.
read -r x y <<< "${marks[0]}"
pick_first_suggestion "$x" "$y"
read -r x y <<< "${marks[1]}"
pick_first_suggestion "$x" "$y"
refocus
xdotool key F2
file_holds "$doc" "$mended"

sleep 0.5
mapfile -t marks < <(squiggles)
[ "${#marks[@]}" -eq 0 ] || fail "squiggles left: ${marks[*]}"

xdotool key ctrl+z F2
file_holds "$doc" "${mended/world/wrold}"
echo "ok"
tr -d '\r' <<< "$mended"
