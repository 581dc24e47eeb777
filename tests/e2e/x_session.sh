# Shared by the end-to-end runs and benchmarks of the GUI programs; source it after
# setting `work` (a scratch directory the caller removes).
#   copy_quillbox PROGRAM [SETTINGS]
#                        copies PROGRAM to $work/bin/quillbox with a QUILLBOX.SET beside it
#                        holding SETTINGS (printf escapes such as \r\n; empty by default)
#   start_xvfb           starts Xvfb on a display it picks itself, exports DISPLAY
#   start_quillbox ARGS  starts $work/bin/quillbox (a copy the caller made, with its
#                        QUILLBOX.SET beside it) with ARGS and focuses its window; its
#                        rescue store is $work/state/quillbox, never the user's
#   stop_x_session       ends the program and the server (the caller's EXIT trap calls it)
#   fail MESSAGE         reports and exits 1
#   pick_item KEY N      picks item N (from 1, separators skipped) of the menu Alt+KEY opens
#   answer_prompt TEXT   replaces the text of the prompt that is up with TEXT, then OK
#   refocus              gives the focus back to the program's window after a prompt
#   type_text TEXT       types TEXT into the focused window
#   next_line            the caret to a new line after what ends the line below it (a
#                        closing tag or brace that a command put there)
xvfb_pid=""
app_pid=""

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

stop_x_session() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}

copy_quillbox() {
    mkdir -p "$work/bin"
    cp "$1" "$work/bin/quillbox"
    printf "${2:-}" > "$work/bin/QUILLBOX.SET"
}

start_xvfb() {
    local geometry=${1:-1024x768x24} display=""
    exec {x_session_fd}> "$work/display"
    Xvfb -displayfd "$x_session_fd" -screen 0 "$geometry" -nolisten tcp > /dev/null 2>&1 &
    xvfb_pid=$!
    exec {x_session_fd}>&-
    for _ in $(seq 100); do
        display=$(tr -dc 0-9 < "$work/display")
        [ -n "$display" ] && break
        sleep 0.05
    done
    [ -n "$display" ] || fail "Xvfb did not start"
    export DISPLAY=":$display"
    export QT_QPA_PLATFORM=xcb # the real window system, whatever the test run set
    setxkbmap -layout us -model pc105 2> /dev/null || true
}

start_quillbox() {
    local win
    XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" "$work/bin/quillbox" "$@" \
        2> "$work/stderr" &
    app_pid=$!
    win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) ||
        fail "no quillbox window"
    xdotool windowfocus --sync "$win"
}

pick_item() {
    xdotool key "alt+$1"
    sleep 0.2
    for _ in $(seq 2 "$2"); do xdotool key Down; done
    xdotool key Return
    sleep 0.2
}

answer_prompt() {
    sleep 0.3
    xdotool key ctrl+a
    if [ -n "$1" ]; then xdotool type --delay 10 "$1"; else xdotool key BackSpace; fi
    xdotool key Return
    sleep 0.2
}

# Without a window manager nobody gives the focus back to the frame when a prompt closes.
refocus() {
    xdotool windowfocus --sync "$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)"
}

type_text() {
    xdotool type --delay 10 "$1"
}

next_line() {
    xdotool key Down End Return
}
