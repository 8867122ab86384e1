// SPDX-License-Identifier: MIT
// The browser: the page runs the program's user interface thread, so input made while a close
// ran waits in the browser's own queue and reaches Qt afterwards, stamped with the time Qt handles
// it. Each page event carries the time it was made, on the page's clock (performance.now); as a
// close ends, that clock sets the page's cut-off, and the page drops the events made up to it,
// with the rest of each gesture they began, before Qt's listeners see them (web/input-barrier.js).
#include "WebInputBarrier.h"

#include <emscripten.h>

void webDropInputMadeUntilNow()
{
    // clang-format off
    EM_ASM({
        if (globalThis.kalvexInputBarrier)
            globalThis.kalvexInputBarrier.cutAt(performance.now());
    });
    // clang-format on
}
