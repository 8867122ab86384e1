// SPDX-License-Identifier: MIT
// Fits Kalvex's windows on a small screen. Qt centres each window on the canvas at the page's own
// pixel size, so on a phone the widest window (Closest Pair) or, lying sideways, the tallest one
// (Threads) would stand past the screen's edges. Where the page at device width does not hold
// them, the viewport is made wide enough that it does in both directions; the browser then shows
// the whole page scaled down to the screen, and touch and mouse still land on what is under them.
"use strict";

(() => {
    // the largest window with the frame Qt draws round it, and a little page beside it
    const NEEDED_WIDTH = 593;
    const NEEDED_HEIGHT = 430;
    const viewport = document.querySelector("meta[name=viewport]");
    const deviceWidth = "width=device-width, initial-scale=1";

    function fit() {
        viewport.content = deviceWidth;
        const width = window.innerWidth, height = window.innerHeight;
        if (width >= NEEDED_WIDTH && height >= NEEDED_HEIGHT)
            return;
        // the layout's height follows its width at the screen's own proportions
        const layoutWidth = Math.ceil(Math.max(NEEDED_WIDTH, NEEDED_HEIGHT * width / height));
        viewport.content = `width=${layoutWidth}`;
    }

    fit();
    // turning the phone changes the proportions, so the fit is made again for the new ones
    screen.orientation?.addEventListener("change", fit);
    window.addEventListener("orientationchange", fit);
})();
