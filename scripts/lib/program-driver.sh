# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Library, sourced by the scripts that take pictures of the real program: reads their common
# options, starts the program on a virtual X server of its own and drives it with xdotool at logical
# positions; the windows' layout facts (resources/layout.env) come with it, through button-layout.sh.
# The sourcing script calls readDriverOptions "$@", then startDrivenProgram, and ends with
# quitDrivenProgram; the clean-up on exit stops the program and the X server.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/button-layout.sh"
cd "$(dirname "${BASH_SOURCE[0]}")/../.." || exit 1

driverName="$(basename "$0")"
readonly driverName
readonly windowTimeoutSeconds=20

# readDriverOptions DEFAULT_OUTPUT [--scale FACTOR] [--program PATH] [OUTPUT_DIR]: sets scale,
# program and output, and builds the program when the default one is missing
readDriverOptions() {
    output="$1"
    shift
    scale=1
    program=build/kalvex
    while (($#)); do
        case "$1" in
        --scale) scale="$2"; shift 2 ;;
        --program) program="$2"; shift 2 ;;
        -*) echo "$driverName: unknown option $1" >&2; exit 2 ;;
        *) output="$1"; shift ;;
        esac
    done
    mkdir -p "$output"
    if [[ "$program" == build/kalvex && ! -x "$program" ]]; then
        scripts/dev/setup.sh --tests
        scripts/dev/build.sh default
    fi
}

driverScratch="$(mktemp -d)"
xvfbPid=""
programPid=""
stopDrivenProgram() {
    if [[ -n "$programPid" ]] && kill -0 "$programPid" 2>/dev/null; then
        kill "$programPid" 2>/dev/null || true
        # a program held still by takeStill would keep the termination pending
        kill -CONT "$programPid" 2>/dev/null || true
    fi
    if [[ -n "$xvfbPid" ]]; then kill "$xvfbPid" 2>/dev/null || true; fi
    rm -rf "$driverScratch"
}
trap stopDrivenProgram EXIT

# starts the virtual display and the program on it, and waits for its main menu (sets menu)
startDrivenProgram() {
    # not in a subshell, so that xvfbPid stays set for the clean-up
    startVirtualDisplay 1280x1024 "$driverScratch" >"$driverScratch/name" \
        || { echo "$driverName: the virtual X server did not start" >&2; exit 1; }
    DISPLAY="$(cat "$driverScratch/name")"
    export DISPLAY
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$program" >"$driverScratch/program.log" 2>&1 &
    programPid=$!
    menu="$(windowNamed "$MENU_TITLE")"
    [[ -n "$menu" ]] || { cat "$driverScratch/program.log" >&2; echo "$driverName: no main menu" >&2; exit 1; }
    sleep 0.5
}

# ends the program with the main menu's Sair button
quitDrivenProgram() {
    clickMenuButton "$menu" 3
    wait "$programPid"
    programPid=""
}

# the visible window whose title is exactly $1
windowNamed() {
    timeout "$windowTimeoutSeconds" xdotool search --sync --onlyvisible --name "$(titlePattern "$1")" 2>/dev/null |
        head -1
}

# the whole title $1 as a pattern for xdotool's search, its pattern characters taken literally
titlePattern() {
    printf '^%s$' "$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$1")"
}

# waits until no visible window has the title $1
waitClosed() {
    for _ in $(seq 1 "$((windowTimeoutSeconds * 10))"); do
        xdotool search --onlyvisible --name "$(titlePattern "$1")" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    echo "$driverName: window $1 did not close" >&2
    exit 1
}

# clicks window $1 at logical position ($2, $3), that is at the position times the scale factor
clickAt() {
    xdotool mousemove --window "$1" "$(scaled "$2")" "$(scaled "$3")" click 1
}

scaled() { awk -v value="$1" -v factor="$scale" 'BEGIN { printf "%d", value * factor }'; }

# clicks the index'th menu button of window $1, or the row'th button of its left column
clickMenuButton() { clickAt "$1" $(menuButtonCentre "$2"); }
clickColumnButton() { clickAt "$1" $(columnButtonCentre "$2"); }
