#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Kalvex 2.0 and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh default
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "kalvex: no graphical display found (set DISPLAY or WAYLAND_DISPLAY, or run it under xvfb-run)" >&2
    exit 1
fi
exec build/kalvex "$@"
