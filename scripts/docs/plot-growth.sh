#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures how the two searches grow with the number of points and draws it: runs kalvex_growth
# (hook counts and processor times on seeded random lists) and plots both on log-log axes against
# n log n and n² guide lines. Writes growth.csv, growth.svg and growth.png, and the Portuguese
# growth.pt_BR.svg and growth.pt_BR.png; they are committed in docs/, so run this again after
# changing a search.
# Usage: scripts/docs/plot-growth.sh [--csv FILE] [OUTPUT_DIR]
#   FILE        plot this table instead of measuring anew (the counts do not change between runs,
#               the times do)
#   OUTPUT_DIR  docs unless given
set -euo pipefail
cd "$(dirname "$0")/../.."
source resources/layout.env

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

scripts/dev/setup.sh --tests
if [[ -z "$table" ]]; then
    [[ -f build/build.ninja ]] || cmake --preset default >/dev/null
    cmake --build build --target kalvex_growth
    build/kalvex_growth >"$output/growth.csv.new"
    mv "$output/growth.csv.new" "$output/growth.csv"
    table="$output/growth.csv"
fi

# plot TERMINAL MARKER_SCALE OUTPUT LANGUAGE (en or pt_BR)
plot() {
    gnuplot -e "table='$table'" -e "terminal_setting=\"$1\"" -e "markerScale=$2" -e "output_file='$3'" \
        -e "language='$4'" -e "area='$THREADS_AREA_WIDTH × $THREADS_AREA_HEIGHT'" - <<'GNUPLOT'
set datafile separator ','
# the English text, or the Portuguese one
tr(english, portuguese) = language eq 'pt_BR' ? portuguese : english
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
thousands = tr(',', '.')
eval(sprintf("set xtics ('5' 5, '10' 10, '100' 100, '1%s000' 1000, '10%s000' 10000)", thousands, thousands))
set xlabel tr('points n', 'pontos n')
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

set multiplot layout 1,2 title tr("How the two closest-pair searches grow (random points in the ".area." area of the Threads window)", \
    "Como crescem as duas buscas (pontos aleatórios na área de ".area." da janela Threads)") font ',24'

set title tr('Steps of one search', 'Passos de uma busca') font ',22'
set ylabel tr('steps per search', 'passos por busca')
set format y '10^{%L}'
set ytics 10
set yrange [1:1e10]
set label 1 tr("from about 1,000 points on, two points\nshare a pixel: at distance 0 the\nstrip checks stop", \
    "a partir de cerca de 1.000 pontos, dois\npontos ficam no mesmo pixel: com\ndistância 0 a faixa deixa de ser verificada") \
    at 900,40 center font ',15' tc rgb '#1f5fbf'
plot keyentry with lines lt nodraw title tr('{/:Bold exhaustive}', '{/:Bold exaustiva (força bruta)}'), \
     exhaustive using 1:4 with linespoints ls 4 title tr('pair tests (red lines)', 'testes de par (em vermelho)'), \
     keyentry with lines lt nodraw title tr('{/:Bold divide and conquer}', '{/:Bold divisão e conquista}'), \
     divideConquer using 1:3 with linespoints ls 1 title tr('merge steps (gray lines)', 'passos de intercalação (em cinza)'), \
     divideConquer using 1:5 with linespoints ls 3 title tr('strip probes', 'sondagens de faixa'), \
     divideConquer using 1:4 with linespoints ls 2 title tr('pair tests (red lines)', 'testes de par (em vermelho)'), \
     x**2 with lines ls 5 title 'n²', \
     x * log2(x) with lines ls 6 title 'n log₂ n'

set title tr('Time of one search without drawing', 'Tempo de uma busca sem desenhar') font ',22'
unset label 1
set ylabel tr('processor time per search (median)', 'tempo de processador por busca (mediana)')
set format y '%g'
set yrange [5e-8:3]
set ytics ('100 ns' 1e-7, '1 µs' 1e-6, '10 µs' 1e-5, '100 µs' 1e-4, '1 ms' 1e-3, '10 ms' 1e-2, '100 ms' 0.1, '1 s' 1)
plot exhaustive using 1:7 with linespoints ls 4 title tr('exhaustive (red in the race)', 'exaustiva (vermelho na corrida)'), \
     divideConquer using 1:7 with linespoints ls 1 title tr('divide and conquer (gray in the race)', 'divisão e conquista (cinza na corrida)'), \
     nSquaredTime(x) with lines ls 5 title '∝ n²', \
     nLogNTime(x) with lines ls 6 title '∝ n log n'
unset multiplot
GNUPLOT
}

# the SVG terminal draws text smaller and markers larger than the PNG one at the same settings
svgTerminal="svg size 1800,900 dynamic enhanced font 'DejaVu Sans,18' fontscale 1.3 background rgb 'white'"
pngTerminal="pngcairo size 1800,900 enhanced font 'DejaVu Sans,18' background rgb 'white'"
# a title and a description for screen readers in place of gnuplot's own, its figures from the table
largest() { awk -F, -v search="$1" -v column="$2" '$2 == search { n = $1; value = $column } END { print n, value }' "$table"; }
read -r largestN exhaustiveTests <<<"$(largest exhaustive 4)"
read -r _ mergeSteps <<<"$(largest divide_conquer 3)"
read -r _ exhaustiveTime <<<"$(largest exhaustive 7)"
read -r _ divideConquerTime <<<"$(largest divide_conquer 7)"
describe() {
    awk -v language="$1" -v n="$largestN" -v tests="$exhaustiveTests" -v merges="$mergeSteps" -v slow="$exhaustiveTime" \
        -v fast="$divideConquerTime" -v width="$THREADS_AREA_WIDTH" -v height="$THREADS_AREA_HEIGHT" 'BEGIN {
    if (language == "pt_BR") {
        printf "Dois gráficos log-log em função do número de pontos aleatórios n, de 5 a %d, na área de %d por %d pixels ", n, width, height
        printf "da janela Threads. À esquerda, os passos de uma busca: a busca exaustiva faz %d testes de par com ", tests
        printf "%d pontos, sobre a reta guia de n ao quadrado; a busca de divisão e conquista %d passos de intercalação, ", n, merges
        printf "junto da reta guia de n log n, e suas sondagens de faixa e testes de par ficam nas centenas e milhares, "
        printf "caindo a partir de cerca de 1.000 pontos, quando dois pontos ficam no mesmo pixel e a menor distância é 0. "
        printf "À direita, o tempo de processador de uma busca sem desenhar com %d pontos: %.3g segundos para a busca ", n, slow
        printf "exaustiva, %.3g milissegundos para a de divisão e conquista.", fast * 1000
    } else {
        printf "Two log-log plots against the number of random points n, from 5 to %d, in the %d by %d pixel area ", n, width, height
        printf "of the Threads window. Left, the steps of one search: the exhaustive search makes %d pair tests at ", tests
        printf "%d points, on the n squared guide line; the divide-and-conquer search %d merge steps, on the n log n ", n, merges
        printf "guide line, and its strip probes and pair tests stay in the hundreds and thousands, falling from about "
        printf "1,000 points on, when two points share a pixel and the closest distance is 0. Right, the processor time "
        printf "of one search without drawing at %d points: %.3g seconds for the exhaustive search, %.3g milliseconds ", n, slow, fast * 1000
        printf "for the divide-and-conquer search."
    }
}'
}
for language in en pt_BR; do
    name=growth
    title="How the two closest-pair searches of Kalvex grow"
    if [[ "$language" == pt_BR ]]; then
        name=growth.pt_BR
        title="Como crescem as duas buscas do par mais próximo do Kalvex"
    fi
    plot "$svgTerminal" 0.6 "$output/$name.svg" "$language"
    sed -i -e "s|<title>Gnuplot</title>|<title>$title</title>|" \
        -e "s|<desc>Produced by GNUPLOT[^<]*</desc>|<desc>$(describe "$language")</desc>|" "$output/$name.svg"
    plot "$pngTerminal" 1 "$output/$name.png" "$language"
done
echo "plot-growth.sh: wrote $output/growth.csv, growth.svg and growth.png, growth.pt_BR.svg and growth.pt_BR.png"
