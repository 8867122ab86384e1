#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Adds the line "SPDX-License-Identifier: MIT" to every source file that scripts/dev/spdx-check.sh finds
# without it: as the first line, or after the "#!" line of a script; "//" comments in C++, "#" in
# shell and CMake files. Files that have the line are left as they are.
# Usage: scripts/dev/spdx-add.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

readonly identifier="SPDX-License-Identifier: MIT"
added=0
while IFS= read -r file; do
    case "$file" in
    *.cpp | *.h) line="// $identifier" ;;
    *) line="# $identifier" ;;
    esac
    if [[ "$(head -c 2 -- "$file")" == '#!' ]]; then
        sed -i "1a $line" -- "$file"
    elif [[ -s "$file" ]]; then
        sed -i "1i $line" -- "$file"
    else
        echo "$line" >"$file"
    fi
    echo "$file"
    added=$((added + 1))
done < <(scripts/dev/spdx-check.sh --list)
echo "spdx-add: licence line added to $added file(s)" >&2
