# SPDX-License-Identifier: MIT
# The browser's site, made by `cmake --install` into a folder of static files that any web host
# serves: our page with Qt's loader, the program's files (its browser settings are in
# Program.cmake), the icons and the web manifest, the documents and the licences; last the service
# worker, written for this build (OfflineWorker.cmake). Included by packaging/CMakeLists.txt.
set(kalvexSitePage index.html kalvex.css phone-fit.js input-barrier.js accessibility-twin.js kalvex-page.js
    kalvex.webmanifest)
set(kalvexSiteProgram kalvex.js kalvex.wasm kalvex.worker.js qtloader.js)
set(kalvexSiteIcons kalvex-32.png kalvex-256.png)
list(TRANSFORM kalvexSitePage PREPEND ${CMAKE_CURRENT_LIST_DIR}/ OUTPUT_VARIABLE pageFiles)
list(TRANSFORM kalvexSiteProgram PREPEND $<TARGET_FILE_DIR:kalvex>/ OUTPUT_VARIABLE programFiles)
list(TRANSFORM kalvexSiteIcons PREPEND ${PROJECT_SOURCE_DIR}/resources/icons/ OUTPUT_VARIABLE iconFiles)
install(FILES ${pageFiles} ${programFiles} ${iconFiles} DESTINATION .)
kalvex_install_documents(docs)
kalvex_install_licences(web)
# the worker keeps what a page once opened needs to start again with no network: everything above
# but the documents and licences, which it keeps once read
install(CODE "set(kalvexWorkerSource \"${CMAKE_CURRENT_LIST_DIR}/isolation-worker.js\")
set(kalvexOfflineFiles \"${kalvexSitePage};${kalvexSiteProgram};${kalvexSiteIcons}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/OfflineWorker.cmake)
