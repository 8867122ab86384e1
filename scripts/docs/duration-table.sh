#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the teacher's guide's table of race durations in Markdown: for the worked race's points and
# for 20 to 100 random points, and for five slider positions, how long each side of the race takes,
# as kalvex_growth replays it from the pause rules (exhaustive side / divide-and-conquer side; for
# random points the 5th to the 95th percentile of 2,000 seeded sets, what nine classes in ten meet).
# Usage: scripts/docs/duration-table.sh [--growth PATH] [en|pt_BR]
#   PATH   kalvex_growth, build/kalvex_growth unless given
#   en     the English guide's header and number format (the default); pt_BR the Portuguese one's
set -euo pipefail
cd "$(dirname "$0")/../.."
growth=build/kalvex_growth
if [[ "${1:-}" == --growth ]]; then
    growth="$2"
    shift 2
fi
language="${1:-en}"
case "$language" in
en) pointsHeader="Points" workedRace="8, the worked race" decimal="." ;;
pt_BR) pointsHeader="Pontos" workedRace="8, a corrida do exemplo" decimal="," ;;
*) echo "duration-table.sh: unknown language $language" >&2; exit 2 ;;
esac
[[ -x "$growth" ]] || cmake --build build --target kalvex_growth >&2

durations="$("$growth" --durations)"
mapfile -t sliders < <(tail -n +2 <<<"$durations" | cut -d, -f2 | sort -n | uniq)
mapfile -t points < <(grep -v '^#' docs/guide/worked-race-points.txt)

# seconds in the unit that suits the larger of a range: s up to two minutes, then min, then h
format() {
    awk -v low="$1" -v high="$2" -v decimal="$decimal" '
        function shown(value, unit, places,   text) {
            text = sprintf("%." places "f", value)
            sub(/\.0+$/, "", text)
            sub(/\./, decimal, text)
            return text
        }
        BEGIN {
            if (high < 10) { unit = "s"; divisor = 1; places = 1 }
            else if (high < 120) { unit = "s"; divisor = 1; places = 0 }
            else if (high < 600) { unit = "min"; divisor = 60; places = 1 }
            else if (high < 3600) { unit = "min"; divisor = 60; places = 0 }
            else { unit = "h"; divisor = 3600; places = 1 }
            text = shown(low / divisor, unit, places)
            if (shown(low / divisor, unit, places) != shown(high / divisor, unit, places))
                text = text "–" shown(high / divisor, unit, places)
            print text " " unit
        }'
}

header="| $pointsHeader |"
rule="|---|"
for slider in "${sliders[@]}"; do
    header+=" $slider ms |"
    rule+="---|"
done
echo "$header"
echo "$rule"

row="| $workedRace |"
for slider in "${sliders[@]}"; do
    ends="$("$growth" --race "$slider" "${points[@]}" | awk -F, '$1 == "cp" || $1 == "bf" { print $1, $2 }')"
    dc="$(awk '$1 == "cp" { print $2 }' <<<"$ends")"
    ex="$(awk '$1 == "bf" { print $2 }' <<<"$ends")"
    row+=" $(format "$ex" "$ex") / $(format "$dc" "$dc") |"
done
echo "$row"

for n in $(tail -n +2 <<<"$durations" | cut -d, -f1 | uniq); do
    row="| $n |"
    for slider in "${sliders[@]}"; do
        IFS=, read -r _ _ _ ex _ low _ high _ < <(awk -F, -v n="$n" -v s="$slider" '$1 == n && $2 == s' <<<"$durations")
        row+=" $(format "$ex" "$ex") / $(format "$low" "$high") |"
    done
    echo "$row"
done
