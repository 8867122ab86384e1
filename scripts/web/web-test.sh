#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests the browser build: builds the site (scripts/web/web-build.sh) and runs the test programs that need
# no display under node; then drives the site as a person uses it in Debian's headless Chromium with
# real input (tests/web/site_test.py), comparing its drawing with the Linux build's, built first;
# then a phone's screen upright and sideways (tests/web/phone_test.py), the site with its server
# stopped and where it cannot start (tests/web/offline_test.py), and the same site in Firefox and
# WebKit (tests/web/engines_smoke.py); last a seeded random user (tests/web/random_user.py;
# KALVEX_WEB_SEED and KALVEX_WEB_ACTIONS set its seed, by default the clock, and its length, by
# default 300 actions).
# Usage: scripts/web/web-test.sh [--screenshots DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
site="$(scripts/web/web-build.sh | tail -n 1)"
ctest --test-dir build-web --output-on-failure
scripts/dev/build.sh default >/dev/null
tests/web/site_test.py --site "$site" --linux-program build/kalvex "$@"
tests/web/phone_test.py --site "$site"
tests/web/offline_test.py --site "$site"
tests/web/engines_smoke.py --site "$site"
seed="${KALVEX_WEB_SEED:-$(date +%s)}"
echo "== browser: random user, seed $seed =="
tests/web/random_user.py --site "$site" --seed "$seed" --actions "${KALVEX_WEB_ACTIONS:-300}"
