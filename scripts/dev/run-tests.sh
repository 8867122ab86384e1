#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every test of a built preset. Usage: scripts/dev/run-tests.sh [preset]
# The real-desktop tests (label desktop) race a window manager on a busy machine now and then: one
# that fails runs once more, while a real fault (a crash, a wrong pixel) fails both times. Every
# other test runs once, since a second run could hide a real race.
set -uo pipefail
cd "$(dirname "$0")/../.."
preset="${1:-default}"
status=0
ctest --preset "$preset" -j "$(nproc)" --label-exclude '^desktop$' || status=1
ctest --preset "$preset" -j "$(nproc)" --label-regex '^desktop$' --repeat until-pass:2 || status=1
exit "$status"
