#!/usr/bin/env bash
# Installs a build into a scratch root and packs it as a Debian package, then checks both: every
# file in its place and nothing else, the desktop entry and the AppStream metadata valid, the
# icons of the right kind, the package's contents and library dependencies, and lintian clean.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
id=org.quorvane.Quorvane
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check_package: $*" >&2
    exit 1
}

expected="usr/bin/quorvane
usr/share/applications/$id.desktop
usr/share/doc/quorvane/changelog.gz
usr/share/doc/quorvane/copyright
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/quorvane.1
usr/share/metainfo/$id.metainfo.xml"

echo "== cmake --install"
root=$work/root
cmake --install "$build" --prefix "$root/usr" >/dev/null
installed=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
diff <(echo "$expected") <(echo "$installed") || fail "installed files differ from the list (< expected, > installed)"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "AppStream metadata"
file -b "$root/usr/share/icons/hicolor/32x32/apps/$id.png" | grep -q "PNG image data, 32 x 32" ||
    fail "the 32x32 icon is no 32 x 32 PNG"
file -b "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" | grep -q "SVG" ||
    fail "the scalable icon is no SVG"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "the entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metadata launches another entry"

echo "== cpack -G DEB"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null
deb=$(echo "$work"/package/*.deb)
[ -f "$deb" ] || fail "no package made"
echo "$(basename "$deb"):"
packed=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
echo "$packed" | sed 's/^/  /'
diff <(echo "$expected" | sed 's|^\(usr/share/man/.*\)$|\1.gz|') <(echo "$packed") ||
    fail "packed files differ from the list (< expected, > packed)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
    [[ ", $depends," == *", $library "* ]] || fail "no dependency on $library"
done

echo "== lintian"
lintian --fail-on error,warning --display-level ">=info" "$deb" || fail "lintian"
echo "package checks passed"
