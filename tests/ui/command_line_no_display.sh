#!/usr/bin/env bash
# Runs the real program where no display can be reached, as over ssh: --help and --version
# answer on standard output with exit code 0, a bad option on standard error with 2. Had
# any of them started the window, Qt would have ended the program for want of a display.
# Usage: command_line_no_display.sh PROGRAM
set -u
program=$1
failed=0

# An empty pattern asks for an empty stream.
matches() {
    if [ -z "$1" ]; then [ ! -s "$2" ]; else grep -Eq "$1" "$2"; fi
}

# check CODE STDOUT-PATTERN STDERR-PATTERN ARGUMENT...
check() {
    local code=$1 out_pattern=$2 err_pattern=$3
    shift 3
    local out err status
    out=$(mktemp) err=$(mktemp)
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" -ne "$code" ] || ! matches "$out_pattern" "$out" ||
        ! matches "$err_pattern" "$err"; then
        echo "FAILED: $* -> exit $status"
        echo "--- stdout"; cat "$out"
        echo "--- stderr"; cat "$err"
        failed=1
    fi
    rm -f "$out" "$err"
}

check 0 '^Usage: quorvane \[OPTION\]' '' --help
check 0 '^quorvane [0-9]+\.[0-9]+\.[0-9]+$' '' --version
check 2 '' "^quorvane: Unknown option 'bogus'" --bogus
check 2 '' "^Try 'quorvane --help'" --port
exit $failed
