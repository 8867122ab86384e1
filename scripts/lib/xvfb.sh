# SPDX-License-Identifier: MIT
# Library, sourced by scripts that need a virtual X server of their own.
# startVirtualDisplay WIDTHxHEIGHT DIR: starts Xvfb on a free display, sets xvfbPid and prints
# the display name (":N"); DIR is a scratch folder for the display number.
startVirtualDisplay() {
    local size="$1" scratchDir="$2"
    Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5>"$scratchDir/display" 2>/dev/null &
    xvfbPid=$!
    for _ in $(seq 1 100); do
        [[ -s "$scratchDir/display" ]] && break
        sleep 0.1
    done
    [[ -s "$scratchDir/display" ]] || return 1
    echo ":$(head -1 "$scratchDir/display")"
}
