# Shared by the end-to-end runs and benchmarks of the GUI programs; source it after
# setting `work` (a scratch directory the caller removes).
#   start_xvfb           starts Xvfb on a display it picks itself, exports DISPLAY
#   start_quillbox ARGS  starts $work/bin/quillbox (a copy the caller made, with its
#                        QUILLBOX.SET beside it) with ARGS and focuses its window
#   stop_x_session       ends the program and the server (the caller's EXIT trap calls it)
#   fail MESSAGE         reports and exits 1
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
    XDG_CONFIG_HOME="$work/config" "$work/bin/quillbox" "$@" 2> "$work/stderr" &
    app_pid=$!
    win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) ||
        fail "no quillbox window"
    xdotool windowfocus --sync "$win"
}
