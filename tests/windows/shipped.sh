#!/usr/bin/env bash
# What the zip ships is enough to start and says what it is: every DLL that its program, its
# libraries or its plugins import is in it or is one of Windows' own (the prefix's system32,
# or an API set);
# THIRD-PARTY-NOTICES.txt names every DLL in it, and every licence file the notices name is in
# licenses\ (and no other is there).
# Usage: shipped.sh ZIP OBJDUMP   (WINEPREFIX set, made by wine_prefix.sh create)
set -euo pipefail
zip=$1 objdump=$2
: "${WINEPREFIX:?}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
problems=()
unzip -q "$zip" -d "$dir"
root=$(find "$dir" -mindepth 1 -maxdepth 1 -type d)
system32=$WINEPREFIX/drive_c/windows/system32
lower() { tr '[:upper:]' '[:lower:]'; }
shipped=$(cd "$root" && find . -type f -iname '*.dll' -printf '%f\n' | lower | sort)
[ -n "$shipped" ] || problems+=("no DLL in the zip")

while IFS= read -r binary; do
    while IFS= read -r import; do
        name=$(echo "$import" | lower)
        grep -qx -- "$name" <<<"$shipped" && continue
        # API sets: names the loader maps onto Windows' own DLLs, never files of a program.
        [[ $name == api-ms-win-* || $name == ext-ms-* ]] && continue
        [ -n "$(find "$system32" -maxdepth 1 -iname "$name" -print -quit)" ] && continue
        problems+=("${binary#"$root"/} imports $import, which is neither in the zip nor Windows' own")
    done < <("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
done < <(find "$root" -type f \( -iname '*.exe' -o -iname '*.dll' \))

notices=$(tr -d '\r' <"$root/THIRD-PARTY-NOTICES.txt")
while IFS= read -r dll; do
    grep -qiF -- "$dll" <<<"$notices" || problems+=("THIRD-PARTY-NOTICES.txt does not name $dll")
done < <(cd "$root" && find . -type f -iname '*.dll' -printf '%f\n')
named=$(grep -o 'licenses\\[A-Za-z0-9._-]*\.txt' <<<"$notices" | sed 's/^licenses\\//' | sort -u)
present=$(cd "$root/licenses" && ls | sort)
[ "$named" = "$present" ] ||
    problems+=("the notices name the licences '$(echo $named)'; licenses\\ holds '$(echo $present)'")

if [ ${#problems[@]} -gt 0 ]; then
    printf 'FAILED: %s\n' "${problems[@]}"
    exit 1
fi
echo "shipped: passed ($(wc -l <<<"$shipped") DLLs, $(wc -l <<<"$present") licences)"
