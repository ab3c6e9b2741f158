#!/usr/bin/env bash
# Runs the real program with --load where no display can be reached: a set that fails its
# check ends the program with code 2 before any window, naming the file and every problem
# on standard error; had the program gone on to its window, Qt would have ended it for want
# of a display, with another code.
# Usage: load_option.sh PROGRAM GOOD_SET
set -u
program=$1
good=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# check CODE STDERR-LINE... -- ARGUMENT...: every line must appear whole on standard error.
check() {
    local code=$1 lines=()
    shift
    while [ "$1" != "--" ]; do lines+=("$1"); shift; done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$dir/out" 2>"$dir/err"
    local status=$? ok=1
    [ "$status" -eq "$code" ] && [ ! -s "$dir/out" ] || ok=0
    for line in "${lines[@]}"; do grep -qxF -- "$line" "$dir/err" || ok=0; done
    if [ $ok -eq 0 ]; then
        echo "FAILED: $* -> exit $status"
        echo "--- stdout"; cat "$dir/out"
        echo "--- stderr"; cat "$dir/err"
        failed=1
    fi
}

printf 'not a set' >"$dir/garbage.json"
sed -e 's/"value": 12/"value": 31/' -e 's/"value": 80/"value": "80"/' "$good" >"$dir/two.json"
sed -e 's/"SR014"/"SR010"/' "$good" >"$dir/sr10.json"
sed -e 's/"quorvane-parameter-set"/"other-set"/' "$good" >"$dir/other.json"

check 2 "quorvane: $dir/garbage.json: the parameter set is refused:" \
    "  file: not JSON (illegal value at byte 1); allowed: a JSON object" \
    -- --load "$dir/garbage.json"
check 2 "quorvane: $dir/two.json: the parameter set is refused:" \
    "  parameters.power.value: \"80\"; allowed: a whole number in 0..100 %" \
    "  parameters.tracking_range.value: 31; allowed: a whole number in 0..30" \
    -- --port COM2 --load "$dir/two.json" --connect
check 2 "quorvane: $dir/sr10.json: the parameter set is refused:" \
    "  parameters.frequency.value: 45000; allowed: a whole number in 21435..40560 Hz" \
    -- -l "$dir/sr10.json"
check 2 "  format: \"other-set\"; allowed: \"quorvane-parameter-set\"" -- --load="$dir/other.json"
check 2 "quorvane: $dir/none.json: the parameter set is refused:" -- --load "$dir/none.json"
# A pipe is refused before it is opened: no writer needed, no wait.
mkfifo "$dir/fifo.json"
check 2 "quorvane: $dir/fifo.json: the parameter set is refused:" \
    "  file: is a named pipe, not a file; allowed: a regular file" \
    -- --load "$dir/fifo.json"
# A good set passes the check and the program goes on to its window, which it cannot open.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --load "$good" >/dev/null 2>"$dir/err"
status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 2 ] || grep -q refused "$dir/err"; then
    echo "FAILED: a good set -> exit $status"; cat "$dir/err"; failed=1
fi
exit $failed
