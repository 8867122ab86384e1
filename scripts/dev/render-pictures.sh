#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the PNG pictures in resources/ from their SVG sources: the program icon at every size the
# desktop's icon theme uses, the About icon at one and two times 32 pixels, and each button glyph at
# twice its 26 pixels for high-density screens. The PNGs are committed; run this after changing an SVG.
# Usage: scripts/dev/render-pictures.sh [output-root]   (default: the source tree itself)
set -euo pipefail
cd "$(dirname "$0")/../.."
output="${1:-resources}"
mkdir -p "$output/icons" "$output/glyphs"

read -ra program_icon_sizes <resources/icons/kalvex.sizes
read -ra about_icon_sizes <resources/icons/about.sizes
glyph_size=52

render() { rsvg-convert --width "$2" --height "$2" --output "$3" "$1"; }

for size in "${program_icon_sizes[@]}"; do
    render resources/icons/kalvex.svg "$size" "$output/icons/kalvex-$size.png"
done
for size in "${about_icon_sizes[@]}"; do
    render resources/icons/about.svg "$size" "$output/icons/about-$size.png"
done
for source in resources/glyphs/*.svg; do
    name="$(basename "$source" .svg)"
    render "$source" "$glyph_size" "$output/glyphs/$name-$glyph_size.png"
done
