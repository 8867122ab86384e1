#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kalvex for the browser into build-web/site/: our page, Qt's loader, the program's
# .js/.wasm/worker files, the icon, the documents and the licences; a folder of static files for any
# web host (scripts/web/serve-web.sh serves it here). Also the test programs that need no display,
# for node. Qt for WebAssembly comes from the cache that scripts/web/web-toolchain.sh fills, built
# there first when missing.
# Usage: scripts/web/web-build.sh   (prints the site's folder on its last line)
set -euo pipefail
cd "$(dirname "$0")/../.."
project="$PWD"
cache="$(scripts/web/web-toolchain.sh | tail -n 1)"
source scripts/lib/web-environment.sh
export EMSDK="$cache/emsdk"
build="$project/build-web"

# test programs run under node, whose own fetch the emscripten runtime would wrongly take for a file reader
if [[ ! -f "$build/build.ninja" ]]; then
    "$cache/qt/bin/qt-cmake" -S "$project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        "-DGTest_DIR=$cache/gtest/lib/cmake/GTest" -DKALVEX_BUILD_BENCHMARKS=OFF \
        "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" >&2
fi
cmake --build "$build" --parallel "$(nproc)" >&2
# the site as the install description lays it out (web/Site.cmake)
rm -rf "$build/site"
cmake --install "$build" --prefix "$build/site" >/dev/null
echo "$build/site"
