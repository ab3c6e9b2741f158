#!/bin/sh
# The Wine prefix of one test run: "create" makes it afresh (about 20 s) and keeps a Wine
# server running for the tests, so that each test program starts in a fraction of a second;
# "end" stops that server. WINEPREFIX names the prefix.
set -eu
: "${WINEPREFIX:?}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
log="$WINEPREFIX.log"
case "$1" in
create)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # Output to a file: Wine's services inherit it and keep it open.
    wineserver -p >"$log" 2>&1
    wineboot -i >>"$log" 2>&1 || { cat "$log"; exit 1; }
    echo "Wine prefix $WINEPREFIX ready"
    ;;
end)
    wineserver -k 2>/dev/null || true
    ;;
esac
