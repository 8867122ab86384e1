# SPDX-License-Identifier: MIT
# The documents a lecturer reads beside the program, which the Debian package, the Windows folder
# and the browser's site all carry: paths in docs/, kept in its layout (guide/ and screenshots/
# below the pages).
set(kalvexDocs ${PROJECT_SOURCE_DIR}/docs)
set(KALVEX_DOCUMENTS
    ${kalvexDocs}/guide.md ${kalvexDocs}/guide.pt_BR.md ${kalvexDocs}/growth.md ${kalvexDocs}/growth.pt_BR.md
    ${kalvexDocs}/growth.csv ${kalvexDocs}/growth.svg ${kalvexDocs}/growth.png ${kalvexDocs}/growth.pt_BR.svg
    ${kalvexDocs}/growth.pt_BR.png)
set(KALVEX_GUIDE_PICTURES
    ${kalvexDocs}/guide/race-0-points.png ${kalvexDocs}/guide/race-1-first-pass.png
    ${kalvexDocs}/guide/race-2-second-pass.png ${kalvexDocs}/guide/race-3-strips.png
    ${kalvexDocs}/guide/race-4-exhaustive-done.png ${kalvexDocs}/guide/race-5-both-done.png
    ${kalvexDocs}/guide/strip-1.png ${kalvexDocs}/guide/strip-2.png ${kalvexDocs}/guide/strip-3.png
    ${kalvexDocs}/guide/proof-box.svg ${kalvexDocs}/guide/proof-box.png ${kalvexDocs}/guide/proof-box.pt_BR.svg
    ${kalvexDocs}/guide/proof-box.pt_BR.png ${kalvexDocs}/guide/proof-slots.svg ${kalvexDocs}/guide/proof-slots.png
    ${kalvexDocs}/guide/proof-slots.pt_BR.svg ${kalvexDocs}/guide/proof-slots.pt_BR.png
    ${kalvexDocs}/guide/worked-race-handout.svg ${kalvexDocs}/guide/worked-race-handout.png
    ${kalvexDocs}/guide/worked-race-points.txt)
set(KALVEX_GUIDE_SCREENSHOTS ${kalvexDocs}/screenshots/closest-pair.png)

# kalvex_install_documents(DESTINATION): install rules for all of them below DESTINATION, in the
# layout of docs/ so that their links hold
function(kalvex_install_documents destination)
    install(FILES ${KALVEX_DOCUMENTS} DESTINATION ${destination})
    install(FILES ${KALVEX_GUIDE_PICTURES} DESTINATION ${destination}/guide)
    install(FILES ${KALVEX_GUIDE_SCREENSHOTS} DESTINATION ${destination}/screenshots)
endfunction()
