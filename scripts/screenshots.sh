#!/usr/bin/env bash
# Regenerates the README's screenshots by driving the real program under a virtual X server: the main
# menu with a tooltip, the About window, the Closest Pair window with moving points and the yellow
# pair, and the Threads window during a race.
# Usage: scripts/screenshots.sh [--scale FACTOR] [--program PATH] [OUTPUT_DIR]
#   FACTOR      Qt's scale factor (QT_SCALE_FACTOR), 1 unless given; 2 shows the high-density look
#   PATH        the program to run, build/kalvex unless given (built first when missing)
#   OUTPUT_DIR  docs/screenshots unless given
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/button-layout.sh"
cd "$(dirname "$0")/.."

scale=1
program=build/kalvex
while (($#)); do
    case "$1" in
    --scale) scale="$2"; shift 2 ;;
    --program) program="$2"; shift 2 ;;
    -*) echo "screenshots.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
output="${1:-docs/screenshots}"
mkdir -p "$output"
if [[ "$program" == build/kalvex && ! -x "$program" ]]; then
    scripts/setup.sh --tests
    scripts/build.sh default
fi

readonly windowTimeoutSeconds=20
scratch="$(mktemp -d)"
xvfbPid=""
programPid=""
cleanUp() {
    if [[ -n "$programPid" ]] && kill -0 "$programPid" 2>/dev/null; then kill "$programPid" 2>/dev/null || true; fi
    if [[ -n "$xvfbPid" ]]; then kill "$xvfbPid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanUp EXIT

# not in a subshell, so that xvfbPid stays set for the clean-up
startVirtualDisplay 1280x1024 "$scratch" >"$scratch/name" || { echo "screenshots.sh: the virtual X server did not start" >&2; exit 1; }
export DISPLAY="$(cat "$scratch/name")"

# the visible window whose title is exactly $1
windowNamed() {
    timeout "$windowTimeoutSeconds" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}

# waits until no visible window has the title $1
waitClosed() {
    for _ in $(seq 1 "$((windowTimeoutSeconds * 10))"); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    echo "screenshots.sh: window $1 did not close" >&2
    exit 1
}

# clicks window $1 at logical position ($2, $3), that is at the position times the scale factor
clickAt() {
    xdotool mousemove --window "$1" "$(scaled "$2")" "$(scaled "$3")" click 1
}

# clicks the index'th menu button of window $1, or the row'th button of its left column
clickMenuButton() { clickAt "$1" $(menuButtonCentre "$2"); }
clickColumnButton() { clickAt "$1" $(columnButtonCentre "$2"); }

scaled() { awk -v value="$1" -v factor="$scale" 'BEGIN { printf "%d", value * factor }'; }

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$program" >"$scratch/program.log" 2>&1 &
programPid=$!
menu="$(windowNamed 'Kalvex 2\.0')"
[[ -n "$menu" ]] || { cat "$scratch/program.log" >&2; echo "screenshots.sh: no main menu" >&2; exit 1; }
sleep 0.5

echo "menu"
# the desktop behind the tooltip in the window's own face colour; tooltips show in the active window only
face="$(import -window "$menu" -crop 1x1+1+1 -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1)"
display -window root -size 8x8 "xc:$face" 2>/dev/null || true
xdotool windowfocus --sync "$menu"
xdotool mousemove --window "$menu" "$(scaled 5)" "$(scaled 5)"
sleep 0.3
read -r aboutX aboutY <<<"$(menuButtonCentre 2)"
xdotool mousemove --window "$menu" "$(scaled "$aboutX")" "$(scaled "$aboutY")"
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$menu")"
import -window root -crop "$(scaled 290)x$(scaled 80)+$X+$Y" +repage "$output/menu.png"

echo "about"
clickMenuButton "$menu" 2
about="$(windowNamed '\.\. Sobre o Kalvex')"
sleep 0.5
import -window "$about" "$output/about.png"
xdotool key Escape
waitClosed '\.\. Sobre o Kalvex'

echo "closest-pair"
clickMenuButton "$menu" 0
closestPair="$(windowNamed '\.\. Closest Pair')"
sleep 0.5
clickColumnButton "$closestPair" 4
clickColumnButton "$closestPair" 2
xdotool mousemove --window "$closestPair" "$(scaled 300)" "$(scaled 370)"
sleep 2
import -window "$closestPair" "$output/closest-pair.png"
clickColumnButton "$closestPair" 3
clickColumnButton "$closestPair" 0
waitClosed '\.\. Closest Pair'

echo "threads"
clickMenuButton "$menu" 1
threads="$(windowNamed '\.\. Threads')"
sleep 0.5
clickColumnButton "$threads" 2
clickColumnButton "$threads" 4
xdotool mousemove --window "$threads" "$(scaled 25)" "$(scaled 370)"
sleep 6
import -window "$threads" "$output/threads.png"
clickColumnButton "$threads" 5
clickColumnButton "$threads" 0
waitClosed '\.\. Threads'

clickMenuButton "$menu" 3
wait "$programPid"
programPid=""
echo "screenshots written to $output"
