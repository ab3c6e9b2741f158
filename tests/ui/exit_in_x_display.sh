#!/usr/bin/env bash
# Starts the real program in a real X display under a window manager, presses a key right
# after start and checks that the program ends with exit code 0. Alt+F4 is the window
# manager's close, the same request as the close box and the system menu's Close.
# Usage: exit_in_x_display.sh PROGRAM "KEY..." [ARGUMENT...]
set -euo pipefail
program=$1
key=$2
shift 2

exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    set -u
    openbox >/dev/null 2>&1 &
    wm=$!
    # The window manager must be up before the window appears, or it takes the window over
    # half-way through its start.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    log=$(mktemp)
    trap "kill $wm 2>/dev/null; rm -f $log" EXIT
    QT_QPA_PLATFORM=xcb "$1" "${@:3}" 2>"$log" &
    pid=$!
    wid=""
    for _ in $(seq 200); do
        wid=$(xdotool search --onlyvisible --name "^Quorvane$" 2>/dev/null | head -n 1)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || { echo "the window did not appear"; cat "$log"; kill $pid; exit 1; }
    # Shown is not yet managed: a key pressed before the window manager has taken the window
    # (and set its WM_STATE) never reaches the manager'"'"'s Alt+F4.
    for _ in $(seq 100); do
        xprop -id "$wid" WM_STATE 2>/dev/null | grep -q "window state" && break
        sleep 0.1
    done
    xdotool windowfocus --sync "$wid"
    # Alt+F4 closes the window the manager holds active, which it learns from the focus
    # event after the focus has moved: a key pressed in between closes nothing.
    active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -io "0x[0-9a-f]*"; }
    for _ in $(seq 100); do
        [ "$(active)" = "$(printf "0x%x" "$wid")" ] && break
        sleep 0.1
    done
    xdotool key --delay 50 $2
    for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then
        shown="no longer shown"
        xdotool search --onlyvisible --name "^Quorvane$" >/dev/null 2>&1 && shown="still shown"
        echo "still running after $2 (window $(printf "0x%x" "$wid") $shown, active $(active))"
        cat "$log"; kill $pid; exit 1
    fi
    wait $pid
    code=$?
    echo "exit code $code after $2"
    exit $code
' _ "$program" "$key" "$@"
