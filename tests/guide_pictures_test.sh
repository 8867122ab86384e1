#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The teacher's guide shows what the program draws now: runs the worked race again into a scratch
# folder and compares every picture with the committed one in docs/guide: the race pictures, the
# strips drawn onto them from the race's replay, and the point-set handout.
# Usage: tests/guide_pictures_test.sh PROGRAM
#
# The comparison allows no differing pixel. The script takes each picture while the program is held
# still, half a second or more away from any drawing, so a run on a busy machine takes the very same
# pixels; a single differing pixel is a line drawn or missed, a mark moved or a control changed.
set -euo pipefail
source_root="$(cd "$(dirname "$0")/.." && pwd)"
source "$source_root/tests/support/picture_checks.sh"
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT

"$source_root/scripts/docs/guide-screenshots.sh" --program "$program" "$fresh" >"$fresh/run.log" 2>&1 \
    || { cat "$fresh/run.log" >&2; echo "FAIL: scripts/docs/guide-screenshots.sh did not finish" >&2; exit 1; }

failures=0
count=0
for picture in "$fresh"/*.png; do
    name="$(basename "$picture")"
    count=$((count + 1))
    committed="$source_root/docs/guide/$name"
    pictureMatches "$picture" "$committed" 0 "docs/guide/$name" scripts/docs/guide-screenshots.sh \
        || failures=$((failures + 1))
done
cmp -s "$fresh/worked-race-handout.svg" "$source_root/docs/guide/worked-race-handout.svg" \
    || { echo "FAIL: docs/guide/worked-race-handout.svg differs; run scripts/docs/guide-screenshots.sh" >&2; failures=$((failures + 1)); }
for committed in "$source_root"/docs/guide/*.png; do
    name="$(basename "$committed")"
    # the proof figures are drawn from the replay alone, and bench_growth_counts holds them
    [[ "$name" == proof-* ]] && continue
    if [[ ! -f "$fresh/$name" ]]; then
        echo "FAIL: docs/guide/$name is no longer taken by scripts/docs/guide-screenshots.sh" >&2
        failures=$((failures + 1))
    fi
done

((count > 0)) || { echo "FAIL: the script took no picture" >&2; exit 1; }
((failures == 0)) || exit 1
echo "guide pictures: all $count match the running program"
