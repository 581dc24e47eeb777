#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: F1 and Shift+F1 in an editor of the real quillbox under Xvfb. The copy of
# the program lies in bin/ of an installed layout, its help file in share/quillbox/
# (none beside it), the help file being the one the build put beside the built program.
# F1 opens the help window at the keyboard map; Shift+F1 at the contents, with the
# keyword search open; a partial keyword typed there and Enter open its topic. The
# document gets nothing from these keys. The frame starts low on the screen; the help
# window still opens wholly on it.
# Usage: quillbox_help.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

built_help="$(dirname "$quillbox")/QUILLBOX.HLP"
[ -f "$built_help" ] || fail "the build put no QUILLBOX.HLP beside $quillbox"
copy_quillbox "$quillbox"
mkdir -p "$work/share/quillbox"
cp "$built_help" "$work/share/quillbox/QUILLBOX.HLP"
doc="$work/notes.txt"
printf 'Hello\r\n' > "$doc"

printf '[Location]\r\nTop=430\r\nLeft=200\r\nHeight=330\r\nWidth=600\r\n' > "$work/bin/QUILLBOX.SET"
start_xvfb
start_quillbox "$doc"
frame=$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)

xdotool key F1
help=$(window_titled "Quillbox Help - Keyboard map")
eval "$(xdotool getwindowgeometry --shell "$help")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    fail "the help window lies off the 1024x768 screen: ${WIDTH}x${HEIGHT}+${X}+${Y}"

xdotool windowfocus --sync "$frame"
xdotool key shift+F1
window_titled "Quillbox Help - Contents" > /dev/null
search=$(window_titled "Help Keyword Search")

# Without a window manager the search window gets the focus from us.
xdotool windowfocus --sync "$search"
xdotool type --delay 20 "WORD W"
xdotool key Return
window_titled "Quillbox Help - Word wrap" > /dev/null
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Help Keyword Search$' > /dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Help Keyword Search$' > /dev/null &&
    fail "the search window stayed open after a topic was chosen"

# F1 and Shift+F1 typed nothing: a save writes the text as it was.
xdotool windowfocus --sync "$frame"
xdotool type --delay 20 "X"
xdotool key F2
expected=$'XHello\r\n'
for _ in $(seq 100); do
    [ "$(cat "$doc"; echo x)" = "${expected}x" ] && break
    sleep 0.1
done
[ "$(cat "$doc"; echo x)" = "${expected}x" ] || fail "saved bytes differ: $(od -c "$doc" | head -n 3)"
echo "ok: F1 showed the keyboard map, Shift+F1 the contents and the search"
