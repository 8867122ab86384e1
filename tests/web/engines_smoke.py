#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The site in Firefox ESR (WebDriver BiDi) and in WebKitGTK (WebDriver), with real input from each
engine's own protocol: the menu is drawn, About opens with a click and closes with Escape and
with its close box, a click in Closest Pair's area marks a red point there and a tap a second one
under the finger, and the page reports no error and no unhandled rejection. Prints how long the menu took to be drawn after navigation.

Usage: engines_smoke.py --site build-web/site [--engine firefox|webkit]"""

import argparse
import sys
import time

from browser import BrowserError, Server
from firefox import Firefox
from harness.colours import RED, YELLOW
from kalvex_page import Page
from harness.program_layout import ABOUT_TITLE, CLOSEST_PAIR_TITLE, MENU_TITLE
from webkit import WebKit

ENGINES = {"firefox": Firefox, "webkit": WebKit}


def check(condition, message):
    if not condition:
        raise BrowserError(message)


def engine_page(engine):
    """Kalvex's page helpers (where windows stand, what a person does) over this engine's client."""
    class EnginePage(engine, Page):
        def __init__(self, url, width=1280, height=800, scale=1):
            engine.__init__(self, width, height, scale)
            self.url = url
    return EnginePage


class Unpainted(BrowserError):
    """The engine never painted the page (its screenshots one colour while the page runs), which
    WebKitGTK on the virtual display does now and then to a WebGL page, for good in that browser."""


def loaded(page):
    try:
        return page.load()
    except BrowserError:
        if page.screenshot().getcolors(1) is None:
            raise
        raise Unpainted("the engine left the page unpainted") from None


def smoke(site, name):
    with Server(site) as server, engine_page(ENGINES[name])(server.url) as page:
        seconds = loaded(page)
        print(f"{name}: menu drawn {seconds:.2f} s after navigation")
        page.press_menu("Sobre o Kalvex 2.0")
        page.park()
        page.wait_shown(ABOUT_TITLE)
        page.key("Escape")
        page.wait_gone(ABOUT_TITLE)
        page.press_menu("Sobre o Kalvex 2.0")
        page.park()
        page.wait_shown(ABOUT_TITLE)
        page.click(*page.close_box(ABOUT_TITLE))
        page.park()
        page.wait_gone(ABOUT_TITLE)
        page.wait_shown(MENU_TITLE)
        page.open_from_menu("Closest Pair", CLOSEST_PAIR_TITLE)
        page.click(*page.area_point(CLOSEST_PAIR_TITLE, 200, 150))
        page.park()
        time.sleep(0.3)
        check(page.area_pixels(CLOSEST_PAIR_TITLE)[150][200] == RED, f"{name}: a click in Closest Pair marked no point")
        page.tap(*page.area_point(CLOSEST_PAIR_TITLE, 320, 240))
        time.sleep(0.3)
        check(page.area_pixels(CLOSEST_PAIR_TITLE)[240][320] in (RED, YELLOW), f"{name}: a tap placed no point")
        page.pump(0.5)
        check(not page.errors, f"{name}: the page reported errors:\n" + "\n".join(page.errors))
    print(f"engines smoke: {name} passed")


# WebKitGTK under Xvfb leaves about one WebGL page in four unpainted whatever the page does; each
# try is a new browser, so a real fault still fails every one
UNPAINTED_TRIES = 4


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--engine", choices=sorted(ENGINES))
    arguments = parser.parse_args()
    for name in [arguments.engine] if arguments.engine else ENGINES:
        for attempt in range(1, UNPAINTED_TRIES + 1):
            try:
                smoke(arguments.site, name)
                break
            except Unpainted:
                if attempt == UNPAINTED_TRIES:
                    raise
                print(f"{name}: the engine left the page unpainted; once more in a new browser")
    return 0


if __name__ == "__main__":
    sys.exit(main())
