#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows release of Kalvex on Debian 12: kalvex.exe and its test programs cross-built
# with mingw-w64 against Qt for Windows (scripts/windows/windows-toolchain.sh sets both up), then
#   build-windows/Kalvex-<version>-windows-x64.zip        the portable folder: unzip and run
#   build-windows/Kalvex-<version>-setup-x64.exe          the 64-bit installer
# Fails when a shipped file imports a library that is neither shipped nor part of Windows.
# Usage: scripts/windows/windows-build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
project="$PWD"
cache="$(scripts/windows/windows-toolchain.sh | tail -n 1)"
build="$project/build-windows"

# the test programs run through Wine: the Qt and runtime libraries are found through WINEPATH
if [[ ! -f "$build/build.ninja" ]]; then
    "$cache/qt/bin/qt-cmake" -S "$project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        "-DQT_CHAINLOAD_TOOLCHAIN_FILE=$project/packaging/windows/mingw-w64-x86_64.cmake" \
        "-DGTest_DIR=$cache/gtest/lib/cmake/GTest" -DKALVEX_BUILD_BENCHMARKS=OFF \
        -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DKALVEX_TEST_TIMEOUT_FACTOR=3 >/dev/null
fi
cmake --build "$build" -j "$(nproc)"

version="$(sed -n 's/^project(kalvex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="Kalvex-$version"
stage="$build/stage/$name"
rm -rf "$build/stage"
# the folder as the install description lays it out (packaging/windows/Windows.cmake), stripped
cmake --install "$build" --prefix "$stage" >/dev/null
x86_64-w64-mingw32-strip "$stage/kalvex.exe"
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.dll "$stage"/*/*.dll

scripts/windows/windows-imports-check.sh "$stage"

rm -f "$build/$name-windows-x64.zip"
(cd "$build/stage" && zip -q -r -9 "$build/$name-windows-x64.zip" "$name")

# the uninstaller removes exactly what was installed: files first, then folders deepest first
fileList="$build/stage/uninstall-list.nsh"
(cd "$stage" &&
    find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|' &&
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|') >"$fileList"
makensis -V2 "-DSTAGE=$stage" "-DOUTFILE=$build/$name-setup-x64.exe" "-DVERSION=$version" \
    "-DFILELIST=$fileList" "$project/packaging/windows/installer.nsi"
echo "$build/$name-windows-x64.zip"
echo "$build/$name-setup-x64.exe"
