#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the frame's place in QUILLBOX.SET survives start and exit. For each case the
# real quillbox starts with a Location section and leaves by File > Exit, several times;
# after each exit the section must hold the expected place (the one it started with, or for
# a place no screen shows, one on the screen that then stays). Under a window manager the
# user also maximises the frame and brings it back.
# Usage: quillbox_frame_place.sh PATH_TO_QUILLBOX
set -euo pipefail
quillbox=$1
. "$(dirname "$0")/x_session.sh"
begin_x_run

screen_width=1280 screen_height=1024
start_xvfb "${screen_width}x${screen_height}x24"

# "Top Left Height Width Maximized" as the file holds them.
location() {
    tr -d '\r' < "$work/bin/QUILLBOX.SET" | awk -F= '
        /^\[/ { inside = ($0 == "[Location]") }
        inside && $1 ~ /^(Top|Left|Height|Width|Maximized)$/ { v[$1] = $2 }
        END { print v["Top"], v["Left"], v["Height"], v["Width"], v["Maximized"] }'
}

# One start and exit; a command given runs between them.
run_once() {
    start_quillbox
    sleep 0.3 # the first activation has moved the frame
    "$@"
    exit_quillbox
}

# case: name, cycles, the place written before the first start, the place expected after
# every exit ("on screen" for a place that must be moved onto the screen and then stay).
cases=(
    "moved|10|300 300 400 600 0|300 300 400 600 0"
    "default|3|40 3 292 634 0|40 3 292 634 0"
    "near the corner|3|700 900 250 350 0|700 900 250 350 0"
    "maximised|3|120 200 500 700 1|120 200 500 700 1"
    "off every screen|3|-3000 5000 400 600 0|on screen"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name cycles start expected <<< "$c"
    read -r top left height width maximized <<< "$start"
    copy_quillbox "$quillbox" "[Location]\r\nTop=$top\r\nLeft=$left\r\nHeight=$height\r\nWidth=$width\r\nMaximized=$maximized\r\n"
    first=""
    for i in $(seq "$cycles"); do
        run_once
        got=$(location)
        if [ "$expected" = "on screen" ]; then
            [ -n "$first" ] || first=$got
            read -r top left height width maximized <<< "$got"
            [ "$top" -ge 0 ] && [ "$left" -ge 0 ] && [ $((left + width)) -le $screen_width ] &&
                [ $((top + height)) -le $screen_height ] ||
                fail "$name: exit $i left the frame off the screen: $got"
            [ "$got" = "$first" ] || fail "$name: exit $i moved the frame: $first -> $got"
        else
            [ "$got" = "$expected" ] || fail "$name: exit $i saved $got, expected $expected"
        fi
    done
    echo "$name: $(location) after $cycles exits"
done
# Under a window manager the user maximises the frame (a double click on its title bar)
# and later brings it back to its normal place.
double_click_title() {
    local win info x y width
    win=$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)
    info=$(xwininfo -id "$win")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<< "$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<< "$info")
    width=$(sed -n 's/.*Width: *//p' <<< "$info")
    xdotool mousemove $((x + width / 2)) $((y - 8)) click --repeat 2 --delay 80 1
    sleep 0.5
}
if [ -n "$wm_pid" ]; then
    copy_quillbox "$quillbox" "[Location]\r\nTop=300\r\nLeft=300\r\nHeight=400\r\nWidth=600\r\n"
    for step in "maximised by the user|double_click_title|300 300 400 600 1" \
        "back maximised|true|300 300 400 600 1" \
        "back to normal by the user|double_click_title|300 300 400 600 0"; do
        IFS='|' read -r name action expected <<< "$step"
        run_once "$action"
        [ "$(location)" = "$expected" ] || fail "$name: saved $(location), expected $expected"
        echo "$name: $(location)"
    done
fi
echo "quillbox frame place e2e: ok"
