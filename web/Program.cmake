# SPDX-License-Identifier: MIT
# What the program needs in a browser, included where the kalvex target is made: Qt reads these
# settings when it finishes the target, at the end of that directory.

# the free faces the windows' fonts map to (the browser has no system fonts), compiled in
set(KALVEX_WEB_FONTS
    /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
    /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
    /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf)
foreach(font ${KALVEX_WEB_FONTS})
    get_filename_component(fontName ${font} NAME)
    set_source_files_properties(${font} PROPERTIES QT_RESOURCE_ALIAS ${fontName})
endforeach()
qt_add_resources(kalvex fonts PREFIX /fonts FILES ${KALVEX_WEB_FONTS})

# Memory is fixed where threads run (it cannot grow); measured need plus room, see web-build.sh.
set(KALVEX_WEB_MEMORY_MB 96 CACHE STRING "The program's memory in the browser, in MiB")
math(EXPR webMemory "${KALVEX_WEB_MEMORY_MB} * 1024 * 1024")
# the race's two workers, started with the page so Start waits for nothing
set_target_properties(kalvex PROPERTIES QT_WASM_INITIAL_MEMORY ${webMemory} QT_WASM_PTHREAD_POOL_SIZE 2)
# the top of the program's heap can be read (sbrk), to measure what it needs
target_link_options(kalvex PRIVATE "SHELL:-s EXPORTED_FUNCTIONS=_main,_sbrk")
