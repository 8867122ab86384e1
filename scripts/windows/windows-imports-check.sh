#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks a Windows program folder: every library that a shipped .exe or .dll imports is in the
# folder beside kalvex.exe or is one of Windows' own (packaging/windows/system-dlls.txt).
# Usage: scripts/windows/windows-imports-check.sh FOLDER
set -euo pipefail
folder="$1"
systemList="$(dirname "$0")/../../packaging/windows/system-dlls.txt"
declare -A known=()
while read -r dll; do
    [[ -z "$dll" || "$dll" == \#* ]] || known["${dll,,}"]=system
done <"$systemList"
for shipped in "$folder"/*.dll; do
    known["$(basename "${shipped,,}")"]=shipped
done
missing=0
while IFS= read -r -d '' file; do
    while read -r dll; do
        dll="${dll,,}"
        # Windows' API sets resolve to its own libraries
        [[ -n "${known[$dll]:-}" || "$dll" == api-ms-win-* || "$dll" == ext-ms-win-* ]] && continue
        echo "windows-imports-check: ${file#"$folder"/} imports $dll, which is not in the folder" >&2
        missing=1
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
if ((missing)); then
    exit 1
fi
echo "windows-imports-check: every imported library is shipped or part of Windows" >&2
