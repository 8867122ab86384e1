#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a built tree into a scratch root with prefix /usr and checks what lands there: the program,
# the desktop entry and AppStream metadata that name each other, the icon at every theme size, the
# manual page, compressed and free of formatter warnings, and the guide with every picture its pages
# link to.
# Usage: packaging_install_test.sh BUILD_DIR APPLICATION_ID
set -euo pipefail
build="$1"
id="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

read -ra icon_sizes <"$(dirname "$0")/../resources/icons/kalvex.sizes"
expected=(
    usr/bin/kalvex
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/man/man1/kalvex.1.gz
)
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
# the teacher's guide, the growth page and their pictures, laid out as in docs/
while IFS= read -r document; do
    expected+=("usr/share/doc/kalvex/$document")
done < <(cd "$(dirname "$0")/../docs" && printf '%s\n' guide.md guide.pt_BR.md growth.md growth.pt_BR.md growth.csv growth.svg growth.png \
    growth.pt_BR.svg growth.pt_BR.png \
    guide/*.png guide/*.svg guide/worked-race-points.txt screenshots/closest-pair.png)
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) \
    || fail "installed files differ from the expected list (< expected, > installed)"

[[ -x "$root/usr/bin/kalvex" ]] || fail "the program is not executable"
# the program names itself to the desktop (the Wayland app id) by the same id, a UTF-16 literal
strings -e l "$root/usr/bin/kalvex" | grep -qx "$id" || fail "the program does not set its desktop file name $id"
for size in "${icon_sizes[@]}"; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f "$icon" ]] || continue
    actual="$(identify -format '%wx%h' "$icon")"
    [[ "$actual" == "${size}x${size}" ]] || fail "icon in ${size}x${size} is $actual"
done

desktop="$root/usr/share/applications/$id.desktop"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "installed desktop entry is not valid"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry does not name the icon $id"
grep -qx "Exec=kalvex" "$desktop" || fail "desktop entry does not start the installed program"
grep -qx "Name=Kalvex 2.0" "$desktop" || fail "desktop entry's name is not Kalvex 2.0"
grep -q "<id>$id</id>" "$metainfo" || fail "metadata id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "metadata does not launch $id.desktop"
appstreamcli validate --no-net --strict --pedantic "$metainfo" >/dev/null || fail "installed metadata is not valid"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metadata does not name the MIT licence"

manual="$root/usr/share/man/man1/kalvex.1.gz"
gzip -t "$manual" || fail "the manual page is not a valid gzip file"
manualWarnings="$(zcat "$manual" | groff -man -ww -z 2>&1)"
[[ -z "$manualWarnings" ]] || fail "the manual page has formatter warnings: $manualWarnings"
MANWIDTH=80 man -l "$manual" 2>/dev/null | grep -q '^EXIT STATUS' || fail "the manual page does not render"

# every picture and page the installed guide and growth page link to is installed beside them
docs="$root/usr/share/doc/kalvex"
for page in guide.md guide.pt_BR.md growth.md growth.pt_BR.md; do
    [[ -f "$docs/$page" ]] || continue
    while IFS= read -r target; do
        [[ -e "$docs/$target" ]] || fail "$page links to $target, which is not installed"
    done < <(grep -o '](\([^)#]*\))' "$docs/$page" | sed 's/^](\(.*\))$/\1/' | grep -v '^https\?:' | sort -u)
done
# no placeholder address where a reader or a software centre would follow it
for shown in "$metainfo" "$manual"; do
    ! zcat -f "$shown" | grep -qi 'example\.\(org\|com\)' || fail "$(basename "$shown") carries a placeholder address"
done

if ((failures)); then
    echo "packaging install: $failures check(s) failed" >&2
    exit 1
fi
echo "packaging install: every file in place under $(printf '%s' /usr)"
