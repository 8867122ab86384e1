#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12 machine, builds Kalvex 2.0 and starts it. Without a display the program
# itself says so in one line and ends with status 1.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dev/setup.sh
scripts/dev/build.sh default
exec build/kalvex "$@"
