#!/usr/bin/env bash
# The display goes away under the running panel (a session that crashed, a remote desktop
# dropped): the panel ends as Exit ends it. It exits 0, the line gets its own settings back and
# loses the exclusive flag (so an ordinary user's next panel can have it), and the record is
# closed with its last event.
# Usage: display_lost.sh PROGRAM SIMULATOR
set -euo pipefail
program=$1
simulator=$2
for tool in Xvfb python3; do
    command -v $tool >/dev/null || { echo "display_lost: $tool missing"; exit 77; }
done
work=$(mktemp -d)
cleanup() {
    [ -n "${sim:-}" ] && kill "$sim" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "display_lost: $*" >&2
    [ -f "$work/err" ] && sed 's/^/  panel: /' "$work/err" >&2
    exit 1
}

"$simulator" --quiet --still >"$work/sim.out" 2>/dev/null &
sim=$!
for _ in $(seq 100); do [ -s "$work/sim.out" ] && break; sleep 0.05; done
line=$(head -n 1 "$work/sim.out")
[ -n "$line" ] || fail "the simulator gave no line"

# The line's own settings, to be found again once the panel has gone.
line_state() {
    python3 - "$line" <<'PY'
import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
TIOCGEXCL = 0x80045440
held = struct.unpack("i", fcntl.ioctl(fd, TIOCGEXCL, struct.pack("i", 0)))[0]
print("exclusive", held, "settings", termios.tcgetattr(fd))
PY
}
before=$(line_state)

display=:$((200 + RANDOM % 500))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config \
    "$program" --port "$line" --connect --record "$work/run.csv" 2>"$work/err" &
panel=$!
# Status rows in the record: the panel is connected and polling.
for _ in $(seq 200); do
    [ "$(cat "$work/run.csv" 2>/dev/null | wc -l)" -ge 3 ] && break
    sleep 0.05
done
[ "$(cat "$work/run.csv" 2>/dev/null | wc -l)" -ge 3 ] || fail "no status rows recorded"

kill -KILL "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=
status=0
for _ in $(seq 200); do kill -0 "$panel" 2>/dev/null || break; sleep 0.05; done
kill -0 "$panel" 2>/dev/null && { kill -KILL "$panel"; fail "the panel did not end"; }
wait "$panel" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status, not 0"
tail -n 1 "$work/run.events.csv" | grep -q ',record_stopped,' ||
    fail "the record was not closed: $(tail -n 1 "$work/run.events.csv")"
after=$(line_state)
[ "$after" = "$before" ] || fail "the line keeps the panel's state: before $before, after $after"
echo "display_lost: exit 0, record closed, line given back"
