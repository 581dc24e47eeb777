# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end runs and benchmarks of the GUI programs; source it, then call
# begin_x_run, or set `work` (a scratch directory the caller removes) yourself.
#   begin_x_run          makes $work, a short scratch folder of the run's own, and an EXIT
#                        trap that ends the X session and removes $work
#   copy_quillbox PROGRAM [SETTINGS]
#                        copies PROGRAM to $work/bin/quillbox with a QUILLBOX.SET beside it
#                        holding SETTINGS (printf escapes such as \r\n; empty by default)
#   start_xvfb           starts Xvfb on a display it picks itself, exports DISPLAY; with
#                        E2E_WINDOW_MANAGER=openbox it runs openbox there too
#   start_window_manager starts the window manager E2E_WINDOW_MANAGER names (none when it
#                        is empty) on $DISPLAY and waits until it manages windows
#   focus_window WIN     gives WIN the focus: activated through the window manager when
#                        there is one, focused directly when there is none
#   window_titled TITLE  the program's visible window titled exactly TITLE (a bounded
#                        wait), or a failure naming the windows there are
#   start_quillbox ARGS  starts $work/bin/quillbox (a copy the caller made, with its
#                        QUILLBOX.SET beside it) with ARGS and focuses its window; its
#                        rescue store is $work/state/quillbox, never the user's
#   exit_quillbox        File > Exit, then waits for the program to end with exit code 0
#   stop_x_session       ends the program and the server (the caller's EXIT trap calls it)
#   fail MESSAGE         reports and exits 1
#   pick_item KEY N      picks item N (from 1, separators skipped) of the menu Alt+KEY opens
#   answer_prompt TEXT   replaces the text of the prompt that is up with TEXT, then OK
#   refocus              gives the focus back to the program's window after a prompt
#   type_text TEXT       types TEXT into the focused window
#   bind_function_keys KEYSYM...
#                        puts the keysyms on F13, F14, ... of the server's keymap, so that
#                        xdotool types those characters without binding each one for a
#                        moment while it types, which a busy program may read too late
#   next_line            the caret to a new line after what ends the line below it (a
#                        closing tag or brace that a command put there)
# The tools of the run (xdotool types UTF-8 text) and the programs under test speak UTF-8
# whatever the machine's locale is; C.UTF-8 is on every Debian.
export LC_ALL=C.UTF-8

xvfb_pid=""
app_pid=""
wm_pid=""

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

begin_x_run() {
    work=$(mktemp -d /tmp/qbXXXX) # short, and apart from where the repository is
    trap 'stop_x_session; rm -rf "$work"' EXIT
}

stop_x_session() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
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
    # -noreset: the server keeps what a client set (a keymap) after that client has gone,
    # also when it was the only one, as a server with a window manager always does.
    Xvfb -displayfd "$x_session_fd" -screen 0 "$geometry" -nolisten tcp -noreset \
        > /dev/null 2>&1 &
    xvfb_pid=$!
    exec {x_session_fd}>&-
    # The number is whole once its line has ended; the server answers soon after.
    for _ in $(seq 200); do
        [ "$(wc -l < "$work/display")" -ge 1 ] && display=$(tr -dc 0-9 < "$work/display")
        [ -n "$display" ] && break
        sleep 0.05
    done
    [ -n "$display" ] || fail "Xvfb did not start"
    export DISPLAY=":$display"
    for _ in $(seq 100); do
        xprop -root > /dev/null 2>&1 && break
        sleep 0.05
    done
    export QT_QPA_PLATFORM=xcb # the real window system, whatever the test run set
    setxkbmap -layout us -model pc105 2> /dev/null || true
    start_window_manager
}

# The window manager's own files stay in the scratch directory. It manages windows once it
# has announced itself on the root window.
start_window_manager() {
    case "${E2E_WINDOW_MANAGER:-}" in
    "") return 0 ;;
    openbox) ;;
    *) fail "unknown window manager: $E2E_WINDOW_MANAGER" ;;
    esac
    mkdir -p "$work/wm"
    # While many servers start and stop at once, a first connection can still meet the
    # server that held the display number before; openbox then ends at once and is
    # started again.
    for _ in 1 2 3; do
        XDG_CONFIG_HOME="$work/wm" XDG_CACHE_HOME="$work/wm" XDG_DATA_HOME="$work/wm" \
            openbox --sm-disable > "$work/wm/log" 2>&1 &
        wm_pid=$!
        for _ in $(seq 200); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" && return 0
            kill -0 "$wm_pid" 2> /dev/null || break
            sleep 0.05
        done
        kill -0 "$wm_pid" 2> /dev/null && break
        sleep 0.2
    done
    fail "openbox did not start: $(cat "$work/wm/log")"
}

focus_window() {
    if [ -n "$wm_pid" ]; then
        xdotool windowactivate --sync "$1"
    else
        xdotool windowfocus --sync "$1"
    fi
}

window_titled() {
    local win
    for _ in $(seq 100); do
        # A search by name also lists windows whose other names match.
        for win in $(xdotool search --onlyvisible --pid "$app_pid" --name "^$1\$" 2> /dev/null); do
            [ "$(xdotool getwindowname "$win")" = "$1" ] && echo "$win" && return
        done
        sleep 0.1
    done
    fail "no window titled \"$1\"; windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
}

start_quillbox() {
    local win
    XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" "$work/bin/quillbox" "$@" \
        2> "$work/stderr" &
    app_pid=$!
    win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) ||
        fail "no quillbox window"
    focus_window "$win"
}

exit_quillbox() {
    xdotool key alt+f
    sleep 0.2
    xdotool key x
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2> /dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2> /dev/null && fail "quillbox did not exit"
    wait "$app_pid" || fail "quillbox exit code $?"
    app_pid=""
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
    focus_window "$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)"
}

type_text() {
    xdotool type --delay 10 "$1"
}

bind_function_keys() {
    local key=13 keysym
    xkbcomp "$DISPLAY" -xkb "$work/keymap.xkb" 2> /dev/null
    for keysym in "$@"; do
        sed -i "s/key <FK$key> {.*/key <FK$key> { [ $keysym ] };/" "$work/keymap.xkb"
        key=$((key + 1))
    done
    xkbcomp "$work/keymap.xkb" "$DISPLAY" 2> /dev/null || fail "keymap not loaded"
    xkbcomp "$DISPLAY" -xkb "$work/kept.xkb" 2> /dev/null
    grep -q "<FK$((key - 1))> {.*$keysym" "$work/kept.xkb" || fail "keymap not kept"
}

file_holds() { # FILE BYTES: waits up to 10 s for FILE (a save) to hold exactly BYTES
    for _ in $(seq 100); do
        [ "$(cat "$1"; echo .)" = "$2." ] && return 0
        sleep 0.1
    done
    fail "saved: $(od -c "$1" | head -20)"
}

next_line() {
    xdotool key Down End Return
}
