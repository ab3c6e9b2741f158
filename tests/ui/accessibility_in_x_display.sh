#!/usr/bin/env bash
# Starts the real program in a real X display with a session bus and the accessibility bus,
# as a desktop with a screen reader has them, and walks its accessibility tree
# (accessibility_tree.py).
# Usage: accessibility_in_x_display.sh PROGRAM LANGUAGE   (LANGUAGE: en, de, ...)
set -euo pipefail
program=$1
language=$2
here=$(cd "$(dirname "$0")" && pwd)
export X_DISPLAY_WAITS="$here/x_display.sh"

exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- bash -c '
    set -u
    . "$X_DISPLAY_WAITS"
    log=$(mktemp)
    config=$(mktemp -d)
    trap "rm -rf $log $config" EXIT
    # A port kept by another run would name the port box otherwise.
    XDG_CONFIG_HOME=$config LANG=$3 LANGUAGE=$3 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
        "$1" 2>"$log" &
    pid=$!
    wid=$(quorvane_window) || { echo "the window did not appear"; cat "$log"; kill $pid; exit 1; }
    xdotool windowfocus --sync "$wid"
    /usr/bin/python3 "$2/accessibility_tree.py" "$3"
    code=$?
    kill $pid
    wait $pid 2>/dev/null
    [ $code -eq 0 ] || cat "$log"
    exit $code
' _ "$program" "$here" "$language"
