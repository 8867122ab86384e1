#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building, running and testing Kalvex need on Debian 12, only what is missing.
# Usage: scripts/dev/setup.sh [--tests] [--package] [--windows] [--web]
#   --tests    also what the tests need: test libraries, the virtual X server, a window manager and
#              X input and grabbing tools, desktop-file and AppStream validators, the SVG renderer,
#              gnuplot, the accessibility bus with its Python reader, the manual page formatter,
#              and the Debian packaging tools and lintian
#   --package  also what building the Debian package needs
#   --windows  also what building and testing for Windows needs: mingw-w64, Wine, NSIS, zip, Qt's
#              host tools for the cross build, GoogleTest's sources and Debian's source tools
#   --web      also what building and testing for the browser needs: emscripten with its JavaScript
#              optimizer, Chromium for the browser tests with Python's WebSocket client that drives it
#              and its picture library, Firefox ESR and WebKitGTK's MiniBrowser with its WebDriver,
#              the virtual X server they draw on, and Debian's source tools
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    fonts-liberation fonts-dejavu-core fonts-comic-neue
)
packaging_tools=(dpkg-dev file)
for option in "$@"; do
    case "$option" in
    --tests)
        packages+=(
            libgtest-dev libgmock-dev libbenchmark-dev
            xvfb xauth xdotool x11-utils x11-apps imagemagick openbox python3-xlib
            desktop-file-utils appstream librsvg2-bin
            gnuplot-nox
            dbus-daemon at-spi2-core python3-pyatspi
            man-db lintian
            "${packaging_tools[@]}"
        )
        ;;
    --package) packages+=("${packaging_tools[@]}") ;;
    --windows)
        packages+=(
            g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine fonts-wine nsis zip unzip
            googletest dpkg-dev xz-utils
        )
        ;;
    --web)
        packages+=(
            emscripten node-acorn chromium python3-websocket python3-pil dpkg-dev xz-utils
            firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb xauth python3-xlib
        )
        ;;
    *) echo "setup.sh: unknown option $option" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
