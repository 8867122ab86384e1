#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the strips of the worked race onto the program's own pictures of it: the left area of three
# race pictures, doubled, with the dividing line of the strip being scanned, the band of the best
# distance δ on each side of it, the points the scan takes into the strip ringed, the points of other
# chains (not being scanned) dimmed, and δ and the line's x written in. The line, the band and the points come from the race replayed by
# kalvex_growth, which must agree with the program's picture of the moment.
# Usage: scripts/docs/strip-figures.sh [--growth PATH] [DIR]
#   PATH  kalvex_growth, build/kalvex_growth unless given
#   DIR   where the race pictures are and the figures go, docs/guide unless given
set -euo pipefail
cd "$(dirname "$0")/../.."
growth=build/kalvex_growth
while (($#)); do
    case "$1" in
    --growth) growth="$2"; shift 2 ;;
    -*) echo "strip-figures.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
dir="${1:-docs/guide}"
[[ -x "$growth" ]] || cmake --build build --target kalvex_growth >&2

# figure, race picture and its moment in seconds after Start (as scripts/docs/guide-screenshots.sh takes it)
readonly figures=(
    "strip-1:race-2-second-pass:20.5"
    "strip-2:race-3-strips:48.5"
    "strip-3:race-4-exhaustive-done:66.5"
)
readonly slider=1000 zoom=2
# the left area in the window's picture: left, top, width, height
source resources/layout.env
readonly areaX=$THREADS_LEFT_AREA_X areaY=$THREADS_AREA_Y areaWidth=$THREADS_AREA_WIDTH areaHeight=$THREADS_AREA_HEIGHT
readonly font=DejaVu-Sans-Bold labelWidth=120

mapfile -t points < <(grep -v '^#' docs/guide/worked-race-points.txt)
moments="$(printf '%s\n' "${figures[@]}" | cut -d: -f3 | paste -sd,)"
replay="$("$growth" --race "$slider" --at "$moments" "${points[@]}")"

# the pixel centre, in the doubled picture, of area coordinate $1
at() { echo $(($1 * zoom + zoom / 2)); }

for figure in "${figures[@]}"; do
    IFS=: read -r name picture seconds <<<"$figure"
    # the best distance on the left side at the moment, and the strip scan under way then
    best="$(awk -F, -v s="$seconds" '$1 == s && $2 == "cp" { print $7 }' <<<"$replay")"
    scan="$(awk -F, -v s="$seconds" 'NF == 10 && $1 ~ /^[0-9]+$/ && $6 != "" && $6 <= s && s <= $7' <<<"$replay")"
    [[ -n "$best" && "$best" != none && -n "$scan" ]] \
        || { echo "strip-figures.sh: no strip is being scanned at $seconds s" >&2; exit 1; }
    IFS=, read -r _ _ middle _ _ _ _ stripPoints _ chain <<<"$scan"
    delta="$(printf '%.0f' "$best")"
    lineX="$(at "$middle")"
    bandLeft="$(awk -v m="$middle" -v d="$best" -v z="$zoom" 'BEGIN { v = (m - d) * z; print (v < 0 ? 0 : int(v)) }')"
    bandRight="$(awk -v m="$middle" -v d="$best" -v z="$zoom" -v w="$areaWidth" \
        'BEGIN { v = (m + d) * z; print (v > w * z ? w * z : int(v)) }')"
    bottom=$((areaHeight * zoom))

    draw=(-fill 'rgba(90,170,255,0.30)' -stroke none -draw "rectangle $bandLeft,0 $bandRight,$bottom")
    draw+=(-fill none -stroke 'rgb(90,170,255)' -strokewidth 2
        -draw "line $bandLeft,0 $bandLeft,$bottom" -draw "line $bandRight,0 $bandRight,$bottom")
    draw+=(-stroke white -strokewidth 3 -draw "stroke-dasharray 12 8 line $lineX,0 $lineX,$bottom")
    # points outside the chain being scanned: their marks darkened, as the scan does not see them
    for point in "${points[@]}"; do
        [[ " $chain " == *" ${point/,/:} "* ]] && continue
        x="${point%,*}" y="${point#*,}"
        draw+=(-stroke none -fill 'rgba(0,0,0,0.7)'
            -draw "rectangle $(((x - 3) * zoom)),$(((y - 3) * zoom)) $(((x + 3) * zoom - 1)),$(((y + 3) * zoom - 1))")
    done
    for point in $stripPoints; do
        x="$(at "${point%:*}")" y="$(at "${point#*:}")"
        draw+=(-stroke white -strokewidth 2 -fill none -draw "circle $x,$y $((x + 13)),$y")
    done
    # δ written beside the line at its top and the line's x at its foot, on the side with room
    textX=$((lineX + 8))
    ((lineX + labelWidth < areaWidth * zoom)) || textX=$((lineX - 8 - labelWidth))
    draw+=(-stroke none -fill white -font "$font" -pointsize 26
        -draw "text $textX,34 'δ = $delta'" -pointsize 20 -draw "text $textX,$((bottom - 12)) 'x = $middle'")
    convert "$dir/$picture.png" -crop "${areaWidth}x${areaHeight}+$areaX+$areaY" +repage \
        -filter point -resize "$((zoom * 100))%" "${draw[@]}" -strip "$dir/$name.png"
    echo "$name: line x = $middle, δ = $best, strip points $stripPoints"
done
