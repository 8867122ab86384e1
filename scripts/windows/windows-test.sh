#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the Windows build's tests under Wine on a virtual X server: the C++ test programs on Qt's
# real "windows" platform, then the installer and the portable zip driven with real X input
# (tests/windows/smoke_test.py, close_input_test.py). Run scripts/windows/windows-build.sh first.
# Usage: scripts/windows/windows-test.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/../.."
project="$PWD"
build="$project/build-windows"
cache="$(scripts/windows/windows-toolchain.sh | tail -n 1)"

windowsPath() { printf 'Z:%s' "${1//\//\\}"; }

cleanup() {
    WINEPREFIX="$build/wine-prefix" wineserver -k 2>/dev/null || true
    if [[ -n "${desktopSession_PID:-}" ]]; then
        kill "$desktopSession_PID" 2>/dev/null && wait "$desktopSession_PID" || true
    fi
}
trap cleanup EXIT

# a fresh Wine prefix for every run, without the Mono and Gecko prompts
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
DISPLAY= wineboot -i >/dev/null 2>&1
wineserver -w

# the tests' own virtual desktop, with its window manager, as every desktop has: without one Wine
# waits two seconds for each window it hides to be confirmed withdrawn, which no one does
# (ShowWindow(SW_HIDE) of any captioned window)
coproc desktopSession { exec tests/run.py tests/harness/hold_desktop.py; }
read -r DISPLAY <&"${desktopSession[0]}" || { echo "the virtual desktop did not start" >&2; exit 1; }
export DISPLAY
# Wine hands a Windows program no QT_* variable, but passes WINEQT_* on without the WINE prefix
runtimeFolders=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
WINEPATH="$(windowsPath "$cache/qt/bin")"
for folder in "${runtimeFolders[@]}" "$cache/gtest/bin"; do WINEPATH+=";$(windowsPath "$folder")"; done
export WINEPATH
export WINEQT_QPA_PLATFORM=windows
WINEQT_PLUGIN_PATH="$(windowsPath "$cache/qt/plugins")"
export WINEQT_PLUGIN_PATH

# Wine's own service processes start with the first program and would keep that program's output
# open for as long as they live: start them here, with their output elsewhere
wineserver -p
wine cmd /c exit 0 </dev/null >/dev/null 2>&1

echo "== the C++ test programs under Wine =="
# a test program that has printed its passing result under Wine has been seen, once, never to end
# (plot_marks_test, 180 s after its last test): a test that times out runs once more, so a hang
# of our own still fails while Wine's rare one at exit does not
ctest --test-dir "$build" --output-on-failure --repeat after-timeout:2 "$@"

echo "== the windows at 150 % display scaling =="
# Windows' own scaling, which Qt follows per monitor; the high-density test sets a scale of its own
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -k
wineserver -w
wineserver -p
wine cmd /c exit 0 </dev/null >/dev/null 2>&1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" \
    -R '^(ui_form|about_window|menu_window|closest_pair_window|threads_window|accessibility_forms)_test$'
wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
wineserver -k
wineserver -w

echo "== the installer and the portable zip, driven as a person would =="
# KALVEX_WINDOWS_SMOKE=0 leaves this and the next part out, for a quicker run of the test programs alone
if [[ "${KALVEX_WINDOWS_SMOKE:-1}" == 1 ]]; then
    status=0
    tests/run.py tests/windows/smoke_test.py --build "$build" --linux-program "$project/build/kalvex" || status=1
    echo "== clicks on the menu during and after the Threads window's close =="
    tests/run.py tests/windows/close_input_test.py --build "$build" || status=1
    exit "$status"
fi
