// SPDX-License-Identifier: MIT
// Starts Kalvex on this page: checks that the browser can run it, installs our service worker
// (which keeps the site for offline use and makes the page cross-origin isolated where the host
// sends no such headers), loads the program with Qt's loader and says when it has ended. When
// Kalvex cannot start, the page names the cause and what cures it (the notice's data-cause says
// which, for tests).
"use strict";

const kalvexPage = (() => {
    const notice = document.getElementById("notice");
    const status = document.getElementById("status");
    const advice = document.getElementById("advice");
    const again = document.getElementById("again");
    const screen = document.getElementById("screen");

    function tell(headline, detail, cause) {
        notice.dataset.cause = cause || "";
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
            : "This browser cannot run WebAssembly, which Kalvex is built for, or has it turned off "
              + "(as some security settings do). Turn it on, or open this page in a current Chrome, "
              + "Edge, Firefox or Safari.";
    }

    // browsers give shared memory only to isolated pages, so this is asked once the page is isolated
    function missingThreads() {
        return typeof SharedArrayBuffer === "function" && typeof Atomics === "object" ? ""
            : "This browser does not give web pages threads (shared memory), which Kalvex's race "
              + "needs. Open this page in a current Chrome, Edge, Firefox or Safari.";
    }

    // installs the service worker; true once it is there. A page not yet isolated is reloaded
    // once it is, so that its answers carry the headers
    async function installWorker() {
        if (!window.isSecureContext || !("serviceWorker" in navigator))
            return false;
        try {
            await navigator.serviceWorker.register("isolation-worker.js");
            await navigator.serviceWorker.ready;
            return true;
        } catch (error) {
            return false;
        }
    }

    // a page is isolated when it comes with the two cross-origin headers; our service worker adds
    // them for hosts that cannot send them, and one reload puts the page under its control. Gives
    // "" once isolated, else why not: "insecure", "no-worker" or "headers"
    async function becomeIsolated() {
        if (window.crossOriginIsolated) {
            sessionStorage.removeItem("kalvexIsolationReload");
            installWorker();
            return "";
        }
        if (!window.isSecureContext)
            return "insecure";
        if (sessionStorage.getItem("kalvexIsolationReload")) {
            sessionStorage.removeItem("kalvexIsolationReload");
            return "headers";
        }
        if (!(await installWorker()))
            return "no-worker";
        sessionStorage.setItem("kalvexIsolationReload", "1");
        window.location.reload();
        return new Promise(() => {});
    }

    const NOT_ISOLATED = {
        "insecure": "This page came over plain HTTP from another computer, where browsers let Kalvex "
            + "add them itself only over HTTPS. Open it through an https:// address, or ask whoever "
            + "publishes it to send those headers.",
        "no-worker": "Kalvex adds them itself with a small helper (a service worker), which this "
            + "window does not allow: private windows and some privacy settings refuse it. Open "
            + "Kalvex in a normal window, or allow this site to store data.",
        "headers": "Kalvex's helper (a service worker) could not add them in this browser. Ask "
            + "whoever publishes this page to send those headers, or open it in a current Chrome, "
            + "Edge, Firefox or Safari.",
    };

    function notIsolated(cause) {
        tell("Kalvex cannot start on this page.",
             "Its race runs in two threads, and browsers give threads only to pages sent with the "
             + "headers Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: "
             + "require-corp. " + NOT_ISOLATED[cause], cause);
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
            tell("Kalvex cannot run in this browser.", noWebAssembly, "webassembly");
            return;
        }
        const isolation = await becomeIsolated();
        if (isolation) {
            notIsolated(isolation);
            return;
        }
        const noThreads = missingThreads();
        if (noThreads) {
            tell("Kalvex cannot run in this browser.", noThreads, "threads");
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
        if (!loader.webGLSupported) {
            tell("Kalvex cannot run in this browser.",
                 "Kalvex draws its windows with WebGL, which this browser has turned off or cannot "
                 + "give on this computer. Turn on hardware acceleration (or WebGL) in the browser's "
                 + "settings, update the graphics driver, or open this page in another browser.", "webgl");
            return;
        }
        loader.loadEmscriptenModule("kalvex");
    }

    again.addEventListener("click", () => window.location.reload());
    keepKeyboard();
    return { start, module: () => (loader ? loader.module() : null) };
})();

window.addEventListener("load", () => kalvexPage.start());
