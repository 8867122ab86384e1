# SPDX-License-Identifier: MIT
# Library, sourced by the Qt cross-build scripts: Debian's own qt6-base source at the installed
# qt6-base-dev version, unpacked with Debian's patches into one cache folder both cross-builds share.
# Not a command: `source scripts/lib/qt-source.sh`, then `qtSourceFolder` prints the unpacked tree,
# qtUnusedFeatures lists the features the program does not use, and qtCrossBuild and
# googleTestCrossBuild build Qt and GoogleTest into a cross-build's cache.

# Qt's features the program does not use, left out of both cross-built Qts: no network, SQL, XML,
# printing, image formats beyond PNG, XPM, BMP and ICO, none of the widgets and dialogs it never
# shows, and none of the models, calendars, text formats and system services only those or other
# modules use. Each one left out is code neither cross-build compiles. What stays, though the
# program shows none of it: the widgets Windows' native style draws by name (item views, line, spin
# and text editors, combo boxes, tabs, input dialogs), menus, tool bars and main windows, which
# QtWidgets' compatibility code builds, the file system model its headers name, and the MIME types
# the browser's drag and drop reads.
qtUnusedFeatures=(
    -no-feature-jpeg -no-feature-gif -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-testlib -no-feature-androiddeployqt
    -no-feature-graphicsview -no-feature-graphicseffect -no-feature-filedialog -no-feature-colordialog
    -no-feature-fontdialog -no-feature-progressdialog -no-feature-errormessage -no-feature-wizard
    -no-feature-mdiarea -no-feature-dockwidget -no-feature-statusbar -no-feature-statustip
    -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-undoview -no-feature-fontcombobox
    -no-feature-columnview -no-feature-listwidget -no-feature-treewidget -no-feature-tablewidget
    -no-feature-datawidgetmapper -no-feature-completer -no-feature-fscompleter
    -no-feature-textbrowser -no-feature-syntaxhighlighter -no-feature-contextmenu
    -no-feature-splitter -no-feature-toolbox -no-feature-lcdnumber -no-feature-dial
    -no-feature-rubberband -no-feature-splashscreen -no-feature-keysequenceedit
    -no-feature-commandlinkbutton -no-feature-scroller -no-feature-whatsthis -no-feature-formlayout
    -no-feature-sizegrip -no-feature-style-stylesheet
    -no-feature-pdf -no-feature-textodfwriter -no-feature-textmarkdownreader
    -no-feature-textmarkdownwriter -no-feature-movie -no-feature-undocommand -no-feature-systemtrayicon
    -no-feature-tabletevent -no-feature-sessionmanager -no-feature-vulkan
    -no-feature-sortfilterproxymodel -no-feature-identityproxymodel -no-feature-transposeproxymodel
    -no-feature-concatenatetablesproxymodel -no-feature-stringlistmodel -no-feature-mimetype-database
    -no-feature-jalalicalendar -no-feature-islamiccivilcalendar -no-feature-sharedmemory
    -no-feature-systemsemaphore -no-feature-filesystemwatcher -no-feature-commandlineparser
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

# qtPatchedSource FOLDER PATCH...: prints a copy of the source in FOLDER with the patches applied;
# the copy is hard links to the shared tree except for the files the patches change, which get
# their own copies first, so the shared tree stays as Debian made it
qtPatchedSource() {
    local folder="$1" source patch file
    shift
    source="$(qtSourceFolder)"
    if [[ ! -f "$folder/.complete" ]]; then
        rm -rf "$folder"
        cp -al "$source" "$folder" 2>/dev/null || { rm -rf "$folder"; cp -a "$source" "$folder"; }
        # the shared tree's own mark came along as a link: the copy is complete only once patched
        rm -f "$folder/.complete"
        for patch in "$@"; do
            for file in $(sed -n 's#^+++ b/\([^[:space:]]*\).*#\1#p' "$patch"); do
                cp --remove-destination "$source/$file" "$folder/$file"
            done
            patch -d "$folder" -p1 --forward --quiet <"$patch" >&2
        done
        touch "$folder/.complete"
    fi
    echo "$folder"
}

# qtCrossBuild CACHE TOOLCHAIN_FILE CONFIGURE_OPTIONS...: configures, builds and installs Qt from
# the source (QT_SOURCE_TREE when set, else Debian's unpacked tree) into CACHE/qt for the target of
# the CMake toolchain file; a build an earlier run left half done goes on where it stopped
# (configured afresh, ninja rebuilds only what the options change)
qtCrossBuild() {
    local cache="$1" toolchainFile="$2" qtSource work
    shift 2
    qtSource="${QT_SOURCE_TREE:-$(qtSourceFolder)}"
    work="$cache/work"
    rm -rf "$cache/qt"
    mkdir -p "$work/build"
    rm -f "$work/build/CMakeCache.txt"
    (cd "$work/build" &&
        "$qtSource/configure" -prefix "$cache/qt" "$@" -- -G Ninja "-DCMAKE_TOOLCHAIN_FILE=$toolchainFile" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2 &&
        cmake --build . --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2 &&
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
