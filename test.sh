#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12 machine, builds Kalvex 2.0 with its tests and runs every test: headless, and
# the real-desktop ones on virtual X servers of their own.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dev/setup.sh --tests
scripts/dev/build.sh default
scripts/dev/run-tests.sh default
