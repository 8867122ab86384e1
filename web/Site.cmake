# SPDX-License-Identifier: MIT
# The browser's site, made by `cmake --install` into a folder of static files that any web host
# serves: our page with Qt's loader, the program's files (its browser settings are in
# Program.cmake), the icon, the documents and the licences. Included by packaging/CMakeLists.txt.
set(kalvexSitePage index.html kalvex.css input-barrier.js accessibility-twin.js kalvex-page.js isolation-worker.js)
list(TRANSFORM kalvexSitePage PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
install(FILES ${kalvexSitePage} DESTINATION .)
install(FILES $<TARGET_FILE_DIR:kalvex>/kalvex.js $<TARGET_FILE_DIR:kalvex>/kalvex.wasm
        $<TARGET_FILE_DIR:kalvex>/kalvex.worker.js $<TARGET_FILE_DIR:kalvex>/qtloader.js DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/kalvex-32.png ${PROJECT_SOURCE_DIR}/resources/icons/kalvex-256.png
        DESTINATION .)
kalvex_install_documents(docs)
kalvex_install_licences(web)
