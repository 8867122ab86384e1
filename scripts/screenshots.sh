#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates the README's screenshots by driving the real program under a virtual X server: the main
# menu with a tooltip, the About window, the Closest Pair window with moving points and the yellow
# pair, and the Threads window during a race.
# Usage: scripts/screenshots.sh [--scale FACTOR] [--program PATH] [OUTPUT_DIR]
#   FACTOR      Qt's scale factor (QT_SCALE_FACTOR), 1 unless given; 2 shows the high-density look
#   PATH        the program to run, build/kalvex unless given (built first when missing)
#   OUTPUT_DIR  docs/screenshots unless given
set -euo pipefail
source "$(dirname "$0")/program-driver.sh"
readDriverOptions docs/screenshots "$@"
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

quitDrivenProgram
echo "screenshots written to $output"
