#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian package on this machine and starts the program as a new user would: a fresh
# account with an empty home, launched by the installed desktop entry's command, under a virtual X
# server. Checks that the main window appears with its icon, ends the program with its Sair button,
# expects exit code 0, then purges the package again. Needs root (or sudo) for apt-get.
# Usage: scripts/release/deb-smoke-test.sh [--keep] [PACKAGE.deb]   (without a package: scripts/release/package.sh)
set -euo pipefail
source "$(dirname "$0")/../lib/xvfb.sh"
source "$(dirname "$0")/../lib/button-layout.sh"
cd "$(dirname "$0")/../.."

readonly smokeUser="kalvex-smoke"
readonly windowTimeoutSeconds=20
read -r sairX sairY <<<"$(menuButtonCentre 3)"
readonly sairX sairY

keep=false
if [[ "${1:-}" == "--keep" ]]; then
    keep=true
    shift
fi
package="${1:-}"
[[ -n "$package" ]] || package="$(scripts/release/package.sh)"
package="$(cd "$(dirname "$package")" && pwd)/$(basename "$package")"
[[ -f "$package" ]] || { echo "deb-smoke-test: no package at $package" >&2; exit 1; }

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
scratch="$(mktemp -d)"
chmod 755 "$scratch"
xvfbPid=""
programPid=""
userCreated=false

cleanUp() {
    if [[ -n "$programPid" ]] && kill -0 "$programPid" 2>/dev/null; then kill "$programPid" 2>/dev/null || true; fi
    if [[ -n "$xvfbPid" ]]; then kill "$xvfbPid" 2>/dev/null || true; fi
    if $userCreated; then $sudo userdel --remove "$smokeUser" >/dev/null 2>&1 || true; fi
    if ! $keep; then
        DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -q kalvex >/dev/null 2>&1 || true
    fi
    rm -rf "$scratch"
}
trap cleanUp EXIT

echo "== installing $(basename "$package")"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --reinstall --no-install-recommends "$package" >"$scratch/apt.log" 2>&1 \
    || { cat "$scratch/apt.log" >&2; exit 1; }
[[ -x /usr/bin/kalvex ]] || { echo "FAIL: /usr/bin/kalvex is not installed" >&2; exit 1; }
desktopEntry="$(dpkg -L kalvex | grep '^/usr/share/applications/.*\.desktop$')"
command="$(sed -n 's/^Exec=//p' "$desktopEntry")"
echo "   desktop entry $desktopEntry starts: $command"

runAsUser=()
userName="$(id -un)"
if [[ $(id -u) -eq 0 ]] && command -v useradd >/dev/null; then
    userdel --remove "$smokeUser" >/dev/null 2>&1 || true
    useradd --create-home --shell /bin/sh "$smokeUser"
    userCreated=true
    runAsUser=(runuser -u "$smokeUser" --)
    userName="$smokeUser"
    home="$(getent passwd "$smokeUser" | cut -d: -f6)"
else
    home="$scratch/home"
    mkdir -p "$home"
fi

# not in a subshell, so that xvfbPid stays set for the clean-up
startVirtualDisplay 1024x768 "$scratch" >"$scratch/name" || { echo "FAIL: the virtual X server did not start" >&2; exit 1; }
display="$(cat "$scratch/name")"

echo "== starting it as $userName on display $display"
${runAsUser[@]+"${runAsUser[@]}"} env -i HOME="$home" USER="$userName" PATH=/usr/local/bin:/usr/bin:/bin \
    DISPLAY="$display" LANG=C.UTF-8 sh -c "cd && exec $command" >"$scratch/program.log" 2>&1 &
programPid=$!

window="$(DISPLAY="$display" timeout "$windowTimeoutSeconds" \
    xdotool search --sync --onlyvisible --name '^Kalvex 2\.0$' 2>/dev/null | head -1 || true)"
[[ -n "$window" ]] || { cat "$scratch/program.log" >&2; echo "FAIL: no window named Kalvex 2.0 appeared" >&2; exit 1; }
wmClass="$(DISPLAY="$display" xprop -id "$window" WM_CLASS)"
iconSizes="$(DISPLAY="$display" xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
echo "   window $window: $wmClass; icons: $iconSizes"
[[ -n "$iconSizes" ]] || { echo "FAIL: the window carries no icon" >&2; exit 1; }

DISPLAY="$display" xdotool mousemove --window "$window" "$sairX" "$sairY" click 1
exitCode=0
for _ in $(seq 1 "$((windowTimeoutSeconds * 10))"); do
    kill -0 "$programPid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$programPid" 2>/dev/null; then
    echo "FAIL: the program did not end after Sair" >&2
    exit 1
fi
wait "$programPid" || exitCode=$?
programPid=""
[[ "$exitCode" -eq 0 ]] || { cat "$scratch/program.log" >&2; echo "FAIL: exit code $exitCode" >&2; exit 1; }

echo "deb smoke test passed: installed, started by $userName from the menu entry, ended by Sair with exit code 0"
