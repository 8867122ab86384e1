#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# kalvex_growth counts what the searches do: on small lists counted by hand its rows hold the merge
# steps, pair tests, probes and visits that the two searches make there, and the table committed
# in docs/ holds the counts it writes now, so the growth plot drawn from that table is current.
# The numbers the teacher's guide (both languages) and the growth page quote are the counter's:
# its replay of the worked race, its race durations and the committed table; so are the figures of
# the guide's proofs, drawn from its replay of exercise 6's points.
# Usage: bench_growth_counts_test.sh PATH_TO_KALVEX_GROWTH
set -euo pipefail
growth="$1"
source_root="$(cd "$(dirname "$0")/.." && pwd)"
committed="$source_root/docs/growth.csv"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# name | points, pushed in this order | divide and conquer: merge steps,pair tests,probes,visits |
# exhaustive: the same four
#
# Triangle: one merge step in pass 1 (no other merge sees two heads); pass 2 scans the strip of
#   the pair {(50,20),(12,40)} (2 points) and then of all three (3 points): 5 points x 4 probes;
#   the pair tests are the probes that meet a real point: 1, then 1 + 2.
# Row on one y: one merge in each pass sees two heads; the strips hold 2 points, then 1 and 1, as
#   the others lie 10 or more off their dividing line once the distance is 10: 4 strip points x 4
#   probes, and the only pair test is (20,0)-(30,0).
# Duplicate point: one merge in each pass sees two heads; pass 2 scans {(5,5),(40,7)}, then the
#   two (5,5), and (40,7) stays out once the distance is 0: 4 strip points x 4 probes; pair tests
#   (40,7)-(5,5), then (5,5)-(5,5).
# Column on one x: every strip holds every point of its level: 2 + 2 + 4 strip points x 4 probes,
#   pair tests 1 + 1 + (0 + 1 + 2 + 3) as each new point meets the real points in its slots.
# One or two points: divide and conquer leaves them alone; the exhaustive search visits n x n
#   pairs, the sentinel among them, and tests the n x (n - 1) real ones.
cases=(
    "one point|1,1|0,0,0,0|0,0,0,1"
    "two points|1,1 4,5|0,0,0,0|0,2,0,4"
    "triangle|10,10 50,20 12,40|1,4,20,0|0,6,0,9"
    "row on one y|0,0 10,0 20,0 30,0|2,1,16,0|0,12,0,16"
    "duplicate point|5,5 5,5 40,7|2,2,16,0|0,6,0,9"
    "column on one x|0,0 0,10 0,20 0,30|2,8,32,0|0,12,0,16"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name points divideConquer exhaustive <<<"$entry"
    read -ra pointArguments <<<"$points"
    count=${#pointArguments[@]}
    expected="n,search,merge_steps,candidates,probes,visits
$count,divide_conquer,$divideConquer
$count,exhaustive,$exhaustive"
    actual="$("$growth" --points "${pointArguments[@]}")"
    [[ "$actual" == "$expected" ]] || fail "$name: expected
$expected
but kalvex_growth wrote
$actual"
done

# slots | points | divide and conquer with that many strip slots: merge steps,pair tests,probes,
# visits | the distance its race ends with
#
# Triangle: the 5 strip points make one probe per slot each; no strip holds more points than two
#   slots reach back to, so the pair tests and the pair stay those of four slots.
# The guides' four points: the last strip scans (110,100), (215,130), (30,165), (130,190); with two
#   slots (110,100) has left them when (130,190) comes, so that test is lost and the scan ends at the
#   103.08 of (30,165)-(110,100) instead of the closest pair's 92.20.
counterexample="110,100 130,190 30,165 215,130"
slotCases=(
    "2|10,10 50,20 12,40|1,4,10,0|30.07"
    "3|10,10 50,20 12,40|1,4,15,0|30.07"
    "2|$counterexample|4,7,16,0|103.08"
    "3|$counterexample|4,8,24,0|92.20"
    "4|$counterexample|4,8,32,0|92.20"
)
for entry in "${slotCases[@]}"; do
    IFS='|' read -r slots points divideConquer distance <<<"$entry"
    read -ra pointArguments <<<"$points"
    counts="$("$growth" --slots "$slots" --points "${pointArguments[@]}" | awk -F, '$2 == "divide_conquer" { print $3 "," $4 "," $5 "," $6 }')"
    [[ "$counts" == "$divideConquer" ]] || fail "$slots slots on $points: expected counts $divideConquer, kalvex_growth wrote $counts"
    ended="$("$growth" --slots "$slots" --race 0 "${pointArguments[@]}" | awk -F, 'NF == 10 && $1 == "cp" { print $10 }')"
    [[ "$ended" == "$distance" ]] || fail "$slots slots on $points: the race should end at $distance, kalvex_growth ended at $ended"
done
# slot counts the engine is not built with are refused, not run with four
for slots in 1 5 x; do
    status=0
    "$growth" --slots "$slots" --points 1,1 2,2 3,3 >/dev/null 2>&1 || status=$?
    ((status == 2)) || fail "--slots $slots: expected the usage error 2, kalvex_growth exited with $status"
done

# the exhaustive rows of the committed table: n x n visits, n x (n - 1) pair tests, nothing else
while IFS=, read -r n search mergeSteps candidates probes visits _; do
    [[ "$search" == exhaustive ]] || continue
    expected="0,$((n * (n - 1))),0,$((n * n))"
    [[ "$mergeSteps,$candidates,$probes,$visits" == "$expected" ]] ||
        fail "docs/growth.csv, exhaustive at n = $n: expected $expected, found $mergeSteps,$candidates,$probes,$visits"
done < <(tail -n +2 "$committed")

# the divide-and-conquer rows keep within the bounds the guides derive: at most n ceil(log2 n) merge
# steps per pass and four probes per point and level
while IFS=, read -r n search mergeSteps _ probes _; do
    [[ "$search" == divide_conquer ]] || continue
    levels="$(awk -v n="$n" 'BEGIN { l = 0; while (2 ^ l < n) l++; print l }')"
    awk -v m="$mergeSteps" -v p="$probes" -v n="$n" -v l="$levels" 'BEGIN { exit !(m <= 2 * n * l && p <= 4 * n * l) }' ||
        fail "docs/growth.csv, divide and conquer at n = $n: $mergeSteps merge steps or $probes probes exceed 2 n ceil(log2 n) or 4 n ceil(log2 n)"
done < <(tail -n +2 "$committed")

# the counts of the committed table are the ones the program writes now; the times may differ
fresh="$("$growth" --counts-only 2>/dev/null)"
stored="$(cut -d, -f1-6 "$committed")"
if [[ "$fresh" != "$stored" ]]; then
    fail "docs/growth.csv is out of date; run scripts/docs/plot-growth.sh. Differences (committed < > now):
$(diff <(echo "$stored") <(echo "$fresh") || true)"
fi
[[ "$(wc -l <"$committed")" -gt 2 ]] || fail "docs/growth.csv holds no rows"

source "$source_root/tests/support/doc_numbers.sh"
source "$source_root/tests/support/proof_figures.sh"

((failures == 0)) || exit 1
echo "growth counts: ${#cases[@]} hand-counted lists, ${#slotCases[@]} slot counts, the committed table and $quoted numbers quoted in the docs match kalvex_growth"
