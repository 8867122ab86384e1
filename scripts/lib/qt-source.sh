# SPDX-License-Identifier: MIT
# Library, sourced by the Qt cross-build scripts: Debian's own qt6-base source at the installed
# qt6-base-dev version, unpacked with Debian's patches into one cache folder both cross-builds share.
# Not a command: `source scripts/lib/qt-source.sh`, then `qtSourceFolder` prints the unpacked tree,
# qtUnusedFeatures lists the features the program does not use, and qtCrossBuild and
# googleTestCrossBuild build Qt and GoogleTest into a cross-build's cache.

# Qt's features the program does not use, left out of both cross-built Qts: no network, SQL, XML,
# printing, image formats beyond PNG, XPM, BMP and ICO, none of the widgets it never shows (item
# views, text editors, line and spin editors, ...; menus, menu bars, tool bars and main windows
# stay, as QtWidgets' compatibility code always builds them), and none of the models, calendars,
# text formats and system services that only those widgets or other modules use. Each one left out
# is code neither cross-build compiles.
qtUnusedFeatures=(
    -no-feature-jpeg -no-feature-gif -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-testlib -no-feature-androiddeployqt
    -no-feature-graphicsview -no-feature-filedialog -no-feature-colordialog -no-feature-fontdialog
    -no-feature-wizard -no-feature-mdiarea -no-feature-calendarwidget -no-feature-datetimeedit
    -no-feature-undoview -no-feature-fontcombobox -no-feature-pdf -no-feature-textodfwriter
    -no-feature-movie
    -no-feature-itemviews -no-feature-textedit -no-feature-dockwidget
    -no-feature-contextmenu
    -no-feature-tabbar -no-feature-tabwidget -no-feature-splitter -no-feature-spinbox
    -no-feature-combobox -no-feature-lineedit -no-feature-toolbox -no-feature-stackedwidget
    -no-feature-lcdnumber -no-feature-dial -no-feature-rubberband -no-feature-splashscreen
    -no-feature-keysequenceedit -no-feature-errormessage -no-feature-inputdialog
    -no-feature-progressdialog -no-feature-statusbar -no-feature-statustip
    -no-feature-commandlinkbutton -no-feature-groupbox -no-feature-radiobutton -no-feature-scroller
    -no-feature-graphicseffect -no-feature-whatsthis -no-feature-datawidgetmapper
    -no-feature-formlayout -no-feature-sizegrip -no-feature-style-stylesheet
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-undocommand
    -no-feature-standarditemmodel -no-feature-filesystemmodel -no-feature-systemtrayicon
    -no-feature-tabletevent -no-feature-sessionmanager -no-feature-vulkan
    -no-feature-sortfilterproxymodel -no-feature-identityproxymodel -no-feature-transposeproxymodel
    -no-feature-concatenatetablesproxymodel -no-feature-stringlistmodel -no-feature-jalalicalendar
    -no-feature-islamiccivilcalendar -no-feature-sharedmemory -no-feature-systemsemaphore
    -no-feature-filesystemwatcher -no-feature-mimetype -no-feature-commandlineparser
)

# the version the host tools (moc, rcc, uic) have; a cross-built Qt must be the very same
qtSourceVersion() { dpkg-query -W -f='${Version}' qt6-base-dev; }

# prints the unpacked source tree, fetching and unpacking it first when missing
qtSourceFolder() {
    local version sudo="" root folder
    version="$(qtSourceVersion)"
    if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
    root="${KALVEX_QT_SOURCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalvex-qt-source}"
    folder="$root/${version//[^A-Za-z0-9.+-]/_}"
    # marked complete inside the unpacked tree, as the cross-builds mark their qt/ and gtest/
    if [[ ! -f "$folder/source/.complete" ]]; then
        if ! grep -rqs '^Types: deb-src' /etc/apt/sources.list.d/; then
            # the source stanza mirrors the binary one, so the source is the installed version's
            $sudo tee /etc/apt/sources.list.d/kalvex-debian-sources.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
            $sudo apt-get update -q >&2
        fi
        rm -rf "$folder"
        mkdir -p "$folder"
        # unpacked with Debian's patches applied (one of them is why androiddeployqt is off in both builds)
        (cd "$folder" && apt-get source -q --download-only "qt6-base=$version" >&2 &&
            dpkg-source -x qt6-base_*.dsc source >&2 && rm -f qt6-base_*)
        touch "$folder/source/.complete"
    fi
    echo "$folder/source"
}

# qtCrossBuild CACHE TOOLCHAIN_FILE CONFIGURE_OPTIONS...: configures, builds and installs Qt from
# the source into CACHE/qt for the target of the CMake toolchain file; a build an earlier run left
# half done goes on where it stopped (configured afresh, ninja rebuilds only what the options change)
qtCrossBuild() {
    local cache="$1" toolchainFile="$2" qtSource work
    shift 2
    qtSource="$(qtSourceFolder)"
    work="$cache/work"
    rm -rf "$cache/qt"
    mkdir -p "$work/build"
    rm -f "$work/build/CMakeCache.txt"
    (cd "$work/build" &&
        "$qtSource/configure" -prefix "$cache/qt" "$@" -- -G Ninja "-DCMAKE_TOOLCHAIN_FILE=$toolchainFile" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2 &&
        cmake --build . --parallel "$(nproc)" >&2 &&
        cmake --install . >&2)
    rm -rf "$work"
}

# googleTestCrossBuild CACHE TOOLCHAIN_FILE [CMAKE_OPTIONS...]: Debian's GoogleTest source built
# for the same target into CACHE/gtest, marked complete
googleTestCrossBuild() {
    local cache="$1" toolchainFile="$2"
    shift 2
    rm -rf "$cache/gtest" "$cache/gtest-build"
    cmake -S /usr/src/googletest -B "$cache/gtest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_TOOLCHAIN_FILE=$toolchainFile" "-DCMAKE_INSTALL_PREFIX=$cache/gtest" "$@" >&2
    cmake --build "$cache/gtest-build" --parallel "$(nproc)" >&2
    cmake --install "$cache/gtest-build" >&2
    rm -rf "$cache/gtest-build"
    touch "$cache/gtest/.complete"
}
