#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The committed PNG pictures are what their SVG sources render to now: renders every picture anew
# into a scratch folder and compares pixels with the committed ones.
set -euo pipefail
source_root="$(cd "$(dirname "$0")/.." && pwd)"
source "$source_root/tests/support/picture_checks.sh"
fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT

"$source_root/scripts/dev/render-pictures.sh" "$fresh"
failures=0
count=0
while IFS= read -r picture; do
    relative="${picture#"$fresh"/}"
    committed="$source_root/resources/$relative"
    count=$((count + 1))
    pictureMatches "$picture" "$committed" 1 "resources/$relative" scripts/dev/render-pictures.sh \
        || failures=$((failures + 1))
done < <(find "$fresh" -name '*.png' | sort)

((count > 0)) || { echo "FAIL: nothing was rendered" >&2; exit 1; }
((failures == 0)) || exit 1
echo "packaging pictures: all $count PNGs match their SVG sources"
