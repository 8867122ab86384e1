#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures how the two searches grow with the number of points and draws it: runs kalvex_growth
# (hook counts and processor times on seeded random lists) and plots both on log-log axes against
# n log n and n² guide lines. Writes growth.csv, growth.svg and growth.png; they are committed in
# docs/, so run this again after changing a search.
# Usage: scripts/plot-growth.sh [--csv FILE] [OUTPUT_DIR]
#   FILE        plot this table instead of measuring anew (the counts do not change between runs,
#               the times do)
#   OUTPUT_DIR  docs unless given
set -euo pipefail
cd "$(dirname "$0")/.."

table=""
while (($#)); do
    case "$1" in
    --csv) table="$2"; shift 2 ;;
    -*) echo "plot-growth.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
output="${1:-docs}"
mkdir -p "$output"

scripts/setup.sh --tests
if [[ -z "$table" ]]; then
    [[ -f build/build.ninja ]] || cmake --preset default >/dev/null
    cmake --build build --target kalvex_growth
    build/kalvex_growth >"$output/growth.csv.new"
    mv "$output/growth.csv.new" "$output/growth.csv"
    table="$output/growth.csv"
fi

plot() {
    gnuplot -e "table='$table'" -e "terminal_setting=\"$1\"" -e "markerScale=$2" -e "output_file='$3'" - <<'GNUPLOT'
set datafile separator ','
divideConquer = sprintf("< grep ',divide_conquer,' '%s'", table)
exhaustive = sprintf("< grep ',exhaustive,' '%s'", table)
stats divideConquer using 1:7 nooutput
largestN = STATS_max_x
divideConquerLargestTime = STATS_max_y
stats exhaustive using 1:7 nooutput
exhaustiveLargestTime = STATS_max_y
log2(n) = log(n) / log(2)
# the time guides pass through each search's time at the largest n
nLogNTime(n) = divideConquerLargestTime * n * log2(n) / (largestN * log2(largestN))
nSquaredTime(n) = exhaustiveLargestTime * n**2 / largestN**2

eval('set terminal '.terminal_setting)
set output output_file
set encoding utf8
set logscale xy
set grid xtics ytics mxtics mytics lc rgb '#cccccc' lw 1, lc rgb '#eeeeee' lw 1
set border lw 1.5
set xrange [4:13000]
set xtics ('5' 5, '10' 10, '100' 100, '1,000' 1000, '10,000' 10000)
set xlabel 'points n'
set key inside top left Left reverse box opaque samplen 2.5 spacing 1.2 width 1
# the race's colours: gray for merge steps, red for pair tests (the divide-and-conquer side's
# dashed), and for the strip probes, which draw nothing, a blue of their own; the times take the
# colour each side draws most in
set style line 1 lc rgb '#808080' lw 3 pt 7 ps 1.1 * markerScale
set style line 2 lc rgb '#ff0000' lw 3 dt 2 pt 9 ps 1.3 * markerScale
set style line 3 lc rgb '#1f5fbf' lw 3 pt 5 ps 1.0 * markerScale
set style line 4 lc rgb '#ff0000' lw 3 pt 13 ps 1.4 * markerScale
set style line 5 lc rgb '#333333' lw 2 dt 2
set style line 6 lc rgb '#333333' lw 2 dt 3
set samples 200

set multiplot layout 1,2 title "How the two closest-pair searches grow (random points in the 250 × 341 area of the Threads window)" font ',24'

set title 'Steps of one search' font ',22'
set ylabel 'steps per search'
set format y '10^{%L}'
set ytics 10
set yrange [1:1e10]
set label 1 "from about 1,000 points on, two points\nshare a pixel: at distance 0 the\nstrip checks stop" at 900,40 center font ',15' tc rgb '#1f5fbf'
plot keyentry with lines lt nodraw title '{/:Bold exhaustive}', \
     exhaustive using 1:4 with linespoints ls 4 title 'pair tests (red lines)', \
     keyentry with lines lt nodraw title '{/:Bold divide and conquer}', \
     divideConquer using 1:3 with linespoints ls 1 title 'merge steps (gray lines)', \
     divideConquer using 1:5 with linespoints ls 3 title 'strip probes', \
     divideConquer using 1:4 with linespoints ls 2 title 'pair tests (red lines)', \
     x**2 with lines ls 5 title 'n²', \
     x * log2(x) with lines ls 6 title 'n log₂ n'

set title 'Time of one search without drawing' font ',22'
unset label 1
set ylabel 'processor time per search (median)'
set format y '%g'
set yrange [5e-8:3]
set ytics ('100 ns' 1e-7, '1 µs' 1e-6, '10 µs' 1e-5, '100 µs' 1e-4, '1 ms' 1e-3, '10 ms' 1e-2, '100 ms' 0.1, '1 s' 1)
plot exhaustive using 1:7 with linespoints ls 4 title 'exhaustive (red in the race)', \
     divideConquer using 1:7 with linespoints ls 1 title 'divide and conquer (gray in the race)', \
     nSquaredTime(x) with lines ls 5 title '∝ n²', \
     nLogNTime(x) with lines ls 6 title '∝ n log n'
unset multiplot
GNUPLOT
}

# the SVG terminal draws text smaller and markers larger than the PNG one at the same settings
plot "svg size 1800,900 dynamic enhanced font 'DejaVu Sans,18' fontscale 1.3 background rgb 'white'" 0.6 "$output/growth.svg"
# a title and a description for screen readers in place of gnuplot's own, its figures from the table
title="How the two closest-pair searches of Kalvex grow"
largest() { awk -F, -v search="$1" -v column="$2" '$2 == search { n = $1; value = $column } END { print n, value }' "$table"; }
read -r largestN exhaustiveTests <<<"$(largest exhaustive 4)"
read -r _ mergeSteps <<<"$(largest divide_conquer 3)"
read -r _ exhaustiveTime <<<"$(largest exhaustive 7)"
read -r _ divideConquerTime <<<"$(largest divide_conquer 7)"
description="$(awk -v n="$largestN" -v tests="$exhaustiveTests" -v merges="$mergeSteps" -v slow="$exhaustiveTime" \
    -v fast="$divideConquerTime" 'BEGIN {
    printf "Two log-log plots against the number of random points n, from 5 to %d, in the 250 by 341 pixel area ", n
    printf "of the Threads window. Left, the steps of one search: the exhaustive search makes %d pair tests at ", tests
    printf "%d points, on the n squared guide line; the divide-and-conquer search %d merge steps, on the n log n ", n, merges
    printf "guide line, and its strip probes and pair tests stay in the hundreds and thousands, falling from about "
    printf "1,000 points on, when two points share a pixel and the closest distance is 0. Right, the processor time "
    printf "of one search without drawing at %d points: %.3g seconds for the exhaustive search, %.3g milliseconds ", n, slow, fast * 1000
    printf "for the divide-and-conquer search."
}')"
sed -i -e "s|<title>Gnuplot</title>|<title>$title</title>|" -e "s|<desc>Produced by GNUPLOT[^<]*</desc>|<desc>$description</desc>|" \
    "$output/growth.svg"
plot "pngcairo size 1800,900 enhanced font 'DejaVu Sans,18' background rgb 'white'" 1 "$output/growth.png"
echo "plot-growth.sh: wrote $output/growth.csv, growth.svg and growth.png"
