#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows release of Kalvex on Debian 12: kalvex.exe and its test programs cross-built
# with mingw-w64 against Qt for Windows (scripts/windows/windows-toolchain.sh sets both up), then
#   build-windows/Kalvex-<version>-windows-x64.zip        the portable folder: unzip and run
#   build-windows/Kalvex-<version>-setup-x64.exe          the 64-bit installer
# Fails when a shipped file imports a library that is neither shipped nor part of Windows.
# Usage: scripts/windows/windows-build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
project="$PWD"
cache="$(scripts/windows/windows-toolchain.sh | tail -n 1)"
qt="$cache/qt"
build="$project/build-windows"
mingwRuntime=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix/libstdc++-6.dll
    /usr/lib/gcc/x86_64-w64-mingw32/*-posix/libgcc_s_seh-1.dll
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)

# the test programs run through Wine: the Qt and runtime libraries are found through WINEPATH
if [[ ! -f "$build/build.ninja" ]]; then
    "$qt/bin/qt-cmake" -S "$project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        "-DQT_CHAINLOAD_TOOLCHAIN_FILE=$project/packaging/windows/mingw-w64-x86_64.cmake" \
        "-DGTest_DIR=$cache/gtest/lib/cmake/GTest" -DKALVEX_BUILD_BENCHMARKS=OFF \
        -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DKALVEX_TEST_TIMEOUT_FACTOR=3 >/dev/null
fi
cmake --build "$build" -j "$(nproc)"

version="$(sed -n 's/^project(kalvex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="Kalvex-$version"
stage="$build/stage/$name"
rm -rf "$build/stage"
mkdir -p "$stage"/{platforms,styles,imageformats,licenses,docs}
x86_64-w64-mingw32-strip -o "$stage/kalvex.exe" "$build/kalvex.exe"
cp "$build/app/kalvex.ico" "$stage/"
cp "$qt"/bin/Qt6{Core,Gui,Widgets}.dll "${mingwRuntime[@]}" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$qt/plugins/imageformats/qico.dll" "$stage/imageformats/"
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.dll "$stage"/*/*.dll

# the licences: the program's, and what shipping Qt and the compiler's runtime libraries brings
cp LICENSE "$stage/LICENSE.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/licenses/Qt-LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.0.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-runtime.txt"
{
    echo "Kalvex $version for Windows carries these libraries, unchanged, as DLLs beside kalvex.exe:"
    echo
    echo "Qt 6 (Qt6Core, Qt6Gui, Qt6Widgets and the plugins in platforms, styles, imageformats),"
    echo "under the GNU Lesser General Public License version 3 (Qt-LGPL-3.0.txt, which builds on"
    echo "GPL-3.0.txt). Built from the exact source of the Debian source package"
    echo "$(head -n 1 "$cache/qt-build.txt" | sed 's/^Debian //; s/,.*//'):"
    echo "  https://deb.debian.org/debian/pool/main/q/qt6-base/ (and https://snapshot.debian.org/package/qt6-base/)"
    tail -n +1 "$cache/qt-build.txt"
    echo "You may replace these DLLs with your own build of the same Qt version."
    echo
    echo "The GCC runtime (libstdc++-6.dll, libgcc_s_seh-1.dll; GPL 3 with the GCC Runtime Library"
    echo "Exception, gcc-runtime.txt) and winpthreads (libwinpthread-1.dll; MIT-style licence,"
    echo "mingw-w64-runtime.txt), from Debian's mingw-w64 packages."
} >"$stage/licenses/THIRD-PARTY.txt"
# the teacher's guide and the growth page with their pictures: the .deb's list of documents
# (packaging/Documents.cmake, written out by CMake), in the layout of docs/ so that links hold
while read -r document; do
    mkdir -p "$stage/docs/$(dirname "$document")"
    cp "docs/$document" "$stage/docs/$document"
done <"$build/documents.txt"

scripts/windows/windows-imports-check.sh "$stage"

rm -f "$build/$name-windows-x64.zip"
(cd "$build/stage" && zip -q -r -9 "$build/$name-windows-x64.zip" "$name")

# the uninstaller removes exactly what was installed: files first, then folders deepest first
fileList="$build/stage/uninstall-list.nsh"
(cd "$stage" &&
    find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|' &&
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|') >"$fileList"
makensis -V2 "-DSTAGE=$stage" "-DOUTFILE=$build/$name-setup-x64.exe" "-DVERSION=$version" \
    "-DFILELIST=$fileList" "$project/packaging/windows/installer.nsi"
echo "$build/$name-windows-x64.zip"
echo "$build/$name-setup-x64.exe"
