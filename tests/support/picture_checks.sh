# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the tests that hold committed pictures against ones made anew.
# pictureMatches FRESH COMMITTED FUZZ SHOWN REMEDY: succeeds when the committed picture exists and no
# pixel differs from the fresh one by more than FUZZ (a percentage, 0 for exact pixels); otherwise
# says why, naming the picture as SHOWN and what to run as REMEDY, and fails
pictureMatches() {
    local fresh="$1" committed="$2" fuzz="$3" shown="$4" remedy="$5" differing
    if [[ ! -f "$committed" ]]; then
        echo "FAIL: $shown is missing; run $remedy" >&2
        return 1
    fi
    differing="$(compare -metric AE -fuzz "$fuzz%" "$fresh" "$committed" null: 2>&1 || true)"
    if [[ "$differing" != 0 ]]; then
        echo "FAIL: $shown differs in $differing pixels; run $remedy" >&2
        return 1
    fi
}
