#!/usr/bin/env bash
# The installer under Wine: a silent per-user install puts the zip's files, the uninstaller,
# the Start-menu entry and the Apps-and-features entry in place, and the installed program
# starts with the libraries put beside it; the silent uninstall takes exactly those away and
# leaves a file of the operator's, with its folder, where it was.
# Usage: installer.sh SETUP_EXE ZIP VERSION   (WINEPREFIX set)
set -euo pipefail
setup=$1 zip=$2 version=$3
: "${WINEPREFIX:?}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n 1)
home=$WINEPREFIX/drive_c/users/$user
dir=$home/AppData/Local/Programs/Quorvane
entry="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quorvane.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvane'
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail() { echo "FAILED: $*"; cat "$log"; exit 1; }

timeout 120 wine "$setup" /S >"$log" 2>&1 || fail "the install ended with $?"
expected=$( (unzip -Z1 "$zip" | sed -e 's|^[^/]*/||' -e '/\/$/d' -e '/^$/d'; echo uninstall.exe) | sort)
installed=$(cd "$dir" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] || fail "installed: $installed; expected: $expected"
[ -f "$entry" ] || fail "no Start-menu entry"
timeout 60 wine reg query "$key" /v UninstallString >"$log" 2>&1 || fail "no Apps-and-features entry"
# Windows loads every DLL the program imports before it runs a line of it: a missing one ends
# it with a message and no version.
timeout 60 wine "$dir/quorvane.exe" --version >"$log" 2>&1 || fail "the installed program ended with $?"
[ "$(tr -d '\r' <"$log")" = "quorvane $version" ] || fail "the installed program did not say its version"

echo "kept" >"$dir/platforms/operator.txt"
timeout 120 wine "$dir/uninstall.exe" /S >"$log" 2>&1 || fail "the uninstall ended with $?"
# The uninstaller runs on from a copy of itself in the temporary folder; removing its
# Apps-and-features entry is the last thing it does.
for _ in $(seq 200); do
    [ -e "$dir/uninstall.exe" ] || wine reg query "$key" >"$log" 2>&1 || break
    sleep 0.1
done
left=$(cd "$dir" && find . | sort | tr '\n' ' ')
[ "$left" = ". ./platforms ./platforms/operator.txt " ] || fail "left after the uninstall: $left"
[ ! -e "$entry" ] || fail "the Start-menu entry is left"
if wine reg query "$key" >"$log" 2>&1; then fail "the Apps-and-features entry is left"; fi
rm -rf "$dir"
echo "installer: passed"
