#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program as a screen reader reads it: on a virtual X server with a session bus of its own,
# whose accessibility bus starts on demand as on a desktop, pyatspi reads names and descriptions
# while xdotool clicks buttons and drawing areas.
# Usage: tests/accessibility_atspi_test.sh PROGRAM
set -euo pipefail
program="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../scripts/lib/xvfb.sh"

scratch="$(mktemp -d)"
cleanup() {
    if [[ -n "${xvfbPid:-}" ]]; then kill "$xvfbPid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# not in a subshell, so that xvfbPid stays set for the clean-up
startVirtualDisplay 1024x768 "$scratch" >"$scratch/name" || { echo "FAIL: the virtual X server did not start" >&2; exit 1; }
export DISPLAY="$(cat "$scratch/name")"
# the accessibility bus puts its socket here: one per test, so that parallel runs never meet
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

dbus-run-session -- /usr/bin/python3 "$here/accessibility_atspi_reader.py" "$program"
