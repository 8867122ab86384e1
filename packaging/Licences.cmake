# SPDX-License-Identifier: MIT
# The licences the Windows folder and the browser's site carry beside Kalvex, written once: the
# program's own, and those of what each of them ships (Qt, the compiler's runtime on Windows; the
# emscripten runtime and the fonts compiled in, in the browser). The Debian package carries none
# of these: it ships Kalvex alone, and its copyright file (DebianDocuments.cmake) tells the licence.

# Qt's own build folder lies three levels above its CMake package; its cache keeps what it was
# configured with beside it
get_filename_component(kalvexQtPrefix "${Qt6_DIR}/../../.." ABSOLUTE)
get_filename_component(kalvexQtBuildNote "${kalvexQtPrefix}/../qt-build.txt" ABSOLUTE)

# each entry: the file, its name where it is shipped, the targets that ship it (windows, web)
set(kalvexLicences
    "${PROJECT_SOURCE_DIR}/LICENSE|LICENSE.txt|windows web"
    "/usr/share/common-licenses/LGPL-3|licenses/Qt-LGPL-3.0.txt|windows web"
    "/usr/share/common-licenses/GPL-3|licenses/GPL-3.0.txt|windows web"
    "/usr/share/doc/mingw-w64-common/copyright|licenses/mingw-w64-runtime.txt|windows"
    "/usr/share/doc/gcc-mingw-w64-base/copyright|licenses/gcc-runtime.txt|windows"
    "${CMAKE_BINARY_DIR}/packaging/THIRD-PARTY.txt|licenses/THIRD-PARTY.txt|windows"
    "/usr/share/doc/fonts-liberation/copyright|licenses/fonts-liberation.txt|web"
    "/usr/share/doc/fonts-comic-neue/copyright|licenses/fonts-comic-neue.txt|web"
    "/usr/share/doc/fonts-dejavu-core/copyright|licenses/fonts-dejavu.txt|web"
    "/usr/share/doc/emscripten/copyright|licenses/emscripten.txt|web"
    "${PROJECT_SOURCE_DIR}/web/THIRD-PARTY.txt|licenses/THIRD-PARTY.txt|web"
    "${kalvexQtBuildNote}|licenses/qt-build.txt|web")

# kalvex_install_licences(TARGET): install rules for the licences TARGET ships
function(kalvex_install_licences target)
    foreach(entry ${kalvexLicences})
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 file)
        list(GET fields 1 shippedAs)
        list(GET fields 2 targets)
        string(REPLACE " " ";" targets "${targets}")
        if(target IN_LIST targets)
            get_filename_component(folder "${shippedAs}" DIRECTORY)
            get_filename_component(name "${shippedAs}" NAME)
            install(FILES "${file}" DESTINATION "./${folder}" RENAME "${name}")
        endif()
    endforeach()
endfunction()
