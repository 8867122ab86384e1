#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates the README's screenshots by driving the real program under a virtual X server: the main
# menu with a tooltip, the About window, the Closest Pair window with twenty points and the yellow
# pair, and the Threads window during a race.
# Usage: scripts/docs/screenshots.sh [--scale FACTOR] [--program PATH] [OUTPUT_DIR]
#   FACTOR      Qt's scale factor (QT_SCALE_FACTOR), 1 unless given; 2 shows the high-density look
#   PATH        the program to run, build/kalvex unless given (built first when missing)
#   OUTPUT_DIR  docs/screenshots unless given
set -euo pipefail
source "$(dirname "$0")/../lib/program-driver.sh"
readDriverOptions docs/screenshots "$@"
readonly closestPairPoints=(
    "55,45" "165,60" "250,40" "370,55" "465,35"
    "70,150" "150,135" "255,225" "345,140" "470,160"
    "45,250" "160,240" "280,240" "380,255" "480,245"
    "65,330" "170,345" "260,320" "360,335" "455,325"
)
startDrivenProgram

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
about="$(windowNamed "$ABOUT_TITLE")"
sleep 0.5
import -window "$about" "$output/about.png"
xdotool key Escape
waitClosed "$ABOUT_TITLE"

echo "closest-pair"
clickMenuButton "$menu" 0
closestPair="$(windowNamed "$CLOSEST_PAIR_TITLE")"
sleep 0.5
# twenty points clicked at fixed places, so that the picture is the same every time: the nearest
# two lie 29 pixels apart and every other pair at least 75, so the yellow line stands out
for point in "${closestPairPoints[@]}"; do
    clickAt "$closestPair" $((CLOSEST_PAIR_AREA_X + ${point%,*})) "${point#*,}"
done
xdotool mousemove --window "$closestPair" "$(scaled 300)" "$(scaled 370)"
sleep 1
import -window "$closestPair" "$output/closest-pair.png"
clickColumnButton "$closestPair" 0
waitClosed "$CLOSEST_PAIR_TITLE"

echo "threads"
clickMenuButton "$menu" 1
threads="$(windowNamed "$THREADS_TITLE")"
sleep 0.5
clickColumnButton "$threads" 2
clickColumnButton "$threads" 4
xdotool mousemove --window "$threads" "$(scaled 25)" "$(scaled 370)"
sleep 6
import -window "$threads" "$output/threads.png"
clickColumnButton "$threads" 5
clickColumnButton "$threads" 0
waitClosed "$THREADS_TITLE"

quitDrivenProgram
echo "screenshots written to $output"
