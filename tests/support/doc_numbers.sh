# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by bench_growth_counts_test.sh (which sets growth, source_root and fail): every number the
# teacher's guide, its Portuguese version and the growth page quote, computed anew by kalvex_growth
# and looked for in the text. A claim is a phrase with {} where its numbers go, the same phrase as
# the document writes it; the Portuguese guide writes decimals with a comma.

guideEn="$source_root/docs/guide.md"
guidePt="$source_root/docs/guide.pt_BR.md"
growthPage="$source_root/docs/growth.md"
growthPagePt="$source_root/docs/growth.pt_BR.md"
mapfile -t worked < <(grep -v '^#' "$source_root/docs/guide/worked-race-points.txt")
declare -A v
quoted=0

# the worked race at the slider's right end, at the moments of the guide's pictures
race="$("$growth" --race 1000 --at 4.5,7.5,8.5,20.5,48.5,66.5,76.5 "${worked[@]}")"
while IFS=, read -r moment side gray red showing bar best _; do
    for column in gray red showing bar best; do v[at.$moment.$side.$column]="${!column}"; done
    v[at.$moment.$side.delta]="$(printf '%.0f' "$best" 2>/dev/null || echo none)"
done < <(awk -F, 'NF == 8 && $1 ~ /^[0-9.]+$/ && ($2 == "cp" || $2 == "bf")' <<<"$race")
while IFS=, read -r side seconds gray red showing pauses found _ _ _; do
    for column in seconds gray red showing pauses found; do v[end.$side.$column]="${!column}"; done
    v[end.$side.rounded]="$(printf '%.0f' "$seconds")"
done < <(awk -F, 'NF == 10 && ($1 == "cp" || $1 == "bf")' <<<"$race")
while IFS=, read -r scan _ middle before after start end points passed _; do
    v[strip.$scan.middle]="$middle"
    v[strip.$scan.before]="$(printf '%.0f' "$before" 2>/dev/null || echo none)"
    v[strip.$scan.after]="$(printf '%.0f' "$after")"
    v[strip.$scan.start]="$start"
    v[strip.$scan.end]="$end"
    v[strip.$scan.points]="$points"
    v[strip.$scan.count]="$(wc -w <<<"$points")"
    v[strip.$scan.passed]="$passed"
    v[strip.$scan.startRounded]="$(printf '%.0f' "$start")"
done < <(awk -F, 'NF == 10 && $1 ~ /^[0-9]+$/' <<<"$race")


# the duration table's cells, as each guide prints them
durationsEn="$("$source_root/scripts/docs/duration-table.sh" --growth "$growth" en)"
durationsPt="$("$source_root/scripts/docs/duration-table.sh" --growth "$growth" pt_BR)"
cell() { # TABLE POINTS SLIDER SIDE(1 exhaustive, 2 divide and conquer)
    local column
    column="$(head -1 <<<"$1" | tr '|' '\n' | grep -n " $3 ms" | cut -d: -f1)"
    awk -F'|' -v n="$2" -v c="$column" -v s="$4" '$2 ~ "^ " n "[ ,]" { split($c, parts, " / "); gsub(/^ +| +$/, "", parts[s]); print parts[s] }' <<<"$1"
}

# steps of hand-made lists: the worked race, one copy of a point more, a vertical and a horizontal row
steps() { "$growth" --points "$@" | awk -F, 'NR > 1 { print $2, $3, $4, $5, $6 }'; }
read -r _ _ v[worked.tests] _ v[worked.visits] < <(steps "${worked[@]}" | grep exhaustive)
twice="$("$growth" --race 1000 "${worked[@]}" 100,170 | awk -F, 'NF == 10 && ($1 == "cp" || $1 == "bf")')"
v[twice.cp.probes]="$(awk -F, '$1 == "cp" { print $6 }' <<<"$twice")"
v[twice.cp.found]="$(awk -F, '$1 == "cp" { print $7 }' <<<"$twice")"
v[twice.cp.end]="$(awk -F, '$1 == "cp" { print $2 }' <<<"$twice")"
v[twice.bf.visits]="$(awk -F, '$1 == "bf" { print $6 }' <<<"$twice")"
v[twice.bf.end]="$(awk -F, '$1 == "bf" { print $2 }' <<<"$twice")"
v[twice.bf.found]="$(awk -F, '$1 == "bf" { print $7 }' <<<"$twice")"
mapfile -t column < <(for y in $(seq 10 20 310); do echo "100,$y"; done)
mapfile -t row < <(for x in $(seq 5 15 230); do echo "$x,170"; done)
read -r _ _ v[column.tests] v[column.probes] _ < <(steps "${column[@]}" | grep divide_conquer)
read -r _ _ v[row.tests] v[row.probes] _ < <(steps "${row[@]}" | grep divide_conquer)
read -r _ _ v[line.tests] _ v[line.visits] < <(steps "${row[@]}" | grep exhaustive)
# a column of 64, where the probes reach their bound 4 n log2 n
mapfile -t column64 < <(for y in $(seq 0 5 315); do echo "100,$y"; done)
read -r _ _ _ v[column64.probes] _ < <(steps "${column64[@]}" | grep divide_conquer)
read -r _ _ _ _ v[column64.visits] < <(steps "${column64[@]}" | grep exhaustive)
((v[column64.probes] == 4 * 64 * 6)) || fail "a column of 64 points makes ${v[column64.probes]} probes, not 4 x 64 x 6"
((v[column.probes] == 4 * 16 * 4 && v[line.visits] == 16 * 16)) ||
    fail "a column of 16 points makes ${v[column.probes]} probes and ${v[line.visits]} visits, not 4 x 16 x 4 = 16 x 16"

# the committed growth table: where the exhaustive visits pass 100 times the divide-and-conquer
# search's merge steps and probes, and the figures of its smallest and largest sizes
ratios="$(awk -F, 'NR > 1 && $2 == "divide_conquer" { steps[$1] = $3 + $5; merges[$1] = $3; probes[$1] = $5; time[$1] = $7 }
    NR > 1 && $2 == "exhaustive" { printf "%s %.0f %s %s %s %s %s\n", $1, $6 / steps[$1], $6, merges[$1], probes[$1], time[$1], $7 }' \
    "$committed")"
v[ratio.below]="$(awk '$2 < 100 { n = $1 } END { print n }' <<<"$ratios")"
v[ratio.above]="$(awk '$2 >= 100 { print $1; exit }' <<<"$ratios")"
v[ratio.at.below]="$(awk -v n="${v[ratio.below]}" '$1 == n { print $2 }' <<<"$ratios")"
v[ratio.at.above]="$(awk -v n="${v[ratio.above]}" '$1 == n { print $2 }' <<<"$ratios")"
read -r v[largest.n] v[largest.ratio] v[largest.visits] v[largest.merges] v[largest.probes] v[largest.dctime] \
    v[largest.extime] < <(tail -1 <<<"$ratios")
v[largest.timeratio]="$(awk -v a="${v[largest.extime]}" -v b="${v[largest.dctime]}" 'BEGIN { printf "%.0f", a / b }')"
v[largest.nlogn]="$(awk -v n="${v[largest.n]}" -v m="${v[largest.merges]}" 'BEGIN { printf "%.1f", m / (n * log(n) / log(2)) }')"
read -r v[smallest.probes] v[smallest.tests] < <(awk -F, 'NR > 1 && $1 == 5 && $2 == "divide_conquer" { p = $5 }
    NR > 1 && $1 == 5 && $2 == "exhaustive" { t = $4 } END { print p, t }' "$committed")

# "(190, 25), (215, 85) and (205, 280)" from "190:25 215:85 205:280", with the language's "and"
pointList() {
    awk -v and="$2" '{ for (i = 1; i <= NF; i++) { split($i, c, ":"); text = text (i == 1 ? "" : (i == NF ? " " and " " : ", ")) "(" c[1] ", " c[2] ")" } print text }' <<<"$1"
}
# the four points on which two strip slots miss the closest pair: its last strip
read -r v[slots.middle] v[slots.before] v[slots.after] v[slots.points] < <("$growth" --race 1000 110,100 130,190 30,165 215,130 |
    awk -F, 'NF == 10 && $1 ~ /^[0-9]+$/ { last = $3 " " $4 " " $5 " " $8 } END { print last }')
v[slots.list.en]="$(pointList "${v[slots.points]}" and)"
v[slots.list.pt]="$(pointList "${v[slots.points]}" e)"
v[strip.3.list.en]="$(pointList "${v[strip.3.points]}" and)"
v[strip.3.list.pt]="$(pointList "${v[strip.3.points]}" e)"
v[strip.6.list.en]="$(pointList "${v[strip.6.points]}" and)"
v[strip.6.list.pt]="$(pointList "${v[strip.6.points]}" e)"
v[strip.7.list.en]="$(pointList "${v[strip.7.points]}" and)"
v[strip.3.passed.list]="$(pointList "${v[strip.3.passed]}" and)"
v[strip.6.passed.list]="$(pointList "${v[strip.6.passed]}" and)"
# how far the passed-over point of the left half's strip lies from its line
v[strip.6.passed.off]="$(awk -v p="${v[strip.6.passed]}" -v m="${v[strip.6.middle]}" 'BEGIN { split(p, c, ":"); d = c[1] - m; print (d < 0 ? -d : d) }')"
v[strip.7.list.pt]="$(pointList "${v[strip.7.points]}" e)"
thousands() { awk -v value="$1" -v separator="$2" 'BEGIN { split(value, part, "."); whole = part[1]; text = "";
    while (length(whole) > 3) { text = separator substr(whole, length(whole) - 2) text; whole = substr(whole, 1, length(whole) - 3) }
    print whole text (part[2] != "" ? "." part[2] : "") }'; }

# each document as one line, as the phrases run across its line breaks
declare -A flat
for file in "$guideEn" "$guidePt" "$growthPage" "$growthPagePt"; do
    flat[$file]="$(tr '\n' ' ' <"$file" | tr -s ' ')"
done

# claim FILE PHRASE KEY...: the phrase with each {} replaced by the next key's value is in FILE
claim() {
    local file="$1" text="$2" key value
    shift 2
    for key in "$@"; do
        [[ -n "${v[$key]+set}" ]] || { fail "no value $key for the claim '$text'"; return; }
        value="${v[$key]}"
        [[ ("$file" == "$guidePt" || "$file" == "$growthPagePt") && "$key" != *.list.* && "$key" != *.pt ]] &&
            value="${value//./,}"
        text="${text/\{\}/$value}"
    done
    quoted=$((quoted + $#))
    [[ "${flat[$file]}" == *"$text"* ]] || fail "$(basename "$file") should say: $text"
}
both() { # ENGLISH PORTUGUESE KEY...
    local english="$1" portuguese="$2"
    shift 2
    claim "$guideEn" "$english" "$@"
    claim "$guidePt" "$portuguese" "$@"
}

# the duration tables, row by row
for language in en pt; do
    file="$guideEn" table="$durationsEn"
    [[ "$language" == pt ]] && file="$guidePt" table="$durationsPt"
    while IFS= read -r line; do
        quoted=$((quoted + 1))
        grep -qxF -- "$line" "$file" || fail "$(basename "$file") lacks the duration table's row: $line"
    done <<<"$table"
    v[d20.ex.$language]="$(cell "$table" 20 100 1)" v[d20.dc.$language]="$(cell "$table" 20 100 2)"
    v[d40at30.ex.$language]="$(cell "$table" 40 30 1)" v[d40at30.dc.$language]="$(cell "$table" 40 30 2)"
    v[d20at30.ex.$language]="$(cell "$table" 20 30 1)" v[d60at30.ex.$language]="$(cell "$table" 60 30 1)"
done

# the many random sets behind the ranges: how many, and the longest a class can meet
durations="$("$growth" --durations)"
v[sets.en]="$(thousands "$(awk -F, 'NR == 2 { print $3 }' <<<"$durations")" ,)"
v[sets.pt]="$(thousands "$(awk -F, 'NR == 2 { print $3 }' <<<"$durations")" .)"
longest() { awk -F, -v n="$1" -v s="$2" '$1 == n && $2 == s { printf "%.0f", $9 }' <<<"$durations"; }
v[d20.longest]="$(longest 20 100)" v[d40at30.longest]="$(longest 40 30)"
(($(awk -F, '$1 == 20 && $2 == 100 { print ($9 < $4) }' <<<"$durations"))) ||
    fail "some random set of 20 points at 100 ms takes the divide-and-conquer side longer than the exhaustive one"
# where the race turns: the fewest random points from which the divide-and-conquer side finishes
# first in most sets, and from which in every set
turn="$("$growth" --turn)"
read -r v[turn.most] v[turn.most.percent] < <(awk -F, 'NR > 1 && $5 > 50 { print $1, $5; exit }' <<<"$turn")
v[turn.all]="$(awk -F, 'NR > 1 && $5 < 100 { n = "" } NR > 1 && $5 == 100 && n == "" { n = $1 } END { print n }' <<<"$turn")"
# the exhaustive side's pauses against a textbook's tests, n x n / (n (n - 1) / 2)
v[factor8]="$(awk 'BEGIN { printf "%.1f", 2 * 8 / 7 }')" v[factor20]="$(awk 'BEGIN { printf "%.1f", 2 * 20 / 19 }')"
# the left half's own best distance, from its two small strips' pairs, which one δ for the whole
# search replaces by the right half's 65
v[left.own]="$(awk -v a="${v[strip.4.points]}" -v b="${v[strip.5.points]}" 'function d(t,  p, q, c, e) {
    split(t, p, " "); split(p[1], c, ":"); split(p[2], e, ":"); return sqrt((c[1] - e[1]) ^ 2 + (c[2] - e[2]) ^ 2) }
    BEGIN { x = d(a); y = d(b); printf "%.1f", (x < y ? x : y) }')"

# the lesson plan
# an exhaustive search that tested each pair once, at 100 ms a test
v[once20]=$((20 * 19 / 2 / 10)) v[once40]=$((40 * 39 / 2 / 10))
v[d40.dc.en]="$(cell "$durationsEn" 40 100 2)" v[d40.dc.pt]="$(cell "$durationsPt" 40 100 2)"
both "from {} points on it loses in most random sets ({} % of them), from {} points on in every one" \
    "a partir de {} pontos perde na maioria dos conjuntos aleatórios ({} % deles), a partir de {} pontos em todos" \
    turn.most turn.most.percent turn.all
claim "$guideEn" "and never more than {} s in {} random sets" d20.longest sets.en
claim "$guidePt" "e nunca mais de {} s em {} conjuntos aleatórios" d20.longest sets.pt
claim "$guideEn" "of {} random sets per size" sets.en
claim "$guidePt" "de {} conjuntos aleatórios por tamanho" sets.pt
claim "$guideEn" "at 20 points and 100 ms the longest of the {} takes {} s, at 40 points and 30 ms {} s" sets.en d20.longest d40at30.longest
claim "$guidePt" "com 20 pontos a 100 ms o mais longo dos {} leva {} s, com 40 pontos a 30 ms {} s" sets.pt d20.longest d40at30.longest
both "a factor of 2n / (n − 1), {} at 8 points and {} at 20" "um fator de 2n / (n − 1), {} com 8 pontos e {} com 20" factor8 factor20
both "and not the left half's own {}" "e não os {} da própria metade esquerda" left.own
both "and not the left half's own {}." "e não os {} da própria metade esquerda." left.own
claim "$guideEn" "would need {} s at 100 ms, inside the {} of the divide-and-conquer side" once20 d20.dc.en
claim "$guidePt" "precisaria de {} s a 100 ms, dentro dos {} do lado de divisão e conquista" once20 d20.dc.pt
claim "$guideEn" "At forty points it would lose clearly, {} s against {}." once40 d40.dc.en
claim "$guidePt" "Com quarenta pontos perderia claramente, {} s contra {}." once40 d40.dc.pt
both "when the left side reaches its last strip, at {} s" "quando o lado esquerdo chegar à última faixa, aos {} s" strip.7.startRounded
both "The right side draws its yellow pair at {} s, the left side at {} s" "O lado direito desenha seu par amarelo aos {} s, o esquerdo aos {} s" end.bf.rounded end.cp.rounded
both "first pass's {} gray lines take {} s" "as {} linhas cinza da primeira passada levam {} s" at.4.5.cp.gray strip.1.start
claim "$guideEn" "take the exhaustive side {} and the divide-and-conquer side {}" d20.ex.en d20.dc.en
claim "$guidePt" "levam {} no lado exaustivo e {} no lado de divisão e conquista" d20.ex.pt d20.dc.pt
both "It is the right one, at {} s against {} s" "É o direito, com {} s contra {} s" end.bf.rounded end.cp.rounded
# reading the screen and the pseudocode
both "with 8 points, {} visits of 1 or 2 hundredths each" "com 8 pontos, {} visitas de 1 ou 2 centésimos cada" end.bf.pauses
both "race of 8 points tested {} times but shows {} red lines" "corrida de 8 pontos testou {} vezes mas mostra {} linhas vermelhas" end.bf.red end.bf.showing
both "pauses: {} for 8 points, of which {} draw a red line" "pausas: {} para 8 pontos, das quais {} traçam uma linha vermelha" end.bf.pauses end.bf.red
both "({} probes for 8 points, of which {} test a pair)" "({} sondagens para 8 pontos, das quais {} testam um par)" end.cp.pauses end.cp.red
# the strip figures
both "| 20.5 s: δ = {} | 48.5 s: δ = {} | 66.5 s: δ = {} |" "| 20,5 s: δ = {} | 48,5 s: δ = {} | 66,5 s: δ = {} |" \
    at.20.5.cp.delta at.48.5.cp.delta at.66.5.cp.delta
both "; line at x = {})" "; linha em x = {})" strip.3.middle
both "found a first pair {} pixels apart" "acharam um primeiro par a {} pixels" strip.3.before
claim "$guideEn" "The scan takes {}; its first test" strip.3.list.en
claim "$guidePt" "A varredura põe na faixa {}; seu primeiro teste" strip.3.list.pt
both "by its turn δ has shrunk to {}" "na sua vez δ já encolheu para {}" strip.3.after
both "(line at x = {}, δ = {})" "(linha em x = {}, δ = {})" strip.6.middle strip.6.before
claim "$guideEn" "The scan takes {} and finds the pair" strip.6.list.en
claim "$guidePt" "A varredura põe na faixa {} e acha o par" strip.6.list.pt
both "{}, {} from the line, lies inside the drawn band too" "{}, a {} da linha, também fica dentro da banda desenhada" strip.6.passed.list strip.6.passed.off
both "by its turn δ has fallen to {}, so it is passed over" "na sua vez δ já caiu para {}, então fica de fora" strip.6.after
both "and {}, though inside this band, is passed over" "e {}, embora dentro desta banda, fica de fora" strip.3.passed.list
[[ -z "${v[strip.7.passed]}" ]] || fail "the last strip passes over ${v[strip.7.passed]}, which the guides say lie outside it"
v[slots.two]="$("$growth" --slots 2 --race 1000 110,100 130,190 30,165 215,130 | awk -F, 'NF == 10 && $1 == "cp" { print $10 }')"
v[slots.three]="$("$growth" --slots 3 --race 1000 110,100 130,190 30,165 215,130 | awk -F, 'NF == 10 && $1 == "cp" { print $10 }')"
both "with two slots and ends at {} (\`--slots 3\` and the program's four end at {})" \
    "com duas posições e termina em {} (\`--slots 3\` e as quatro do programa terminam em {})" slots.two slots.three
both "side (the \`cp\` row) at {}, \`--slots 3\` at {}" "(a linha \`cp\`) em {}, e \`--slots 3\` em {}" slots.two slots.three
claim "$guideEn" "line at x = {}, δ = {} ([SVG](guide/proof-box.svg))" slots.middle slots.before
claim "$guidePt" "linha em x = {}, δ = {} ([SVG](guide/proof-box.pt_BR.svg))" slots.middle slots.before
both "the dividing line at x = {} and the band of δ = {} on each side" "a linha divisória em x = {} e a banda de δ = {} de cada lado" slots.middle slots.before
both "three still hold it and find {}]" "três ainda a guardam e acham {}]" slots.after
both "the pair (100, 170)–(75, 150), {} apart" "o par (100, 170)–(75, 150), a {} pixels" strip.6.after
# the projector check: nine gray lines and no red one in the first seconds, the first red line by 8.5 s
both "draws only gray lines ({} of them), then its first red line comes at" "só linhas cinza ({} delas), e a primeira linha vermelha vem" at.4.5.cp.gray
((v[at.7.5.cp.red] == 0 && v[at.8.5.cp.red] == 1)) || fail "the worked race's first red line is not drawn between 7.5 s and 8.5 s"
# two slots against three: the set of the guides' proof and exercise 6
claim "$guideEn" "The last strip (line at x = {}, δ = {}) scans {}, top to bottom" slots.middle slots.before slots.list.en
claim "$guidePt" "A última faixa (linha em x = {}, δ = {}) varre {}, de cima para baixo" slots.middle slots.before slots.list.pt
claim "$guideEn" "The last strip, line at x = {} and δ = {} from the left half, scans {}, top to bottom" slots.middle slots.before slots.list.en
claim "$guidePt" "A última faixa, linha em x = {} e δ = {} vinda da metade esquerda, varre {}, de cima para baixo" slots.middle slots.before slots.list.pt
both "(110, 100)–(130, 190), {} apart" "(110, 100)–(130, 190), a {} de distância" slots.after
both "would report (30, 165)–(110, 100), {} apart" "relataria (30, 165)–(110, 100), a {} de distância" slots.before
both "(line at x = {}, δ = {}). {} points lie within {} of the line" "(linha em x = {}, δ = {}). {} pontos ficam a menos de {} da linha" strip.7.middle strip.7.before strip.7.count strip.7.before
claim "$guideEn" "of the line, {}; none of the pairs" strip.7.list.en
claim "$guidePt" "da linha, {}; nenhum dos pares" strip.7.list.pt
both "So δ shrinks {} → {} → {}" "Assim δ encolhe {} → {} → {}" at.20.5.cp.delta at.48.5.cp.delta at.66.5.cp.delta
# the worked race
both "by x in {} s: {} gray lines" "por x em {} s: {} linhas cinza" strip.1.start at.4.5.cp.gray
both "from {} s to {} s" "de {} s a {} s" strip.1.start strip.1.end
both "one red line a second: {} so far, its bar at {}" "uma linha vermelha por segundo: {} até aqui, sua barra em {}" at.4.5.bf.red at.4.5.bf.bar
both "gave its first {} red lines" "deram suas primeiras {} linhas vermelhas" at.20.5.cp.red
both "best distance to {} pixels" "melhor distância em {} pixels" at.20.5.cp.delta
both "({} gray lines in all), and now that chain" "({} linhas cinza ao todo), e agora" at.20.5.cp.gray
both "has drawn {} red lines, of which a student counts {}" "traçou {} linhas vermelhas, das quais um aluno conta {}" at.20.5.bf.red at.20.5.bf.showing
both "Its bar is at {}, which" "Sua barra está em {}, que" at.20.5.bf.bar
both "({} gray lines in all), and now its strip" "({} linhas cinza ao todo), e agora sua faixa" at.48.5.cp.gray
both "has drawn {} red lines ({} to count" "traçou {} linhas vermelhas ({} para contar" at.48.5.cp.red at.48.5.cp.showing
both "the right side {}, and a student counts {} there" "o lado direito {}, e ali um aluno conta {}" at.48.5.bf.red at.48.5.bf.showing
both "After {} visits (8 × 8) and {} red lines" "Depois de {} visitas (8 × 8) e {} linhas vermelhas" end.bf.pauses end.bf.red
both "in yellow at {} s" "em amarelo aos {} s" end.bf.seconds
both "it shows {} red lines" "mostra {} linhas vermelhas" at.66.5.bf.showing
both "It had found that pair at {} s" "Tinha achado esse par aos {} s" end.bf.found
both "same pair at {} s" "mesmo par aos {} s" end.cp.found
both "({} in all)" "({} ao todo)" at.66.5.cp.gray
both "only {} pixels wide" "só {} pixels de largura" at.66.5.cp.delta
both "ended at {} s" "terminou aos {} s" end.cp.seconds
both "after {} gray lines and {} red ones, of which {} can be counted" "depois de {} linhas cinza e {} vermelhas, das quais se contam {}" end.cp.gray end.cp.red end.cp.showing
both "it made {} strip probes" "fez {} sondagens de faixa" end.cp.pauses
both "against {} exhaustive steps" "contra {} passos exaustivos" end.bf.pauses
# settings and exercises
claim "$guideEn" "the exhaustive side needs {}, the divide-and-conquer side {}" d20.ex.en d20.dc.en
claim "$guidePt" "o lado exaustivo precisa de {}, o de divisão e conquista de {}" d20.ex.pt d20.dc.pt
claim "$guideEn" "the left side needs {}, the right side {}, where 20 points at the same setting take it {}" d40at30.dc.en d40at30.ex.en d20at30.ex.en
claim "$guidePt" "o lado esquerdo precisa de {}, o direito de {}, enquanto 20 pontos no mesmo ajuste levam {} nele" d40at30.dc.pt d40at30.ex.pt d20at30.ex.pt
claim "$guideEn" "60 points at 30 ms take the right side {}" d60at30.ex.en
claim "$guidePt" "60 pontos a 30 ms levam {} no lado direito" d60at30.ex.pt
claim "$guideEn" "the left side finishes after {}, the right side after {}" d40at30.dc.en d40at30.ex.en
claim "$guidePt" "o lado esquerdo termina depois de {}, o direito depois de {}" d40at30.dc.pt d40at30.ex.pt
both "the exhaustive side, at {} s against {} s: it pauses {} times (8 × 8), the divide-and-conquer side {} times for its probes plus {} tenths" \
    "o lado exaustivo, com {} s contra {} s: ele faz {} pausas (8 × 8), o de divisão e conquista {} pelas sondagens mais {} décimos" \
    end.bf.rounded end.cp.rounded end.bf.pauses end.cp.pauses end.cp.gray
claim "$guideEn" "Twenty points: the divide-and-conquer side, {} against {}" d20.dc.en d20.ex.en
claim "$guidePt" "Vinte pontos: o lado de divisão e conquista, {} contra {}" d20.dc.pt d20.ex.pt
both "8 visits per point, {} in all. It tests every pair from both ends, {} tests" "8 visitas por ponto, {} ao todo. Testa cada par nos dois sentidos, {} testes" worked.visits worked.tests
both "4 levels of 16 points: {} probes and {} pair tests. That is as many pauses as the exhaustive side's {} visits" \
    "4 níveis de 16 pontos: {} sondagens e {} testes de par. São tantas pausas quanto as {} visitas do lado exaustivo" column.probes column.tests line.visits
v[column64.probes.en]="$(thousands "${v[column64.probes]}" ,)" v[column64.visits.en]="$(thousands "${v[column64.visits]}" ,)"
v[column64.probes.pt]="$(thousands "${v[column64.probes]}" .)" v[column64.visits.pt]="$(thousands "${v[column64.visits]}" .)"
claim "$guideEn" "64 points in a column give {} probes against {} visits" column64.probes.en column64.visits.en
claim "$guidePt" "64 pontos numa coluna dão {} sondagens contra {} visitas" column64.probes.pt column64.visits.pt
claim "$guideEn" "64 points in a column give {} probes (4 × 64 × 6) against the exhaustive side's {} visits" column64.probes.en column64.visits.en
claim "$guidePt" "64 pontos numa coluna dão {} sondagens (4 × 64 × 6) contra as {} visitas do lado exaustivo" column64.probes.pt column64.visits.pt
both "16 points give {} probes and a single pair test" "16 pontos dão {} sondagens e um único teste de par" row.probes
((v[row.tests] == 1)) || fail "the horizontal row makes ${v[row.tests]} pair tests, not a single one"
both "{} probes and {} pair test" "{} sondagens e {} teste de par" row.probes row.tests
both "makes {} visits and {} tests for both" "faz {} visitas e {} testes nos dois casos" line.visits line.tests
both "{} probes, the pair at {} s, the end at {} s. The right side ends after {} visits at {} s, having found the pair at {} s" \
    "{} sondagens, o par aos {} s, o fim aos {} s. O lado direito termina depois de {} visitas aos {} s, tendo achado o par aos {} s" \
    twice.cp.probes twice.cp.found twice.cp.end twice.bf.visits twice.bf.end twice.bf.found
v[ratio.below.en]="$(thousands "${v[ratio.below]}" ,)" v[ratio.above.en]="$(thousands "${v[ratio.above]}" ,)"
v[largest.n.en]="$(thousands "${v[largest.n]}" ,)"
v[ratio.below.pt]="$(thousands "${v[ratio.below]}" .)" v[ratio.above.pt]="$(thousands "${v[ratio.above]}" .)"
v[largest.n.pt]="$(thousands "${v[largest.n]}" .)"
claim "$guideEn" "Between {} and {} points: at {} the ratio is {}, at {} it is {}" ratio.below.en ratio.above.en ratio.below.en ratio.at.below ratio.above.en ratio.at.above
claim "$guidePt" "Entre {} e {} pontos: em {} a razão é {}, em {} é {}" ratio.below.pt ratio.above.pt ratio.below.pt ratio.at.below ratio.above.pt ratio.at.above
claim "$guideEn" "At {} points it is {}." largest.n.en largest.ratio
claim "$guidePt" "Em {} pontos é {}." largest.n.pt largest.ratio
# the growth page
v[largest.visits.en]="$(thousands "${v[largest.visits]}" ,)" v[largest.merges.en]="$(thousands "${v[largest.merges]}" ,)"
v[nlogn100]="$(awk -F, '$1 == 100 && $2 == "divide_conquer" { printf "%.1f", $3 / (100 * log(100) / log(2)) }' "$committed")"
v[probes.peak.n]="$(awk -F, 'NR > 1 && $2 == "divide_conquer" && $5 > most { most = $5; n = $1 } END { print n }' "$committed")"
claim "$growthPage" "at {} n log₂ n merge steps for 100 points and {} n log₂ n for" nlogn100 largest.nlogn
claim "$growthPage" "they grow only up to {} points and then fall" probes.peak.n
claim "$growthPage" "more probes ({} on average) than the exhaustive side tests pairs ({})" smallest.probes smallest.tests
claim "$growthPage" "between {} and {} points, and at" ratio.below.en ratio.above.en
claim "$growthPage" "at {} points it makes {} visits against {} merge steps and {} probes" largest.n.en largest.visits.en largest.merges.en largest.probes
claim "$growthPage" "search took {} s and the divide-and-conquer search {} s, about {} times" largest.extime largest.dctime largest.timeratio
# the growth page in Portuguese
v[largest.visits.pt]="$(thousands "${v[largest.visits]}" .)"
whole="${v[largest.merges]%%.*}" fraction="${v[largest.merges]#"$whole"}"
v[largest.merges.pt]="$(thousands "$whole" .)${fraction/./,}"
claim "$growthPagePt" "com {} n log₂ n passos de intercalação para 100 pontos e {} n log₂ n para" nlogn100 largest.nlogn
claim "$growthPagePt" "elas só crescem até {} pontos e depois caem" probes.peak.n
claim "$growthPagePt" "faz mais sondagens ({} em média) do que o lado exaustivo testa pares ({})" smallest.probes smallest.tests
claim "$growthPagePt" "entre {} e {} pontos, e" ratio.below.pt ratio.above.pt
claim "$growthPagePt" "com {} pontos ela faz {} visitas contra {} passos de intercalação e {} sondagens" largest.n.pt largest.visits.pt largest.merges.pt largest.probes
claim "$growthPagePt" "a busca exaustiva levou {} s e a de divisão e conquista {} s, cerca de {} vezes" largest.extime largest.dctime largest.timeratio
