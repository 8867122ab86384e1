#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every source file names its licence: a comment line "SPDX-License-Identifier: MIT"
# ("//" or "#" and one space before it) within its first lines. Source files are C++ sources and
# headers, shell scripts, CMake files, everything under scripts/ but the patches to Qt (changes to
# Qt's own source, under Qt's licence) and .ci/run, as tracked by git (or found on disk outside a
# git checkout).
# Usage: scripts/dev/spdx-check.sh [--list]   --list prints only the files that lack the line
set -euo pipefail
cd "$(dirname "$0")/../.."

readonly headLines=5
# git's wildcards also match across directories: *.h is every header in the tree
readonly patterns=('*.cpp' '*.h' '*.sh' '*.py' CMakeLists.txt '*/CMakeLists.txt' '*.cmake' 'scripts/*' .ci/run)

sourceFiles() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -- "${patterns[@]}" ':!*.patch'
    else
        find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.py' \
            -o -name CMakeLists.txt -o -name '*.cmake' -o -path './scripts/*' -o -path ./.ci/run \) \
            -printf '%P\n' | grep -v '\.patch$'
    fi | sort -u
}

missing=()
while IFS= read -r file; do
    [[ -f "$file" ]] || continue
    head -n "$headLines" -- "$file" | grep -Eq '^(//|#) SPDX-License-Identifier: MIT$' || missing+=("$file")
done < <(sourceFiles)

if [[ "${1:-}" == "--list" ]]; then
    ((${#missing[@]} == 0)) || printf '%s\n' "${missing[@]}"
    exit 0
fi
if ((${#missing[@]})); then
    echo "no SPDX-License-Identifier: MIT line in the first $headLines lines of:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    echo "spdx-check: ${#missing[@]} file(s) lack the licence line; scripts/dev/spdx-add.sh adds it" >&2
    exit 1
fi
echo "spdx-check: every source file names its licence"
