# SPDX-License-Identifier: MIT
# The Windows folder that the portable zip and the installer pack, made by `cmake --install`:
# kalvex.exe with its icon, the Qt libraries and plugins it loads, the compiler's runtime
# libraries, the documents and the licences. Included by packaging/CMakeLists.txt.
install(TARGETS kalvex RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/app/kalvex.ico DESTINATION .)
install(FILES ${kalvexQtPrefix}/bin/Qt6Core.dll ${kalvexQtPrefix}/bin/Qt6Gui.dll ${kalvexQtPrefix}/bin/Qt6Widgets.dll
        DESTINATION .)
install(FILES ${kalvexQtPrefix}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${kalvexQtPrefix}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
install(FILES ${kalvexQtPrefix}/plugins/imageformats/qico.dll DESTINATION imageformats)
file(GLOB kalvexMingwRuntime /usr/lib/gcc/x86_64-w64-mingw32/*-posix/libstdc++-6.dll
     /usr/lib/gcc/x86_64-w64-mingw32/*-posix/libgcc_s_seh-1.dll /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
install(FILES ${kalvexMingwRuntime} DESTINATION .)
kalvex_install_documents(docs)

# what the folder carries besides Kalvex, with the exact Qt it was built from
file(READ ${kalvexQtBuildNote} KALVEX_QT_BUILD_NOTE)
string(REGEX REPLACE "\n$" "" KALVEX_QT_BUILD_NOTE "${KALVEX_QT_BUILD_NOTE}")
string(REGEX MATCH "^Debian [^,]*" KALVEX_QT_SOURCE "${KALVEX_QT_BUILD_NOTE}")
string(REGEX REPLACE "^Debian " "" KALVEX_QT_SOURCE "${KALVEX_QT_SOURCE}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/THIRD-PARTY.txt.in ${CMAKE_BINARY_DIR}/packaging/THIRD-PARTY.txt @ONLY)
kalvex_install_licences(windows)
