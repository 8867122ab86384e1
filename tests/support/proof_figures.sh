# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by bench_growth_counts_test.sh (which sets growth, source_root and fail): the proof figures
# in docs/guide are the ones scripts/docs/proof-figures.py draws now from kalvex_growth's replay of
# exercise 6's points, each SVG to the byte and each PNG to the pixel of its SVG's rendering.
proofFigures="$(mktemp -d)"
"$source_root/scripts/docs/proof-figures.py" --growth "$growth" "$proofFigures" >/dev/null ||
    fail "scripts/docs/proof-figures.py did not draw the proof figures"
source "$source_root/tests/support/picture_checks.sh"
for figure in proof-box proof-box.pt_BR proof-slots proof-slots.pt_BR; do
    cmp -s "$proofFigures/$figure.svg" "$source_root/docs/guide/$figure.svg" ||
        fail "docs/guide/$figure.svg is not what the replay draws now; run scripts/docs/proof-figures.py"
    pictureMatches "$proofFigures/$figure.png" "$source_root/docs/guide/$figure.png" 0 "docs/guide/$figure.png" \
        scripts/docs/proof-figures.py || failures=$((failures + 1))
done
rm -rf "$proofFigures"
