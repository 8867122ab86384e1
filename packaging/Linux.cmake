# SPDX-License-Identifier: MIT
# Installation on a Linux desktop (program, menu entry, icon theme, AppStream metadata) and the
# Debian package built from it with CPack. Included by CMakeLists.txt beside this file.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Compress.cmake)

set(KALVEX_RELEASE_DATE "2026-12-14")
set(KALVEX_PACKAGE_CONTACT "Kalvex developers <kalvex@example.org>" CACHE STRING
    "Maintainer of the Debian package")

set(KALVEX_DESKTOP_ENTRY ${CMAKE_CURRENT_BINARY_DIR}/${KALVEX_APPLICATION_ID}.desktop)
set(KALVEX_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/${KALVEX_APPLICATION_ID}.metainfo.xml)
configure_file(kalvex.desktop.in ${KALVEX_DESKTOP_ENTRY} @ONLY)
configure_file(kalvex.metainfo.xml.in ${KALVEX_METAINFO} @ONLY)
configure_file(kalvex.1.in ${CMAKE_CURRENT_BINARY_DIR}/kalvex.1 @ONLY)
kalvex_compress(${CMAKE_CURRENT_BINARY_DIR}/kalvex.1 KALVEX_MANUAL_PAGE)

install(TARGETS kalvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KALVEX_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KALVEX_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KALVEX_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
set(KALVEX_ICON_THEME_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size ${KALVEX_PROGRAM_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/kalvex-${size}.png
            DESTINATION ${KALVEX_ICON_THEME_DIR}/${size}x${size}/apps RENAME ${KALVEX_APPLICATION_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/kalvex.svg
        DESTINATION ${KALVEX_ICON_THEME_DIR}/scalable/apps RENAME ${KALVEX_APPLICATION_ID}.svg)
# The teacher's guide in both languages and the growth page, with their pictures: what the manual
# page's See Also points to.
kalvex_install_documents(${CMAKE_INSTALL_DATADIR}/doc/kalvex)

# The Debian package: prefix /usr, library dependencies found by dpkg-shlibdeps, plus the fonts the
# windows ask for by their substitutes (the X11 platform plugin ships with libqt6gui6). One package
# of the program's files and the "debian" component's copyright file and changelog.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvex)
# The program's version and the package's revision: 2.0.0-1, the first package of 2.0.0.
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(KALVEX_DEBIAN_VERSION ${CPACK_DEBIAN_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_PACKAGE_VENDOR "Kalvex developers")
set(CPACK_PACKAGE_CONTACT "${KALVEX_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program for the closest-pair problem")
# Lines of the long description stay under 80 columns, as Debian's package tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Kalvex 2.0 shows how the two nearest points among many are found.\n"
    "In its Closest Pair window the points move, and after every move a\n"
    "divide-and-conquer search finds the nearest two again and draws them in\n"
    "yellow. In its Threads window a divide-and-conquer search races an\n"
    "exhaustive one, each drawing every step it takes in its own thread.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, fonts-comic-neue")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, at-spi2-core")
include(${CMAKE_CURRENT_LIST_DIR}/DebianDocuments.cmake)
include(CPack)

if(KALVEX_BUILD_TESTS)
    set(KALVEX_PACKAGING_TESTS ${PROJECT_SOURCE_DIR}/tests)
    add_test(NAME packaging_desktop_entry_valid COMMAND desktop-file-validate ${KALVEX_DESKTOP_ENTRY})
    add_test(NAME packaging_metainfo_valid
             COMMAND appstreamcli validate --no-net --strict --pedantic ${KALVEX_METAINFO})
    add_test(NAME packaging_install_tree
             COMMAND ${KALVEX_PACKAGING_TESTS}/packaging_install_test.sh ${CMAKE_BINARY_DIR} ${KALVEX_APPLICATION_ID})
    add_test(NAME packaging_deb
             COMMAND ${KALVEX_PACKAGING_TESTS}/packaging_deb_test.sh ${CMAKE_BINARY_DIR} ${KALVEX_APPLICATION_ID})
    add_test(NAME packaging_pictures_current COMMAND ${KALVEX_PACKAGING_TESTS}/packaging_pictures_test.sh)
    add_test(NAME packaging_spdx_lines COMMAND ${PROJECT_SOURCE_DIR}/scripts/dev/spdx-check.sh)
    kalvex_test_limits(packaging_desktop_entry_valid 60)
    kalvex_test_limits(packaging_metainfo_valid 60)
    kalvex_test_limits(packaging_install_tree 180)
    kalvex_test_limits(packaging_deb 180)
    kalvex_test_limits(packaging_pictures_current 60)
    kalvex_test_limits(packaging_spdx_lines 60)
endif()
