#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the live HTML preview of the real quillbox under Xvfb. Ctrl+F7 in an editor
# with a page opens the preview window beside the frame, wholly on the screen, with the
# page's local image drawn; the keyboard stays in the editor, and an image typed into the
# page is drawn once typing pauses. The page saved with F2 holds what was typed.
# Usage: quillbox_html_preview.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

copy_quillbox "$quillbox" '[Location]\r\nTop=20\r\nLeft=20\r\nHeight=500\r\nWidth=400\r\n'
doc="$work/page.htm"
printf '<p>Hello</p>\r\n<p><img src="red.png" width=60 height=60></p>\r\n' > "$doc"
convert -size 60x60 xc:red "$work/red.png"
convert -size 60x60 xc:blue "$work/blue.png"

# Whether the window's picture holds a colour (#RRGGBB).
shows_colour() {
    import -window "$1" "$work/shot.png" 2> /dev/null || return 1
    convert "$work/shot.png" -depth 8 -format %c histogram:info:- | grep -qi "$2"
}

start_xvfb
start_quillbox "$doc"
frame=$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)

eval "$(xdotool getwindowgeometry --shell "$frame")"
frame_right=$((X + WIDTH))
xdotool key ctrl+F7
preview=$(window_titled "HTML Preview - page.htm")
eval "$(xdotool getwindowgeometry --shell "$preview")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    fail "the preview lies off the 1024x768 screen: ${WIDTH}x${HEIGHT}+${X}+${Y}"
[ "$X" -ge "$frame_right" ] || fail "the preview at $X is not beside the frame (its right: $frame_right)"
for _ in $(seq 50); do
    shows_colour "$preview" '#FF0000' && break
    sleep 0.1
done
shows_colour "$preview" '#FF0000' || fail "the preview does not show the page's red image"
shows_colour "$preview" '#0000FF' && fail "the preview shows a blue image before one was typed"

# Under a window manager the preview may have been given the focus all the same.
[ -n "$wm_pid" ] && focus_window "$frame"
xdotool key ctrl+End
type_text '<img src="blue.png" width=60 height=60>'
for _ in $(seq 50); do
    shows_colour "$preview" '#0000FF' && break
    sleep 0.1
done
shows_colour "$preview" '#0000FF' || fail "the typed image is not drawn in the preview"

xdotool key F2
for _ in $(seq 100); do
    grep -q 'blue.png' "$doc" 2> /dev/null && break
    sleep 0.1
done
grep -qF '<img src="blue.png" width=60 height=60>' "$doc" ||
    fail "the saved page lacks the typed image: $(od -c "$doc" | tail -n 4)"
echo "ok: Ctrl+F7 showed the page's image; the typed one was drawn once typing paused"
