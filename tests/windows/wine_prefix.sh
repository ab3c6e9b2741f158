#!/bin/sh
# The Wine prefix of one test run: "create" makes it afresh (about 20 s) on an X server of its
# own, and keeps a Wine server running for the tests, so that each test program starts in a
# fraction of a second; "end" stops that server and the X server. WINEPREFIX names the prefix.
#
# The prefix's desktop (explorer.exe) takes the display it is started with, and every window of
# every later program is shown there. Started without one, it shows them nowhere: the panel
# would poll the line with no window to click. So the X server comes first and stays for the
# whole run; $WINEPREFIX.display holds its display for the tests (cmake/wine-run and
# panel_under_wine.sh read it).
set -eu
: "${WINEPREFIX:?}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
log="$WINEPREFIX.log"
xvfb_pid="$WINEPREFIX.xvfb"
display="$WINEPREFIX.display"

# The X server this script started for an earlier run, if it is still there.
end_x() {
    if [ -r "$xvfb_pid" ]; then
        pid=$(cat "$xvfb_pid")
        if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then kill "$pid"; fi
    fi
    rm -f "$xvfb_pid" "$display"
}

case "$1" in
create)
    wineserver -k 2>/dev/null || true
    end_x
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # Output to a file: the servers inherit it and keep it open, and CTest would wait for it.
    : >"$log"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$display" >>"$log" 2>&1 \
        </dev/null &
    echo $! >"$xvfb_pid"
    for _ in $(seq 300); do [ -s "$display" ] && break; sleep 0.1; done
    if [ ! -s "$display" ]; then
        echo "no X server for Wine: Xvfb (PID $(cat "$xvfb_pid")) named no display in 30 s"
        cat "$log"
        end_x
        exit 1
    fi
    DISPLAY=:$(cat "$display")
    export DISPLAY
    wineserver -p >>"$log" 2>&1
    # -u, not -i: Wine initialises a new prefix by itself, and a second init starts a second
    # service manager; the two leave RpcSs unstarted, and every desktop started later waits
    # 10 s for it before its first window shows.
    timeout 120 wineboot -u >>"$log" 2>&1 || { cat "$log"; exit 1; }
    echo "Wine prefix $WINEPREFIX ready on display $DISPLAY"
    ;;
end)
    wineserver -k 2>/dev/null || true
    end_x
    ;;
esac
