#!/usr/bin/env bash
# The loader reads an empty or relative entry of a RUNPATH (or RPATH) against the folder the
# program is started in, so a library left there would run inside the panel. Checks every ELF
# file the build made, in the build tree and installed into a scratch root: each entry must be
# an absolute folder or one anchored at the binary's own ($ORIGIN).
# Usage: check_runpath.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
command -v readelf >/dev/null || { echo "check_runpath: readelf missing (binutils)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/usr" >/dev/null

checked=0 bad=0
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    checked=$((checked + 1))
    paths=$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
    [ -n "$paths" ] || continue
    # An empty entry: the list empty, a colon first or last, or two together.
    if [[ "$paths" == ":"* || "$paths" == *":" || "$paths" == *"::"* ]]; then
        echo "check_runpath: $file: empty RUNPATH entry in [$paths]" >&2
        bad=$((bad + 1))
        continue
    fi
    IFS=: read -ra entries <<<"$paths"
    for entry in "${entries[@]}"; do
        case "$entry" in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        *)
            echo "check_runpath: $file: relative RUNPATH entry '$entry'" >&2
            bad=$((bad + 1))
            ;;
        esac
    done
done < <(find "$build" "$work/usr" -type f \( -perm -u+x -o -name '*.so*' \) -print0)

echo "check_runpath: $checked ELF files checked, $bad bad entries"
[ "$checked" -gt 0 ] || { echo "check_runpath: no ELF file found under $build" >&2; exit 1; }
[ "$bad" -eq 0 ]
