#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A seeded random user in the browser: the desktop random user's mix of actions (clicks with any
mouse button weighted toward the buttons and the drawing areas, bursts of clicks sent without a
pause, taps, keys, slider drags, close boxes and short waits) sent as real input through the
DevTools protocol to Kalvex in headless Chromium. Every few dozen actions the program must still
answer: back to the menu, About opens and closes. At the end Sair must end the program and the
page must say so, with no uncaught error or console error on the way.

Usage: random_user.py --site FOLDER [--seed N] [--actions N]"""

import argparse
import random
import sys
import time

from browser import BrowserError, Server
from kalvex_page import Page
from harness.program_layout import (ABOUT_TITLE, CLIENT_SIZES, CLOSEST_PAIR_TITLE, COLUMN_ROWS, DRAWING_AREAS,
                                    MENU_BUTTONS, MENU_TITLE, SLIDER, THREADS_TITLE, column_button_centre,
                                    menu_button_centre)

KEYS = [("Escape", "Escape", 27)] * 2 + [("Enter", "Enter", 13), (" ", "Space", 32), ("Tab", "Tab", 9),
                                         ("a", "KeyA", 65), ("q", "KeyQ", 81), ("ArrowLeft", "ArrowLeft", 37),
                                         ("ArrowRight", "ArrowRight", 39)]
BUTTONS = ["left"] * 8 + ["middle", "right"]
ACTION_WEIGHTS = {"button": 30, "area": 20, "anywhere in window": 6, "burst": 14, "tap": 4, "key": 8,
                  "slider": 5, "close box": 6, "wait": 6, "anywhere on page": 2}
LIVENESS_EVERY = 60
TRAIL_LENGTH = 12
BACK_TO_MENU_TRIES = 10


class RandomUser:
    def __init__(self, page, seed):
        self.page = page
        self.random = random.Random(seed)
        self.trail = []
        self.races = 0

    def record(self, text):
        self.trail = (self.trail + [text])[-TRAIL_LENGTH:]

    def top(self):
        """The window on top now: About over the others, else the demonstration, else the menu."""
        picture = self.page.screenshot()
        for title in (ABOUT_TITLE, THREADS_TITLE, CLOSEST_PAIR_TITLE, MENU_TITLE):
            if self.page.shown(picture, title):
                return title
        return None

    def buttons_of(self, title):
        if title == MENU_TITLE:
            return [menu_button_centre(name) for name in MENU_BUTTONS if name != "Sair"]
        return [column_button_centre(title, name) for name in COLUMN_ROWS.get(title, [])]

    def area_point(self, title):
        x, y, width, height = self.random.choice(DRAWING_AREAS[title])
        return x + self.random.randrange(width), y + self.random.randrange(height)

    def window_point(self, title):
        width, height = CLIENT_SIZES[title]
        while True:
            point = self.random.randrange(width), self.random.randrange(height)
            # the menu's Sair button: only the end may quit
            if title != MENU_TITLE or point[0] < 150:
                return point

    def act(self):
        title = self.top()
        if title is None:
            self.record("wait for a window")
            self.page.pump(0.2)
            return
        while True:
            kind = self.random.choices(list(ACTION_WEIGHTS), weights=list(ACTION_WEIGHTS.values()))[0]
            if self.try_action(kind, title):
                return

    def try_action(self, kind, title):
        button = self.random.choice(BUTTONS)
        if kind == "button" and self.buttons_of(title):
            return self.click(title, self.random.choice(self.buttons_of(title)), button)
        if kind == "area" and title in DRAWING_AREAS:
            return self.click(title, self.area_point(title), button)
        if kind == "anywhere in window":
            return self.click(title, self.window_point(title), button)
        if kind == "anywhere on page":
            point = self.random.randrange(self.page.width), self.random.randrange(self.page.height)
            if self.page.in_menu_sair(point):
                return False
            self.record(f"click page at {point} ({button})")
            self.page.click(*point, button=button)
            return True
        if kind == "burst":
            return self.burst(title)
        if kind == "tap" and title in DRAWING_AREAS:
            point = self.page.point(title, *self.area_point(title))
            self.record(f"tap {title!r} at {point}")
            self.page.tap(*point)
            return True
        if kind == "key":
            key = self.random.choice(KEYS)
            self.record(f"key {key[0]!r} in {title!r}")
            self.page.key(*key)
            return True
        if kind == "slider" and title in DRAWING_AREAS:
            left, top, width, height = SLIDER
            start = self.page.point(title, left + self.random.randrange(width), top + height // 2)
            end = (start[0] + self.random.randint(-60, 60), start[1] + self.random.randint(-5, 5))
            self.record(f"slider drag in {title!r} from {start} to {end}")
            self.page.drag(start, end, steps=4)
            return True
        if kind == "close box" and title != MENU_TITLE:
            self.record(f"close box of {title!r}")
            self.page.click(*self.page.close_box(title))
            return True
        if kind == "wait":
            pause = self.random.uniform(0, 0.3)
            self.record(f"wait {pause:.2f} s")
            self.page.pump(pause)
            return True
        return False

    def click(self, title, client_point, button):
        if title == MENU_TITLE and client_point[0] >= 150:
            return False
        if title == THREADS_TITLE and button == "left" and client_point == column_button_centre(title, "Start"):
            self.races += 1
        self.record(f"click {title!r} at {client_point} ({button})")
        self.page.click(*self.page.point(title, *client_point), button=button, hold=0.01)
        return True

    def burst(self, title):
        """Two to four clicks with no pause between them; the first is often one that closes."""
        points = []
        if title != MENU_TITLE and self.random.random() < 0.5:
            points.append(self.page.point(title, *column_button_centre(title, "Sair")) if title in COLUMN_ROWS
                          else self.page.close_box(title))
        while len(points) < self.random.randint(2, 4):
            candidates = (self.buttons_of(title) + ([self.area_point(title)] if title in DRAWING_AREAS else [])
                          + [self.window_point(title)])
            point = self.page.point(title, *self.random.choice(candidates))
            if not self.page.in_menu_sair(point):
                points.append(point)
        self.record(f"burst in {title!r}: {points}")
        for point in points:
            self.page.click(*point, hold=0)
        return True

    def back_to_menu(self):
        """Closes windows with their close boxes until the menu is on top again."""
        for _ in range(BACK_TO_MENU_TRIES):
            title = self.top()
            if title == MENU_TITLE:
                return
            if title is not None:
                self.page.click(*self.page.close_box(title))
            self.page.park()
            self.page.pump(0.5)
        raise BrowserError("the program did not come back to its menu")

    def liveness(self):
        self.back_to_menu()
        self.page.open_from_menu("Sobre o Kalvex 2.0", ABOUT_TITLE)
        self.page.key("Escape", "Escape", 27)
        self.page.wait_gone(ABOUT_TITLE)
        self.page.wait_shown(MENU_TITLE)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--actions", type=int, default=300)
    arguments = parser.parse_args()
    with Server(arguments.site) as server, Page(server.url) as page:
        page.load()
        user = RandomUser(page, arguments.seed)
        try:
            for number in range(1, arguments.actions + 1):
                user.act()
                if number % LIVENESS_EVERY == 0:
                    user.liveness()
                if page.errors:
                    raise BrowserError("the page reported errors:\n" + "\n".join(page.errors))
            user.liveness()
            page.press_menu("Sair")
            page.wait_for("document.getElementById('status').textContent.includes('Kalvex has ended')", 10,
                          "the page to say that Kalvex has ended")
            page.pump(0.3)
            if page.errors:
                raise BrowserError("the page reported errors:\n" + "\n".join(page.errors))
        except BrowserError as error:
            page.screenshot("/tmp/kalvex-web-random-user-failure.png")
            print(f"random user (seed {arguments.seed}) failed: {error}\nlast actions:\n  "
                  + "\n  ".join(user.trail), file=sys.stderr)
            return 1
    print(f"random user: {arguments.actions} actions, {user.races} races started, seed {arguments.seed}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
