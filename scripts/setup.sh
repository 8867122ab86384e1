#!/usr/bin/env bash
# Installs what building, running and testing Kalvex need on Debian 12, only what is missing.
# Usage: scripts/setup.sh [--tests] [--package]
#   --tests    also what the tests need (test libraries, virtual X server, the window manager and the
#              Python X library of the real-desktop tests, desktop-file and AppStream validators, the
#              SVG renderer and the Debian packaging tools the package tests use)
#   --package  also what building the Debian package needs
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-liberation fonts-dejavu-core fonts-comic-neue
)
packaging_tools=(dpkg-dev file)
for option in "$@"; do
    case "$option" in
    --tests)
        packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
                   openbox python3-xlib desktop-file-utils appstream librsvg2-bin "${packaging_tools[@]}")
        ;;
    --package) packages+=("${packaging_tools[@]}") ;;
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
