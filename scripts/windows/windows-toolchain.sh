#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up what building and testing Kalvex for 64-bit Windows need on Debian 12, from Debian's archive
# only: mingw-w64, Wine, NSIS, and Qt and GoogleTest cross-built from Debian's own sources into a
# cache outside the work tree. Qt is built once per machine (about 15 minutes on two cores) and reused
# while its version, configure line and toolchain file stay the same.
# Prints the cache folder that holds qt/ and gtest/ on its last line.
# Usage: scripts/windows/windows-toolchain.sh   (KALVEX_WINDOWS_CACHE chooses the cache's parent folder)
set -euo pipefail
cd "$(dirname "$0")/../.."
project="$PWD"
toolchain="$project/packaging/windows/mingw-w64-x86_64.cmake"

scripts/dev/setup.sh --windows >&2

# Qt's host tools (moc, rcc, uic) must be the very version the Windows Qt is built from
source scripts/lib/qt-source.sh
qtVersion="$(qtSourceVersion)"
# text is drawn by GDI, Qt's default engine on Windows, so neither DirectWrite, Direct2D nor FreeType
# is built
qtOptions=(
    -xplatform win32-g++ -qt-host-path /usr -release -shared -nomake examples -nomake tests
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -no-freetype -qt-doubleconversion
    -no-opengl -no-dbus -no-icu -no-feature-direct2d -no-feature-directwrite "${qtUnusedFeatures[@]}"
)
key="$(printf '%s\n' "$qtVersion" "${qtOptions[*]}" | cat - "$toolchain" | sha256sum | cut -c1-16)"
cacheRoot="${KALVEX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalvex-windows}"
cache="$cacheRoot/qt-${qtVersion//[^A-Za-z0-9.+-]/_}-$key"
mkdir -p "$cache"
# what the Windows release says of the Qt it carries
printf 'Debian qt6-base %s, configured with:\n  configure %s\n' "$qtVersion" "${qtOptions[*]}" >"$cache/qt-build.txt"

if [[ ! -f "$cache/qt/.complete" ]]; then
    echo "Building Qt $qtVersion for Windows into $cache/qt (about 15 minutes)" >&2
    qtCrossBuild "$cache" "$toolchain" "${qtOptions[@]}"
    find "$cache/qt" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    touch "$cache/qt/.complete"
fi

if [[ ! -f "$cache/gtest/.complete" ]]; then
    echo "Building GoogleTest for Windows into $cache/gtest" >&2
    googleTestCrossBuild "$cache" "$toolchain"
fi
echo "$cache"
