#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures (once) and builds one CMake preset incrementally. Usage: scripts/dev/build.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/../.."
preset="${1:-default}"
dir="build"
[[ "$preset" == "default" ]] || dir="build-$preset"
if [[ ! -f "$dir/build.ninja" ]]; then
    cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" -j "$(nproc)"
