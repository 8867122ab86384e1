#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of Kalvex 2.0 and prints its path.
# Usage: scripts/release/package.sh             a fresh Release build (no tests, no benchmarks) in build-package/
#        scripts/release/package.sh BUILD_DIR   packs an existing build tree as it is, without building
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/dev/setup.sh --package >&2

if (($# == 0)); then
    build="build-package"
    # Debian's own build flags with every hardening option, as a Debian build of the package has them
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        -DKALVEX_BUILD_TESTS=OFF -DKALVEX_BUILD_BENCHMARKS=OFF >&2
    cmake --build "$build" -j "$(nproc)" >&2
else
    build="$1"
fi
build="$(cd "$build" && pwd)"
output="$build/deb"
rm -rf "$output"
mkdir -p "$output"
(cd "$output" && cpack --config "$build/CPackConfig.cmake" -B "$output") >&2
shopt -s nullglob
packages=("$output"/kalvex_*.deb)
((${#packages[@]} == 1)) || { echo "package.sh: no package was built" >&2; exit 1; }
echo "${packages[0]}"
