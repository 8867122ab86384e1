# SPDX-License-Identifier: MIT
# Run by `cmake --install` after the site's files are in place (Site.cmake sets kalvexWorkerSource
# and kalvexOfflineFiles): writes the service worker with this build's version, a digest of the
# files it keeps, so that any change to them makes a new worker that browsers install on the next
# visit, and with the list of those files ("./" for the page itself).
set(site "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(digests "")
set(quoted "\"./\"")
foreach(file IN LISTS kalvexOfflineFiles)
    file(SHA256 "${site}/${file}" digest)
    string(APPEND digests "${file} ${digest}\n")
    string(APPEND quoted ", \"${file}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 KALVEX_SITE_VERSION)
set(KALVEX_OFFLINE_FILES "${quoted}")
configure_file("${kalvexWorkerSource}" "${site}/isolation-worker.js" @ONLY)
message(STATUS "Service worker: version ${KALVEX_SITE_VERSION}")
