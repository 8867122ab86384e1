#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Serves the browser build (build-web/site/, or the folder given) on 127.0.0.1 with the two headers
# that make the page cross-origin isolated, which the race's threads need. Open the address it prints.
# Usage: scripts/web/serve-web.sh [--port N] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/../.."
port=8080
site=build-web/site
while (($#)); do
    case "$1" in
    --port) port="$2"; shift 2 ;;
    *) site="$1"; shift ;;
    esac
done
[[ -f "$site/index.html" ]] || { echo "serve-web.sh: no site in $site (build it with scripts/web/web-build.sh)" >&2; exit 2; }
echo "Kalvex on http://127.0.0.1:$port/ (Ctrl+C ends the server)"
exec web/serve.py "$site" "$port"
