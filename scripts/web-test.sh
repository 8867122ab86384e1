#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests the browser build as a person uses it: builds the site (scripts/web-build.sh), then drives it
# in Debian's headless Chromium with real input (tests/web/site_test.py, against the Linux build's
# pixels, which it builds first), then a seeded random user in the page.
# Usage: scripts/web-test.sh [--screenshots DIR]   (KALVEX_WEB_SEED and KALVEX_WEB_ACTIONS set the
# random user's seed and length)
set -euo pipefail
cd "$(dirname "$0")/.."
site="$(scripts/web-build.sh | tail -n 1)"
scripts/build.sh default >/dev/null
tests/web/site_test.py --site "$site" --linux-program build/kalvex "$@"
seed="${KALVEX_WEB_SEED:-$(date +%s)}"
actions="${KALVEX_WEB_ACTIONS:-300}"
echo "== browser: random user, $actions actions, seed $seed =="
tests/web/random_user.py --site "$site" --seed "$seed" --actions "$actions"
