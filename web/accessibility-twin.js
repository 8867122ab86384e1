// SPDX-License-Identifier: MIT
// The program draws its windows on one canvas, which a screen reader cannot read. The program
// hands this page a reading of its accessible windows whenever they change
// (platform/web/WebAccessibility.cpp), and this keeps a twin of them in the page: each window a
// dialog, each button a button, each slider a slider, each bar a progress bar, each drawing area an
// image with its description, each over the place where the canvas shows it and invisible, taking
// no pointer input from the canvas. A press or a slider change on the twin goes back to the program,
// which refuses it where a person's input would not act. What a listener should hear without
// asking (a pair found, a side's progress) goes to a polite live region, at most once a second.
// Opened with ?screenreader=off the page has no twin (to measure what it costs).
"use strict";

const kalvexTwin = (() => {
    const wanted = new URLSearchParams(window.location.search).get("screenreader") !== "off";
    const announceGapMs = 1000;
    const progressStep = 25;

    let root = null;
    let news = null;
    // id → {element, part}: the page's element for each window and part of the last reading
    const shown = new Map();
    // whether the keyboard was last used on the twin rather than on the canvas
    let keyboardOnTwin = false;

    const pending = new Map();
    let lastAnnounced = -Infinity;
    let announceTimer = null;

    function program() {
        return typeof kalvexPage === "object" ? kalvexPage.module() : null;
    }

    function place(element, part, origin) {
        element.style.left = `${part.x - origin.x}px`;
        element.style.top = `${part.y - origin.y}px`;
        element.style.width = `${part.w}px`;
        element.style.height = `${part.h}px`;
    }

    function madeBeforeCut(event) {
        return globalThis.kalvexInputBarrier ? kalvexInputBarrier.madeBeforeCut(event) : false;
    }

    function created(kind, id) {
        let element;
        if (kind === "button") {
            element = document.createElement("button");
            element.type = "button";
            const press = (event) => {
                if (!madeBeforeCut(event) && program())
                    program()._kalvexTwinPress(id);
            };
            // a screen reader's activation comes as a click
            element.addEventListener("click", press);
            // Enter and Space press here, not through the browser's own activation, which Firefox
            // does not give these buttons
            element.addEventListener("keydown", (event) => {
                if ((event.key === "Enter" || event.key === " ") && !event.repeat) {
                    event.preventDefault();
                    press(event);
                }
            });
        } else if (kind === "slider") {
            // a role rather than a range input: Chromium gives a range's number, not its value text
            element = document.createElement("div");
            element.setAttribute("role", "slider");
            element.tabIndex = 0;
            element.addEventListener("keydown", (event) => slide(event, element, id));
        } else if (kind === "progress") {
            element = document.createElement("div");
            element.setAttribute("role", "progressbar");
        } else if (kind === "image") {
            element = document.createElement("div");
            element.setAttribute("role", "img");
        } else if (kind === "window") {
            element = document.createElement("div");
            element.setAttribute("role", "dialog");
            element.tabIndex = -1;
        } else {
            element = document.createElement("div");
        }
        element.className = "twin-part";
        return element;
    }

    // the keys a slider takes, as a desktop slider takes them
    function slide(event, element, id) {
        const part = shown.get(id)?.part;
        if (!part || madeBeforeCut(event) || !program())
            return;
        const page = Math.max(part.step, Math.round((part.max - part.min) / 10));
        const moves = { ArrowLeft: -part.step, ArrowDown: -part.step, ArrowRight: part.step, ArrowUp: part.step,
                        PageDown: -page, PageUp: page, Home: -Infinity, End: Infinity };
        if (!(event.key in moves))
            return;
        event.preventDefault();
        const wanted = Math.min(part.max, Math.max(part.min, part.value + moves[event.key]));
        // the program may refuse the value: the slider tells what it holds
        part.value = program()._kalvexTwinSetValue(id, wanted);
        setAttribute(element, "aria-valuenow", String(part.value));
    }

    function describe(element, description) {
        if (description)
            element.setAttribute("aria-description", description);
        else
            element.removeAttribute("aria-description");
    }

    function setAttribute(element, name, value) {
        if (element.getAttribute(name) !== value)
            element.setAttribute(name, value);
    }

    function fill(element, part) {
        if (part.kind === "button") {
            if (element.textContent !== part.name)
                element.textContent = part.name;
            element.disabled = !part.enabled;
            describe(element, part.description === part.name ? "" : part.description);
        } else if (part.kind === "slider") {
            setAttribute(element, "aria-label", part.name);
            setAttribute(element, "aria-valuemin", String(part.min));
            setAttribute(element, "aria-valuemax", String(part.max));
            setAttribute(element, "aria-valuenow", String(part.value));
            setAttribute(element, "aria-disabled", String(!part.enabled));
            // the desktop gives the slider's position in milliseconds as its description
            setAttribute(element, "aria-valuetext", part.description || String(part.value));
            describe(element, part.description);
        } else if (part.kind === "progress") {
            setAttribute(element, "aria-label", part.name);
            setAttribute(element, "aria-valuemin", String(part.min));
            setAttribute(element, "aria-valuemax", String(part.max));
            setAttribute(element, "aria-valuenow", String(part.value));
            describe(element, part.description);
        } else if (part.kind === "image") {
            setAttribute(element, "aria-label", part.name);
            describe(element, part.description);
        } else if (element.textContent !== part.name) {
            element.textContent = part.name;
            describe(element, part.description);
        }
    }

    // --- announcements

    function announce(key, text) {
        pending.set(key, text);
        if (announceTimer === null)
            announceTimer = setTimeout(speak, Math.max(0, lastAnnounced + announceGapMs - performance.now()));
    }

    function speak() {
        announceTimer = null;
        if (pending.size === 0)
            return;
        news.textContent = Array.from(pending.values()).join(". ");
        pending.clear();
        lastAnnounced = performance.now();
    }

    function noteChange(before, part) {
        if (!before)
            return;
        // a pair newly drawn, or drawn among a new number of points: not the same points moving
        const points = (description) => description.split(";")[0];
        if (part.kind === "image" && part.description.includes("closest pair") &&
            (!before.description.includes("closest pair") || points(part.description) !== points(before.description)))
            announce(`pair ${part.id}`, `${part.name}: ${part.description}`);
        if (part.kind === "progress" && part.value !== before.value) {
            const span = part.max - part.min || 1;
            const step = (value) => Math.floor(((value - part.min) * 100 / span) / progressStep);
            if (part.value >= part.max)
                announce(`bar ${part.id}`, `${part.name}: finished`);
            else if (step(part.value) > step(before.value))
                announce(`bar ${part.id}`, `${part.name} ${step(part.value) * progressStep}%`);
        }
    }

    // --- the reading

    function element(id, kind, parent, index) {
        let entry = shown.get(id);
        if (!entry || entry.part.kind !== kind) {
            if (entry)
                entry.element.remove();
            entry = { element: created(kind, id), part: null };
            shown.set(id, entry);
        }
        // moving a node would take its focus: only where it is out of place
        if (parent.children[index] !== entry.element)
            parent.insertBefore(entry.element, parent.children[index] || null);
        return entry;
    }

    function show(text) {
        const reading = JSON.parse(text);
        const seen = new Set();
        reading.windows.forEach((window, windowIndex) => {
            const dialog = element(window.id, "window", root, windowIndex);
            seen.add(window.id);
            setAttribute(dialog.element, "aria-label", window.title);
            if (window.modal)
                setAttribute(dialog.element, "aria-modal", "true");
            else
                dialog.element.removeAttribute("aria-modal");
            dialog.element.inert = window.blocked;
            place(dialog.element, window, { x: 0, y: 0 });
            dialog.part = { ...window, kind: "window" };
            window.parts.forEach((part, index) => {
                const entry = element(part.id, part.kind, dialog.element, index);
                seen.add(part.id);
                fill(entry.element, part);
                place(entry.element, part, window);
                noteChange(entry.part, part);
                entry.part = part;
            });
        });
        for (const [id, entry] of shown) {
            if (!seen.has(id)) {
                entry.element.remove();
                shown.delete(id);
            }
        }
        if (keyboardOnTwin && !activeWindow()?.contains(document.activeElement))
            enter(activeWindow());
    }

    // --- the keyboard

    // the window that takes input, the last of those no modal window blocks
    function activeWindow() {
        const windows = Array.from(root.children).filter((window) => !window.inert);
        return windows[windows.length - 1] || null;
    }

    function controls(window) {
        return window ? Array.from(window.querySelectorAll("button, [role=slider]"))
            .filter((control) => !control.disabled && control.getAttribute("aria-disabled") !== "true") : [];
    }

    // gives the keyboard to a window: its first control, or the window itself when it has none
    function enter(window) {
        if (!window)
            return;
        const first = controls(window)[0];
        (first || window).focus({ preventScroll: true });
    }

    // Tab goes round the controls of the window that takes input, as on the desktop; from the
    // canvas it enters them
    function tab(backwards) {
        const window = activeWindow();
        const list = controls(window);
        if (list.length === 0) {
            if (window)
                window.focus({ preventScroll: true });
            return;
        }
        const at = list.indexOf(document.activeElement);
        const next = at < 0 ? (backwards ? list.length - 1 : 0) : (at + (backwards ? -1 : 1) + list.length) % list.length;
        list[next].focus({ preventScroll: true });
    }

    function onKey(event) {
        if (document.getElementById("screen").hidden)
            return;
        const onTwin = root.contains(event.target) || event.target === document.body;
        if (event.key === "Tab" && (onTwin || event.target.id === "screen")) {
            event.preventDefault();
            keyboardOnTwin = true;
            tab(event.shiftKey);
        } else if (event.key === "Escape" && onTwin && program()) {
            event.preventDefault();
            program()._kalvexTwinEscape();
        }
    }

    function install() {
        root = document.getElementById("twin");
        news = document.getElementById("twin-news");
        document.addEventListener("keydown", onKey);
        root.addEventListener("focusin", () => { keyboardOnTwin = true; });
        document.getElementById("screen").addEventListener("focusin", () => { keyboardOnTwin = false; });
    }

    if (wanted)
        install();

    return {
        wanted: () => wanted,
        show,
        // the page has ended the program: its windows are gone
        clear() {
            if (!root)
                return;
            root.replaceChildren();
            shown.clear();
        },
    };
})();
globalThis.kalvexTwin = kalvexTwin;
