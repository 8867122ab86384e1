#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates the teacher's guide's pictures of a worked race: eight points clicked at fixed places
# into both areas of the Threads window, the slider dragged to its slowest setting, and the window
# taken at chosen moments of the race.
# Then draws the strips onto three of them (scripts/docs/strip-figures.sh) and the point-set handout.
# Usage: scripts/docs/guide-screenshots.sh [--scale FACTOR] [--program PATH] [OUTPUT_DIR]
#   FACTOR      Qt's scale factor (QT_SCALE_FACTOR), 1 unless given
#   PATH        the program to run, build/kalvex unless given (built first when missing)
#   OUTPUT_DIR  docs/guide unless given
#
# Timing. At the slider's 1000 every exhaustive step and every strip probe pauses one second and
# every merge step a tenth of one: with these points the exhaustive side draws and moves its bar at
# whole seconds after Start, the divide-and-conquer side at whole seconds plus the tenths of its merge
# steps so far, and the clock turns at whole seconds. Each moment below lies half a second from the
# exhaustive side and the clock and over a second from the other side, so the picture stands still
# around it even when a busy machine makes every pause a few milliseconds late; and the program is
# held still while it is taken.
set -euo pipefail
source "$(dirname "$0")/../lib/program-driver.sh"
readDriverOptions docs/guide "$@"

# the race's points, in clicking order; the list holds them in reverse
mapfile -t points < <(grep -v '^#' docs/guide/worked-race-points.txt)
readonly points
# each area's top-left pixel in the window (the layout facts come with the driver)
readonly leftAreaX=$THREADS_LEFT_AREA_X rightAreaX=$THREADS_RIGHT_AREA_X areaY=$THREADS_AREA_Y
# moments after the Start click, in seconds, and the picture taken at each
readonly moments=(
    4.5:race-1-first-pass
    20.5:race-2-second-pass
    48.5:race-3-strips
    66.5:race-4-exhaustive-done
    76.5:race-5-both-done
)

# takes window $1 into the PNG file $2 while the program is held still, so that the picture is the
# window at the moment of the call; xwd grabs within milliseconds, and the program goes on before
# the slower conversion
takeStill() {
    local grabbed=0
    kill -STOP "$programPid"
    xwd -silent -id "$1" -out "$driverScratch/still.xwd" || grabbed=$?
    kill -CONT "$programPid"
    ((grabbed == 0)) || return "$grabbed"
    convert "xwd:$driverScratch/still.xwd" -strip "$2"
}

startDrivenProgram
clickMenuButton "$menu" 1
threads="$(windowNamed "$THREADS_TITLE")"
sleep 0.5

for point in "${points[@]}"; do
    clickAt "$threads" $((leftAreaX + ${point%,*})) $((areaY + ${point#*,}))
    clickAt "$threads" $((rightAreaX + ${point%,*})) $((areaY + ${point#*,}))
done

# drag the slider's thumb from its opening place past the right end: a pause of 1000 ms
xdotool mousemove --window "$threads" "$(scaled 11)" "$(scaled 306)" mousedown 1 \
    mousemove --window "$threads" "$(scaled 80)" "$(scaled 306)" mouseup 1
xdotool mousemove 1 1
sleep 0.5
echo "race-0-points"
takeStill "$threads" "$output/race-0-points.png"

read -r startX startY <<<"$(columnButtonCentre 4)"
xdotool mousemove --window "$threads" "$(scaled "$startX")" "$(scaled "$startY")"
sleep 0.3
raceStart="$(date +%s%N)"
xdotool click 1
xdotool mousemove 1 1
for moment in "${moments[@]}"; do
    seconds="${moment%%:*}" name="${moment#*:}"
    wait="$(awk -v start="$raceStart" -v now="$(date +%s%N)" -v at="$seconds" \
        'BEGIN { printf "%.3f", at - (now - start) / 1e9 }')"
    echo "$name at ${seconds}s"
    [[ "$wait" != -* ]] || { echo "$driverName: $name came ${wait#-} s too late" >&2; exit 1; }
    sleep "$wait"
    takeStill "$threads" "$output/$name.png"
done

clickColumnButton "$threads" 5
clickColumnButton "$threads" 0
waitClosed "$THREADS_TITLE"
quitDrivenProgram
scripts/docs/strip-figures.sh --growth "$(dirname "$program")/kalvex_growth" "$output"
scripts/lesson/point-handout.py docs/guide/worked-race-points.txt "$output/worked-race-handout.svg"
rsvg-convert --zoom 2.5 --output "$output/worked-race-handout.png" "$output/worked-race-handout.svg"
echo "guide pictures written to $output"
