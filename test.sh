#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12 machine, builds Kalvex 2.0 with its tests and runs every test: headless, and
# the real-desktop ones on virtual X servers of their own.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --tests
scripts/build.sh default
# a test that fails is run once more: the real-desktop tests race a window manager on a busy machine
# now and then, while a real fault (a crash, a wrong pixel) fails both times
ctest --preset default -j "$(nproc)" --repeat until-pass:2
