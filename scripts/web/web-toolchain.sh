#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up what building Kalvex for the browser needs on Debian 12, from Debian's archive only:
# emscripten, and Qt for WebAssembly (Core, Gui, Widgets; static, threads) cross-built
# from Debian's own qt6-base source into a cache outside the work tree. Qt is built once per machine
# (about 15 minutes on two cores) and reused while its version and configure line stay the same; a
# half-done build goes on where it stopped.
# Prints the cache folder on its last line: qt/ (the Qt), gtest/ (GoogleTest) and emsdk/ (the layout
# Qt's tools expect).
# Usage: scripts/web/web-toolchain.sh   (KALVEX_WEB_CACHE chooses the cache's parent folder)
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/dev/setup.sh --web >&2
source scripts/lib/web-environment.sh
source scripts/lib/qt-source.sh
qtVersion="$(qtSourceVersion)"
qtOptions=(
    -xplatform wasm-emscripten -qt-host-path /usr -release -static -feature-thread
    -nomake examples -nomake tests
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
    -no-dbus -no-icu -no-feature-zstd "${qtUnusedFeatures[@]}"
)
# patches to Debian's source, each explained at its top: clipboard-permission-refusal.patch handles
# the refusal WebKit gives to Qt's clipboard permission queries, which would reach the console as
# two unhandled rejections; the patches' text is part of the cache key, so a changed patch is a new Qt
qtPatches=(scripts/web/qt-patches/*.patch)
key="$(printf '%s\n' "$qtVersion" "${qtOptions[*]}" "$(emcc --version | head -n 1)" "$(cat "${qtPatches[@]}")" |
    sha256sum | cut -c1-16)"
cacheRoot="${KALVEX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalvex-web}"
cache="$cacheRoot/qt-${qtVersion//[^A-Za-z0-9.+-]/_}-$key"
mkdir -p "$cache"
# what the site says of the Qt it carries
printf 'Debian qt6-base %s with %s, configured with:\n  configure %s\n' "$qtVersion" \
    "$(basename -a "${qtPatches[@]}" | paste -sd' ')" "${qtOptions[*]}" >"$cache/qt-build.txt"

# Qt's configure reads an emsdk layout: a .emscripten file naming the root and emcc inside it
emsdk="$cache/emsdk"
if [[ ! -x "$emsdk/upstream/emscripten/emcc" ]]; then
    mkdir -p "$emsdk/upstream/emscripten"
    for tool in emcc em++ emar emranlib emcmake emconfigure; do
        ln -sf "/usr/bin/$tool" "$emsdk/upstream/emscripten/$tool"
    done
    echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$emsdk/.emscripten"
fi
export EMSDK="$emsdk"

emscriptenToolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
if [[ ! -f "$cache/qt/.complete" ]]; then
    echo "Building Qt $qtVersion for WebAssembly into $cache/qt (about 15 minutes)" >&2
    QT_SOURCE_TREE="$(qtPatchedSource "$cache/source" "${qtPatches[@]/#/$PWD/}")" \
        qtCrossBuild "$cache" "$emscriptenToolchain" "${qtOptions[@]}"
    rm -rf "$cache/source"
    touch "$cache/qt/.complete"
fi

# GoogleTest for the test programs that need no display, which run under node; built with threads,
# as everything linked with the threaded Qt must be
if [[ ! -f "$cache/gtest/.complete" ]]; then
    echo "Building GoogleTest for WebAssembly into $cache/gtest" >&2
    googleTestCrossBuild "$cache" "$emscriptenToolchain" -DCMAKE_CXX_FLAGS=-pthread -DCMAKE_C_FLAGS=-pthread
fi
echo "$cache"
