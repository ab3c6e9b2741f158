#!/usr/bin/env bash
# Starts the real program in a real X display under a window manager, presses a key right
# after start and checks that the program ends with exit code 0. Alt+F4 is the window
# manager's close, the same request as the close box and the system menu's Close.
# Usage: exit_in_x_display.sh PROGRAM "KEY..." [ARGUMENT...]
set -euo pipefail
program=$1
key=$2
shift 2
export X_DISPLAY_WAITS="$(cd "$(dirname "$0")" && pwd)/x_display.sh"

exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    set -u
    . "$X_DISPLAY_WAITS"
    openbox >/dev/null 2>&1 &
    wm=$!
    wait_for_window_manager
    log=$(mktemp)
    trap "kill $wm 2>/dev/null; rm -f $log" EXIT
    QT_QPA_PLATFORM=xcb "$1" "${@:3}" 2>"$log" &
    pid=$!
    wid=$(quorvane_window) || { echo "the window did not appear"; cat "$log"; kill $pid; exit 1; }
    # The manager'"'"'s Alt+F4 reaches only a window it has taken.
    wait_managed "$wid"
    xdotool windowfocus --sync "$wid"
    # Alt+F4 closes the window the manager holds active: a key pressed before closes nothing.
    wait_active "$wid"
    xdotool key --delay 50 $2
    for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then
        shown="no longer shown"
        xdotool search --onlyvisible --name "^Quorvane$" >/dev/null 2>&1 && shown="still shown"
        echo "still running after $2 (window $(printf "0x%x" "$wid") $shown, active $(active_window))"
        cat "$log"; kill $pid; exit 1
    fi
    wait $pid
    code=$?
    echo "exit code $code after $2"
    exit $code
' _ "$program" "$key" "$@"
