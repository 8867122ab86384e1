// SPDX-License-Identifier: MIT
// Input made while a window of Kalvex was closing must not act once it has closed. The program
// runs on this page's thread, so what a person did while a close ran waits in the browser's queue
// and would reach the program afterwards. As each close ends the program sets a cut-off on the
// page's clock (kalvexInputBarrier.cutAt(performance.now())); every event made up to it (its
// timeStamp is on the same clock) stops here, in the capture phase on the window, before the
// program's own listeners on the canvas see it, and so does the rest of each gesture it began.
"use strict";

const kalvexInputBarrier = (() => {
    let cutOff = -Infinity;
    const droppedPointers = new Set();
    const droppedKeys = new Set();
    const droppedTouches = new Set();

    function drop(event) {
        event.stopImmediatePropagation();
        event.preventDefault();
    }

    function madeBeforeCut(event) {
        return event.timeStamp <= cutOff;
    }

    // a press begins a gesture of its own: one whose earlier gesture ended unseen is not held
    // against it
    function onPress(dropped, id, event) {
        dropped.delete(id);
        if (madeBeforeCut(event)) {
            dropped.add(id);
            drop(event);
        }
    }

    function onRest(dropped, id, event, ends) {
        if (!dropped.has(id))
            return;
        if (ends)
            dropped.delete(id);
        drop(event);
    }

    function touchIds(event) {
        return Array.from(event.changedTouches, (touch) => touch.identifier);
    }

    const listeners = {
        pointerdown: (event) => onPress(droppedPointers, event.pointerId, event),
        pointermove: (event) => onRest(droppedPointers, event.pointerId, event, false),
        pointerup: (event) => onRest(droppedPointers, event.pointerId, event, true),
        pointercancel: (event) => onRest(droppedPointers, event.pointerId, event, true),
        keydown: (event) => {
            if (!event.repeat)
                onPress(droppedKeys, event.code, event);
            else if (madeBeforeCut(event))
                drop(event);
            else
                onRest(droppedKeys, event.code, event, false);
        },
        keypress: (event) => onRest(droppedKeys, event.code, event, false),
        keyup: (event) => onRest(droppedKeys, event.code, event, true),
        touchstart: (event) => {
            const ids = touchIds(event);
            ids.forEach((id) => droppedTouches.delete(id));
            if (madeBeforeCut(event)) {
                ids.forEach((id) => droppedTouches.add(id));
                drop(event);
            }
        },
        touchmove: (event) => {
            if (touchIds(event).some((id) => droppedTouches.has(id)))
                drop(event);
        },
        touchend: (event) => {
            const ids = touchIds(event);
            if (ids.some((id) => droppedTouches.has(id)))
                drop(event);
            ids.forEach((id) => droppedTouches.delete(id));
        },
        wheel: (event) => {
            if (madeBeforeCut(event))
                drop(event);
        },
    };
    listeners.touchcancel = listeners.touchend;
    for (const [type, listener] of Object.entries(listeners))
        window.addEventListener(type, listener, { capture: true, passive: false });

    return {
        cutAt(time) {
            cutOff = time;
        },
        // for what the page itself hands the program (the accessibility twin's presses)
        madeBeforeCut,
    };
})();
globalThis.kalvexInputBarrier = kalvexInputBarrier;
