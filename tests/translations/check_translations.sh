#!/usr/bin/env bash
# Fails when a text the window shows has no translation, or a translation has lost its text:
# lupdate brings a copy of each .ts up to date with the code; a new text comes in unfinished,
# one gone from the code stays as vanished or obsolete.
# Usage: check_translations.sh LUPDATE SOURCE_DIR FOLDERS TS...
set -euo pipefail
lupdate=$1 source=$2 folders=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
cd "$source"
for ts in "$@"; do
    copy=$work/$(basename "$ts")
    cp "$ts" "$copy"
    # shellcheck disable=SC2086 # the folders are a list
    "$lupdate" -silent -locations none -no-ui-lines -extensions cpp,h $folders -ts "$copy" \
        2>"$work/lupdate.log" || { cat "$work/lupdate.log"; exit 1; }
    # The message's source and its translation's state, one message a line.
    found=$(python3 - "$copy" <<'PY'
import sys, xml.etree.ElementTree as ET
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    for message in context.iter('message'):
        state = message.find('translation').get('type')
        if state in ('unfinished', 'vanished', 'obsolete'):
            print(f"{state}: {context.find('name').text}: {message.find('source').text!r}")
PY
)
    if [ -n "$found" ]; then
        echo "$(basename "$ts") is not up to date with the code (update_translations, then translate):"
        echo "$found"
        status=1
    fi
done
[ $status -eq 0 ] && echo "every text has its translation in: $*"
exit $status
