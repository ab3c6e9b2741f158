#!/usr/bin/env bash
# Every action of the panel done from the keyboard alone, in one run of the real program in a
# real X display under a window manager, against the generator simulator: xdotool presses
# keys and types, nothing else. Each act is judged by what it leaves: the frames on the line
# (the panel's --trace), the files it writes, the window gone at the end. Prints the trace.
# Usage: keyboard_in_x_display.sh PROGRAM SIMULATOR
set -euo pipefail
program=$1
simulator=$2
export X_DISPLAY_WAITS="$(cd "$(dirname "$0")" && pwd)/x_display.sh"

exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    set -u
    . "$X_DISPLAY_WAITS"
    work=$(mktemp -d)
    openbox >/dev/null 2>&1 &
    wm=$!
    "$2" --link "$work/line" --still >"$work/sim.out" 2>"$work/sim.log" &
    sim=$!
    pid=""
    trap "kill $wm $sim $pid 2>/dev/null; rm -rf $work" EXIT
    fail() {
        echo "FAIL: $*"
        echo "--- the trace:"; cat "$work/trace" 2>/dev/null
        echo "--- the panel said:"; cat "$work/panel.log"
        exit 1
    }
    # Waits up to 10 s for a command to succeed, else fails saying what it waited for.
    wait_for() {
        local what=$1; shift
        for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
        fail "waited 10 s for $what"
    }
    # The count of frames sent so far that match a pattern.
    sent() { grep -cF " tx $1" "$work/trace" 2>/dev/null || true; }
    more_sent() { [ "$(sent "$1")" -gt "$2" ]; }
    key() { xdotool key --delay 80 "$@"; }

    wait_for_window_manager
    wait_for "the simulator" test -s "$work/sim.out"
    mkdir -p "$work/home" "$work/config"
    HOME=$work/home XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb \
        "$1" --port "$work/line" --trace "$work/trace" >"$work/panel.log" 2>&1 &
    pid=$!
    wid=$(quorvane_window) || fail "the window did not appear"
    wait_managed "$wid"
    xdotool windowfocus --sync "$wid"
    wait_active "$wid" || fail "waited 10 s for the window active"

    # Connect: the read pass asks for the version.
    key ctrl+l
    wait_for "the version query after Connect" more_sent "%@05SR" 0
    wait_for "the status loop" more_sent "%05?" 0
    # Read: the pass again.
    key F5
    wait_for "the version query after Read" more_sent "%@05SR" 1
    # Write, Start and Stop: their frames.
    key ctrl+shift+w
    wait_for "the write frame" more_sent "@05wr" 0
    key ctrl+F9
    wait_for "the start frame" more_sent "@05start" 0
    key F12
    wait_for "the stop frame" more_sent "@05stop" 0
    # The pages: the focus is on Exit, the first stop of the Tab order, and the first slider of
    # a page is the sixth stop after it. Right moves the slider, and the write step sends it.
    key ctrl+3 ctrl+1 Tab Tab Tab Tab Tab Tab Right
    wait_for "the frequency sent from the page Control" more_sent "#05f" 0
    key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
    key ctrl+2 Tab Tab Tab Tab Tab Tab Right
    wait_for "the PWM ratio sent from the page Sweeping" more_sent "#05m" 0
    # Record, on the page Trend: a file named in its dialog, then stopped.
    key ctrl+4 ctrl+r
    sleep 1
    key ctrl+a; xdotool type --delay 20 "$work/run.csv"; key Return
    wait_for "the record" test -s "$work/run.csv"
    key ctrl+r
    # Save set and Load set, each through its dialog; the loaded set applied with Enter
    # sends its eight values.
    key ctrl+s
    sleep 1
    key ctrl+a; xdotool type --delay 20 "$work/set.json"; key Return
    wait_for "the saved set" test -s "$work/set.json"
    before=$(sent "#05p")
    key ctrl+o
    sleep 1
    key ctrl+a; xdotool type --delay 20 "$work/set.json"; key Return
    sleep 1
    key Return
    wait_for "the power sent by the set applied" more_sent "#05p" "$before"
    # About, closed with Escape.
    key F1
    wait_for "the About box" xdotool search --onlyvisible --name "^About Quorvane$"
    key Escape
    wait_for "the About box closed" bash -c "! xdotool search --onlyvisible --name \"^About Quorvane\$\""
    # Exit.
    key ctrl+q
    for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null && fail "still running after Ctrl+Q"
    wait $pid
    code=$?
    pid=""
    echo "--- the frames on the line:"
    cat "$work/trace"
    echo "exit code $code after Ctrl+Q"
    exit $code
' _ "$program" "$simulator"
