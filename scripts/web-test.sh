#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests the browser build: builds the site (scripts/web-build.sh) and runs the test programs that need
# no display under node; then drives the site as a person uses it in Debian's headless Chromium with
# real input (tests/web/site_test.py), comparing its drawing with the Linux build's, built first.
# Usage: scripts/web-test.sh [--screenshots DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
site="$(scripts/web-build.sh | tail -n 1)"
ctest --test-dir build-web --output-on-failure
scripts/build.sh default >/dev/null
tests/web/site_test.py --site "$site" --linux-program build/kalvex "$@"
