#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Kalvex's site without its host, and where it cannot start, in headless Chromium with real input.

Offline: a page once opened starts again with the server stopped, and a click in Closest Pair
marks a point; a new build on the host replaces the kept one on the next visit, offline too.
Cannot start: without WebAssembly, without WebGL, and on a host without the cross-origin headers
where the service worker cannot be installed, the page names the cause and its cure.

Usage: offline_test.py --site build-web/site"""

import argparse
import os
import re
import shutil
import sys
import tempfile
import time

from harness.cases import run_self_driven_cases
from browser import BrowserError, Server
from harness.colours import RED
from kalvex_page import Page
from harness.program_layout import CLOSEST_PAIR_TITLE

# the worker is installed and keeps this page's files
WORKER_READY = ("navigator.serviceWorker.controller !== null && "
                "navigator.serviceWorker.ready.then((ready) => ready.active.state === 'activated')")
KEPT = "caches.keys()"


def check(condition, message):
    if not condition:
        raise BrowserError(message)


def fail_on_page_errors(page, where):
    page.pump(0.2)
    check(not page.errors, f"{where}: the page reported errors:\n" + "\n".join(page.errors))


def site_version(site):
    with open(os.path.join(site, "isolation-worker.js")) as worker:
        return re.search(r'const VERSION = "([^"]+)"', worker.read()).group(1)


def new_build(site, marker):
    """What a rebuild does to the served folder: a changed page file and a worker of a new version."""
    with open(os.path.join(site, "kalvex-page.js"), "a") as page_file:
        page_file.write(f"\n// {marker}\n")
    path = os.path.join(site, "isolation-worker.js")
    with open(path) as worker:
        text = worker.read().replace(site_version(site), marker)
    with open(path, "w") as worker:
        worker.write(text)


def marks_a_point(page, where):
    page.open_from_menu("Closest Pair", CLOSEST_PAIR_TITLE)
    page.click(*page.area_point(CLOSEST_PAIR_TITLE, 200, 150))
    page.park()
    time.sleep(0.3)
    check(page.area_pixels(CLOSEST_PAIR_TITLE)[150][200] == RED, f"{where}: a click marked no point")


def offline_start(site):
    with Server(site) as server, Page(server.url) as page:
        page.load()
        page.wait_for(WORKER_READY, what="the service worker")
        check(page.evaluate(KEPT) == [f"kalvex-{site_version(site)}"], "the site is not kept under this build's name")
        server.close()
        page.load()
        marks_a_point(page, "offline")
        fail_on_page_errors(page, "offline")


def new_build_replaces_old(site):
    with tempfile.TemporaryDirectory(prefix="kalvex-site-") as folder:
        copy = os.path.join(folder, "site")
        shutil.copytree(site, copy)
        with Server(copy) as server, Page(server.url) as page:
            page.load()
            page.wait_for(WORKER_READY, what="the service worker")
            new_build(copy, "newbuild0000001")
            page.load()
            page.wait_for("caches.keys().then((names) => names.join() === 'kalvex-newbuild0000001')",
                          what="the new build's cache alone")
            server.close()
            page.load()
            check("newbuild0000001" in page.evaluate("fetch('kalvex-page.js').then((answer) => answer.text())"),
                  "offline, the page's files are the old build's")
            fail_on_page_errors(page, "a new build")


class NoWebAssembly(Page):
    """A browser without WebAssembly: Chromium has no switch that takes it away, so the page's
    scripts find none."""

    def navigate(self, url):
        self.command("Page.addScriptToEvaluateOnNewDocument", source="delete window.WebAssembly;")
        super().navigate(url)


class NoWebGL(Page):
    extra_arguments = ("--disable-webgl", "--disable-3d-apis")


# the browser, the file the host lacks, whether it sends the headers, the cause the page names, and
# words of its cure; a host without the worker's file plays a window that refuses service workers,
# as a Firefox private window does: the page cannot install it either way
CANNOT_START = [
    (NoWebAssembly, None, True, "webassembly", "Turn it on"),
    (NoWebGL, None, True, "webgl", "hardware acceleration"),
    (Page, "isolation-worker.js", False, "no-worker", "normal window"),
]


def cannot_start(site):
    for kind, lacking, isolate, cause, cure in CANNOT_START:
        with tempfile.TemporaryDirectory(prefix="kalvex-site-") as folder:
            copy = os.path.join(folder, "site")
            shutil.copytree(site, copy, ignore=shutil.ignore_patterns(lacking) if lacking else None)
            with Server(copy, isolate=isolate) as server, kind(server.url) as page:
                page.navigate(server.url)
                page.wait_for("document.getElementById('notice')?.dataset.cause", what=f"the cause ({cause})")
                named = page.evaluate("document.getElementById('notice').dataset.cause")
                check(named == cause, f"{cause}: the page names {named!r}")
                check(cure in page.advice(), f"{cause}: the advice has no cure: {page.advice()!r}")
                check(page.evaluate("document.getElementById('screen').hidden"), f"{cause}: the canvas shows")
                # the missing file's 404 is the one thing the browser logs: the page itself stays quiet
                errors = [error for error in page.errors if not (lacking and "404" in error)]
                check(not errors, f"{cause}: the page reported errors:\n" + "\n".join(errors))
        print(f"offline test: cannot start for {cause} passed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", required=True)
    arguments = parser.parse_args()
    return run_self_driven_cases("offline test", [
        ("starting with the server stopped", offline_start),
        ("a new build replaces the kept one", new_build_replaces_old),
        ("a browser that cannot start it is told the cause and the cure", cannot_start),
    ], arguments.site)


if __name__ == "__main__":
    sys.exit(main())
