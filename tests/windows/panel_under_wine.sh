#!/usr/bin/env bash
# The Windows program under Wine against the simulator, on an X server of its own. Wine's COM
# port is a link in the prefix to the simulator's --link path, which follows a restart.
#   run:    the read pass, the status loop, a set loaded with --load, a value typed into the
#           frequency box, Start, Stop and Exit; the frames on the line and the record checked.
#   unplug: the simulator hangs up and comes back on a fresh line: the panel polls again, and
#           the end of the Windows session ends it with its record closed.
#   mqtt, mqtts: publishing to Debian's mosquitto on 127.0.0.1, plain, or over TLS with a CA
#           and a client certificate made by openssl for the run: a Linux mosquitto_sub sees
#           the status online with the line ok, the parameters, the readings one for one with
#           the record's rows, and offline once Exit ended the panel.
# The window is shown on the prefix's own X server, which wine_prefix.sh started with it.
# Usage: panel_under_wine.sh run|unplug|mqtt|mqtts GENSIM QUORVANE_EXE SET_FILE
#        (WINEPREFIX set, made by wine_prefix.sh create)
set -euo pipefail
mode=$1 gensim=$2 exe=$3 set_file=$4
: "${WINEPREFIX:?}"
if [ ! -s "$WINEPREFIX.display" ]; then
    echo "FAILED: no X server of the prefix ($WINEPREFIX.display): run wine_prefix.sh create"
    exit 1
fi
DISPLAY=:$(cat "$WINEPREFIX.display")
export DISPLAY
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEQT_QPA_PLATFORM=windows
case $mode in run) port=COM5 ;; unplug) port=COM6 ;; mqtt) port=COM7 ;; mqtts) port=COM8 ;; *) exit 2 ;; esac
link=$WINEPREFIX/dosdevices/${port,,}
dir=$(mktemp -d)
sim="" panel="" broker="" subscriber=""
finish() {
    trap - ERR
    [ -n "$panel" ] && kill "$panel" 2>/dev/null
    [ -n "$sim" ] && kill "$sim" 2>/dev/null
    [ -n "$subscriber" ] && kill "$subscriber" 2>/dev/null
    [ -n "$broker" ] && kill "$broker" 2>/dev/null
    wait 2>/dev/null || true
    rm -f "$link"
    rm -rf "$dir"
}
trap finish EXIT
fail() {
    trap - ERR
    echo "FAILED: $*"
    echo "--- the simulator's trace"; cat "$dir/sim.trace" 2>/dev/null || true
    echo "--- the panel's output"; cat "$dir/panel.log" 2>/dev/null || true
    for f in "$dir"/broker.log "$dir"/sub.log; do
        [ -e "$f" ] || continue
        echo "--- $f"; cat "$f"
    done
    for f in "$dir"/rec*.csv; do
        [ -e "$f" ] || continue
        echo "--- $f"; cat "$f"
    done
    exit 1
}
# Whatever else stops the script says where.
trap 'fail "line $LINENO: $BASH_COMMAND ended with $?"' ERR
# The record's file holds a line matching the pattern, or the test fails saying what it sought.
expect_line() {  # what file pattern
    grep -qE -- "$3" "$2" || fail "$1: no line of $(basename "$2") matches '$3'"
}
windows_path() { local p=${1//\//\\}; echo "Z:$p"; }
# The number of the first trace line after line $2 that matches the pattern; waits up to 60 s,
# and says what it sought when it is not there.
wait_line() {
    local n why="for 60 s"
    for _ in $(seq 600); do
        n=$(awk -v after="${2:-0}" -v pattern="$1" 'NR > after && $0 ~ pattern {print NR; exit}' \
                "$dir/sim.trace")
        [ -n "$n" ] && { echo "$n"; return 0; }
        if ! kill -0 "$panel" 2>/dev/null; then why="until the panel ended"; break; fi
        sleep 0.1
    done
    echo "sought '$1' in the simulator's trace after its line ${2:-0} $why" >&2
    return 1
}

start_simulator() {
    local args=(--link "$dir/gen" --still --seed 1)
    # The line goes 5 s after the panel connected, and comes back 1.5 s later.
    [ "$mode" = unplug ] && args+=(--hangup-after 5 --restart=1500)
    "$gensim" "${args[@]}" >"$dir/sim.out" 2>"$dir/sim.trace" &
    sim=$!
    for _ in $(seq 100); do [ -e "$dir/gen" ] && break; sleep 0.1; done
    ln -sfn "$dir/gen" "$link"
}
# The panel's window once it is shown; fails naming the windows there are when it is not within
# 60 s.
window() {
    local wid
    for _ in $(seq 600); do
        wid=$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n 1) || true
        [ -n "$wid" ] && { echo "$wid"; return 0; }
        kill -0 "$panel" 2>/dev/null || break
        sleep 0.1
    done
    echo "FAILED: no window 'Quorvane' shown on $DISPLAY; the windows there:" >&2
    xdotool search --name . 2>/dev/null | while read -r w; do
        echo "  $w '$(xdotool getwindowname "$w" 2>/dev/null)'" >&2
    done
    return 1
}
click() {  # x y in the window's client area, whose layout is fixed
    local wid
    wid=$(window) || fail "no panel window to click at $1,$2"
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    sleep 0.3
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
# A CA, and the broker's and the panel's certificates signed by it; the broker's names
# localhost.
make_certificates() {
    local ec=(openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
    "${ec[@]}" -x509 -days 2 -subj /CN=QuorvaneWineCA -keyout "$dir/ca.key" -out "$dir/ca.crt" \
        >/dev/null 2>&1
    echo "subjectAltName=DNS:localhost" >"$dir/san.ext"
    for who in broker client; do
        "${ec[@]}" -subj "/CN=$who" -keyout "$dir/$who.key" -out "$dir/$who.csr" >/dev/null 2>&1
        openssl x509 -req -days 2 -in "$dir/$who.csr" -CA "$dir/ca.crt" -CAkey "$dir/ca.key" \
            -CAcreateserial -extfile "$dir/san.ext" -out "$dir/$who.crt" >/dev/null 2>&1
    done
}
# mosquitto with a plain listener for the subscriber and, for mqtts, a TLS one for the panel
# that asks for a client certificate; a subscriber to the panel's topics from the start.
start_broker() {
    plain=$(free_port)
    {
        echo "user root"
        echo "per_listener_settings false"
        echo "allow_anonymous true"
        echo "listener $plain 127.0.0.1"
    } >"$dir/mosquitto.conf"
    url=mqtt://127.0.0.1:$plain
    if [ "$mode" = mqtts ]; then
        make_certificates
        local tls
        tls=$(free_port)
        printf '%s\n' "listener $tls 127.0.0.1" "cafile $dir/ca.crt" "certfile $dir/broker.crt" \
            "keyfile $dir/broker.key" "require_certificate true" >>"$dir/mosquitto.conf"
        url=mqtts://localhost:$tls
        options+=(--mqtt-ca "$(windows_path "$dir/ca.crt")"
                  --mqtt-cert "$(windows_path "$dir/client.crt")"
                  --mqtt-key "$(windows_path "$dir/client.key")")
    fi
    /usr/sbin/mosquitto -c "$dir/mosquitto.conf" >"$dir/broker.log" 2>&1 &
    broker=$!
    for _ in $(seq 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$plain") 2>/dev/null && break
        sleep 0.1
    done
    # A retained word waits for the subscriber: once it has it, it gets all that comes after.
    mosquitto_pub -h 127.0.0.1 -p "$plain" -r -t quorvane/wine1/probe -m subscribed
    mosquitto_sub -h 127.0.0.1 -p "$plain" -v -t 'quorvane/wine1/#' >"$dir/sub.log" 2>&1 &
    subscriber=$!
    wait_message probe subscribed
    options+=(--mqtt "$url" --mqtt-name wine1)
}
# Waits up to 60 s for a message of the topic whose payload matches the pattern.
wait_message() {  # topic pattern
    for _ in $(seq 600); do
        grep -qE -- "^quorvane/wine1/$1 .*$2" "$dir/sub.log" && return 0
        sleep 0.1
    done
    fail "no message on quorvane/wine1/$1 matching '$2' within 60 s"
}

options=(--port "$port" --record "$(windows_path "$dir/rec.csv")")
case $mode in
run)
    cp "$set_file" "$dir/set.json"
    options+=(--connect --load "$(windows_path "$dir/set.json")")
    start_simulator
    ;;
mqtt | mqtts)
    options+=(--connect)
    start_broker
    start_simulator
    ;;
esac
touch "$dir/sim.trace"
# Output to a file, never a pipe: Wine's services would inherit it.
started=$(date +%s.%N)
wine "$exe" "${options[@]}" >"$dir/panel.log" 2>&1 &
panel=$!
if [ "$mode" = unplug ]; then
    # Connect is pressed once the window is up, so that the hang-up comes while it polls.
    window >/dev/null || fail "the panel's window was not shown"
    start_simulator
    click 141 483
fi

# The read pass: the version, then every parameter, then the status loop.
version=$(wait_line 'rx %@05SR') || fail "no version query"
read_pass=$(wait_line 'rx %05r' "$version") || fail "no read pass"
status=$(wait_line 'rx %05\\?' "$read_pass") || fail "no status loop after the read pass"
echo "panel polling $(awk "BEGIN {print $(date +%s.%N) - $started}") s after its start"

# Exit ends the panel, which must end with 0 within 30 s.
exit_panel() {
    click 437 492
    for _ in $(seq 300); do kill -0 "$panel" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$panel" 2>/dev/null && fail "Exit did not end the panel"
    code=0; wait "$panel" || code=$?; panel=""
    [ "$code" -eq 0 ] || fail "the panel ended with $code"
}

case $mode in
run)
    loaded=$(wait_line 'rx #..f45000' "$read_pass") || fail "the loaded set was not sent"
    click 225 74
    xdotool key ctrl+a type 36000
    xdotool key Return
    typed=$(wait_line 'rx #..f36000' "$loaded") || fail "the typed frequency was not sent"
    click 357 460
    start=$(wait_line 'rx @05start' "$typed") || fail "Start was not sent"
    click 357 492
    stop=$(wait_line 'rx @05stop' "$start") || fail "Stop was not sent"
    wait_line 'rx %05\\?' "$stop" >/dev/null || fail "no status query after Stop"
    exit_panel
    events=$dir/rec.events.csv
    expect_line "no connect event" "$events" ",connect,$port,,,"
    expect_line "the set is not recorded" "$events" ',parameter,frequency_Hz,[0-9]+,45000,'
    expect_line "the typed value is not recorded" "$events" ',parameter,frequency_Hz,45000,36000,'
    expect_line "the start is not recorded" "$events" ',run_state,,off,[^,]+,'
    expect_line "the stop is not recorded" "$events" ',run_state,,[^,]+,off,'
    runs=$(wc -l <"$dir/rec.runs.csv")
    [ "$runs" -ge 2 ] || fail "no run in the runs file: $runs lines, the header and a run sought"
    expect_line "no sample with the typed frequency" "$dir/rec.csv" ',36000,'
    ;;
mqtt | mqtts)
    wait_message status '"panel":"online","line":"ok","version_code":"SR014","port":"'"$port"'"'
    wait_message parameters '"frequency_Hz":35000,'
    wait_message readings '"seq":10}'
    exit_panel
    wait_message status '"panel":"offline","line":"closed"'
    # Every row of the record went out as a reading, numbered from 1 without a gap.
    rows=$(($(wc -l <"$dir/rec.csv") - 1))
    seqs=$(sed -n 's|^quorvane/wine1/readings .*"seq":\([0-9]*\)}$|\1|p' "$dir/sub.log" | tr '\n' ' ')
    [ "$seqs" = "$(seq -s ' ' 1 "$rows") " ] ||
        fail "the record has $rows rows; the readings received were numbered: $seqs"
    ;;
unplug)
    serving=$(wait_line 'serving' 2) || fail "the simulator did not come back"
    wait_line 'rx %05\\?' "$serving" >/dev/null || fail "the panel did not poll the line again"
    # The record reaches its files within a second.
    for _ in $(seq 100); do
        grep -q ',line_back,' "$dir/rec.events.csv" && break
        sleep 0.1
    done
    expect_line "the loss of the line is not recorded" "$dir/rec.events.csv" ',line_lost,'
    expect_line "the line's return is not recorded" "$dir/rec.events.csv" ',line_back,'
    # Log off: Windows ends the program once it has answered; the record is closed first.
    timeout 60 wineboot --end-session >"$dir/end.log" 2>&1 || fail "wineboot --end-session failed"
    for _ in $(seq 300); do kill -0 "$panel" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$panel" 2>/dev/null && fail "the end of the session did not end the panel"
    wait "$panel" 2>/dev/null || true
    panel=""
    ;;
esac
last=$(tail -n 1 "$dir/rec.events.csv")
[[ $last == *,record_stopped,* ]] || fail "the record was not closed: its last event is '$last'"
# The files are those of Linux byte for byte: no CR anywhere.
for f in "$dir"/rec*.csv; do
    if grep -q $'\r' "$f"; then fail "$f has CR line ends: $(grep -c $'\r' "$f") lines"; fi
done
header=$(head -n 1 "$dir/rec.csv")
linux='time_utc,seconds,poti,phase,current,tracking,ac_current,output_voltage,run_state,frequency_Hz,ultrasonic_power,power_percent,fast_sweeping,sweeping,tracking_range,pwm_period_ms,pwm_ratio_percent'
[ "$header" = "$linux" ] ||
    fail "the record's header differs from Linux's: '$header', Linux's '$linux'"
echo "$mode: passed"
