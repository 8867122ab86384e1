# SPDX-License-Identifier: MIT
# kalvex_compress(FILE OUTPUT_VARIABLE): FILE.gz made at build time with gzip -9n, the way Debian
# policy wants manual pages and changelogs (no name or time stamp inside, so the bytes repeat).
function(kalvex_compress file outputVariable)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${file}.gz
                       COMMAND gzip -9nkf ${file}
                       DEPENDS ${file}
                       COMMENT "Compressing ${name}"
                       VERBATIM)
    add_custom_target(kalvex_compress_${name} ALL DEPENDS ${file}.gz)
    set(${outputVariable} ${file}.gz PARENT_SCOPE)
endfunction()
