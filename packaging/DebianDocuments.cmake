# SPDX-License-Identifier: MIT
# The documents Debian policy asks of every package, in /usr/share/doc/kalvex: the licence as a
# machine-readable copyright file and the package's changelog; and the package's lintian overrides.
# They go into the "debian" install component, which only the package build installs; a plain
# `cmake --install` leaves them out.

# The licence text without its heading and copyright line, as a copyright file's indented
# paragraph: one leading space a line, " ." for an empty line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
set(KALVEX_LICENSE_TEXT " ${licence}")
set(KALVEX_DEBIAN_COPYRIGHT ${CMAKE_CURRENT_BINARY_DIR}/copyright)
configure_file(copyright.in ${KALVEX_DEBIAN_COPYRIGHT} @ONLY)

# The changelog's date in RFC 2822 form, taken from the release date.
execute_process(COMMAND date --utc --rfc-email --date "${KALVEX_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE KALVEX_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(changelog.Debian.in ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian @ONLY)
kalvex_compress(${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian KALVEX_DEBIAN_CHANGELOG)

set(KALVEX_DEBIAN_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${KALVEX_DEBIAN_COPYRIGHT} ${KALVEX_DEBIAN_CHANGELOG}
        DESTINATION ${KALVEX_DEBIAN_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES lintian-overrides RENAME ${CPACK_PACKAGE_NAME}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)
