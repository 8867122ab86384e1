#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12 machine, builds Kalvex 2.0 with its tests and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --tests
scripts/build.sh default
ctest --preset default -j "$(nproc)"
