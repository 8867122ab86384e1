#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a built tree with CPack and checks its control fields and contents:
# prefix /usr, the library dependencies dpkg-shlibdeps found, the fonts, a stripped program, a
# changelog that agrees with the control fields, and no lintian error or warning.
# Usage: packaging_deb_test.sh BUILD_DIR APPLICATION_ID
set -euo pipefail
build="$(cd "$1" && pwd)"
id="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1) \
    || { cat "$work/cpack.log" >&2; echo "FAIL: cpack could not build the package" >&2; exit 1; }
shopt -s nullglob
packages=("$work"/kalvex_*.deb)
((${#packages[@]} == 1)) || { echo "FAIL: expected one kalvex_*.deb, found ${#packages[@]}" >&2; exit 1; }
package="${packages[0]}"

[[ "$(dpkg-deb -f "$package" Package)" == kalvex ]] || fail "package name is not kalvex"
[[ "$(dpkg-deb -f "$package" Architecture)" == "$(dpkg --print-architecture)" ]] || fail "wrong architecture"
depends="$(dpkg-deb -f "$package" Depends)"
dependency_names="$(tr ',' '\n' <<<"$depends" | awk '{print $1}')"
for dependency in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
    fonts-liberation fonts-dejavu-core fonts-comic-neue; do
    grep -qxF "$dependency" <<<"$dependency_names" || fail "Depends lacks $dependency: $depends"
done

contents="$(dpkg-deb -c "$package" | awk '{print $6}')"
for path in ./usr/bin/kalvex "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/icons/hicolor/256x256/apps/$id.png" \
    ./usr/share/man/man1/kalvex.1.gz ./usr/share/doc/kalvex/copyright ./usr/share/doc/kalvex/changelog.Debian.gz \
    ./usr/share/doc/kalvex/guide.md ./usr/share/doc/kalvex/guide.pt_BR.md ./usr/share/doc/kalvex/growth.md \
    ./usr/share/doc/kalvex/growth.pt_BR.md \
    ./usr/share/doc/kalvex/guide/strip-1.png; do
    grep -qx -- "$path" <<<"$contents" || fail "package lacks $path"
done
outside="$(grep -v -e '^\./$' -e '^\./usr/' <<<"$contents" || true)"
[[ -z "$outside" ]] || fail "package installs outside /usr: $outside"

dpkg-deb -x "$package" "$work/root"
file "$work/root/usr/bin/kalvex" | grep -q ', stripped' || fail "the program in the package is not stripped"

changelog="$work/root/usr/share/doc/kalvex/changelog.Debian.gz"
if [[ -f "$changelog" ]]; then
    zcat "$changelog" >"$work/changelog"
    for field in Version Maintainer; do
        [[ "$(dpkg-parsechangelog -l "$work/changelog" -S "$field")" == "$(dpkg-deb -f "$package" "$field")" ]] \
            || fail "the changelog's $field differs from the package's"
    done
fi

lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian"; }

if ((failures)); then
    echo "packaging deb: $failures check(s) failed" >&2
    exit 1
fi
echo "packaging deb: $(basename "$package") ($(du -k "$package" | cut -f1) KiB), Depends: $depends"
