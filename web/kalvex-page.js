// SPDX-License-Identifier: MIT
// Starts Kalvex on this page: checks that the browser can run it, makes the page cross-origin
// isolated where the host sends no such headers (through our service worker), loads the program
// with Qt's loader and says when it has ended.
"use strict";

const kalvexPage = (() => {
    const notice = document.getElementById("notice");
    const status = document.getElementById("status");
    const advice = document.getElementById("advice");
    const again = document.getElementById("again");
    const screen = document.getElementById("screen");

    function tell(headline, detail) {
        status.textContent = headline;
        advice.textContent = detail || "";
        advice.hidden = !detail;
        notice.hidden = false;
        screen.hidden = true;
        if (globalThis.kalvexTwin)
            kalvexTwin.clear();
    }

    // what keeps this browser from running Kalvex, or "" when nothing does
    function missingWebAssembly() {
        return typeof WebAssembly === "object" ? ""
            : "This browser cannot run WebAssembly, which Kalvex is built for. "
              + "Open this page in a current Chrome, Edge, Firefox or Safari.";
    }

    // browsers give shared memory only to isolated pages, so this is asked once the page is isolated
    function missingThreads() {
        return typeof SharedArrayBuffer === "function" && typeof Atomics === "object" ? ""
            : "This browser does not give web pages threads (shared memory), which Kalvex's race "
              + "needs. Open this page in a current Chrome, Edge, Firefox or Safari.";
    }

    // a page is isolated when it comes with the two cross-origin headers; our service worker adds
    // them for hosts that cannot send them, and one reload puts the page under its control
    async function becomeIsolated() {
        if (window.crossOriginIsolated) {
            sessionStorage.removeItem("kalvexIsolationReload");
            return true;
        }
        if (!window.isSecureContext || !("serviceWorker" in navigator))
            return false;
        if (sessionStorage.getItem("kalvexIsolationReload")) {
            sessionStorage.removeItem("kalvexIsolationReload");
            return false;
        }
        try {
            await navigator.serviceWorker.register("isolation-worker.js");
            await navigator.serviceWorker.ready;
        } catch (error) {
            return false;
        }
        sessionStorage.setItem("kalvexIsolationReload", "1");
        window.location.reload();
        return new Promise(() => {});
    }

    function notIsolated() {
        tell("Kalvex cannot start on this page.",
             "Its race runs in two threads, and browsers give threads only to pages sent with the "
             + "headers Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: "
             + "require-corp, or served over HTTPS (or from this computer) so that Kalvex can add them "
             + "itself. Ask whoever publishes this page, or start it with scripts/web/serve-web.sh.");
    }

    function ended(crashed, exitText) {
        if (crashed) {
            tell("Kalvex stopped because of an error.",
                 (exitText ? exitText + ". " : "") + "Reload the page to start it again.");
        } else {
            tell("Kalvex has ended.", "You left it with Sair. To start it again, reload the page or "
                 + "press the button below.");
        }
        again.hidden = false;
    }

    // The program hears the keyboard only while its canvas has the page's focus. Qt keeps pointer
    // presses from moving the page's focus, and a Tab that no window uses would move it out of the
    // program, after which Escape would no longer reach About: so a press gives the canvas the
    // focus, and Tab stays inside the program, as on the desktop (with the accessibility twin it
    // goes round the twin's controls of the window that takes input, accessibility-twin.js).
    function keepKeyboard() {
        screen.addEventListener("pointerdown", () => screen.focus({ preventScroll: true }));
        screen.addEventListener("keydown", (event) => {
            if (event.key === "Tab")
                event.preventDefault();
        });
    }

    // Qt's loader, once started; its module is the running program (measurements read its heap)
    let loader = null;

    async function start() {
        const noWebAssembly = missingWebAssembly();
        if (noWebAssembly) {
            tell("Kalvex cannot run in this browser.", noWebAssembly);
            return;
        }
        if (!(await becomeIsolated())) {
            notIsolated();
            return;
        }
        const noThreads = missingThreads();
        if (noThreads) {
            tell("Kalvex cannot run in this browser.", noThreads);
            return;
        }
        status.textContent = "Loading Kalvex…";
        loader = QtLoader({
            canvasElements: [screen],
            showLoader(loaderStatus) {
                status.textContent = loaderStatus === "Compiling" ? "Preparing Kalvex…" : "Loading Kalvex…";
                notice.hidden = false;
                screen.hidden = true;
            },
            showError(errorText) {
                tell("Kalvex could not start.", String(errorText));
            },
            showExit(crashed) {
                ended(crashed, loader.exitText);
            },
            showCanvas() {
                notice.hidden = true;
                screen.hidden = false;
                screen.focus();
            },
        });
        // Qt's loader keeps quiet when the program ends with status 0, as Kalvex does with Sair; its
        // settings for the program (window.moduleConfig) take our own ends first
        self.moduleConfig.quit = (status, reason) => {
            const clean = !reason || reason.name === "ExitStatus";
            ended(!clean || status !== 0, clean ? "" : String(reason));
            // as the runtime's own quit does: unwind the program's stack, which must not go on
            throw reason;
        };
        self.moduleConfig.onAbort = (text) => ended(true, String(text));
        loader.loadEmscriptenModule("kalvex");
    }

    again.addEventListener("click", () => window.location.reload());
    keepKeyboard();
    return { start, module: () => (loader ? loader.module() : null) };
})();

window.addEventListener("load", () => kalvexPage.start());
