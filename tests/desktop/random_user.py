#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A seeded random user at a real desktop: XTest clicks with any mouse button (weighted toward the
buttons and the drawing areas), bursts of clicks (some queued while the program is held with
SIGSTOP), keys, slider drags, close boxes through the window manager and short waits, against the
real program under Xvfb and openbox. Every few dozen actions the menu must still open About. At the
end Sair must end the program with exit code 0, and its output must hold no sanitizer report.

Usage: random_user.py [--program PATH] [--seed N] [--actions N] [--liveness-every N]
Environment defaults: KALVEX_DESKTOP_PROGRAM, KALVEX_DESKTOP_SEED, KALVEX_DESKTOP_ACTIONS."""

import argparse
import os
import random
import sys
import time

from Xlib.error import XError

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from harness.desktop import (SCREEN_HEIGHT, SCREEN_WIDTH, WINDOW_TIMEOUT, Desktop, DesktopError,  # noqa: E402
                             burst, describe_exit)
from harness.program_layout import (ABOUT_TITLE, COLUMN_ROWS, DRAWING_AREAS, MENU_BUTTONS,  # noqa: E402
                                    MENU_TITLE, SLIDER, THREADS_TITLE, column_button_centre, menu_button_centre)
from harness.session import Session  # noqa: E402

KEYS = ["Escape", "Escape", "Return", "space", "Tab", "a", "q", "x", "Left", "Right"]
MOUSE_BUTTONS = [1] * 8 + [2, 3]
ACTION_WEIGHTS = {"button": 30, "area": 20, "anywhere in window": 6, "burst": 14, "key": 8, "slider": 5,
                  "close box": 6, "wait": 6, "anywhere on screen": 2}
TRAIL_LENGTH = 12
PICKS_PER_ACTION = 5


class Failure(Exception):
    pass


class RandomUser:
    def __init__(self, arguments):
        self.arguments = arguments
        self.random = random.Random(arguments.seed)
        self.requested = 0
        self.injected = 0
        self.opened = {}
        self.seen_windows = set()
        self.races = 0
        self.bursts = 0
        self.held_bursts = 0
        self.liveness_checks = 0
        self.about_checks = 0
        self.trail = []
        self.desktop = None
        self.session = None

    # --- what is on the screen

    def windows(self):
        """The program's windows, bottom to top, as (window, title)."""
        current = [(window, self.desktop.title(window)) for window in self.desktop.client_windows()]
        for window, title in current:
            if window.id not in self.seen_windows:
                self.seen_windows.add(window.id)
                self.opened[title] = self.opened.get(title, 0) + 1
        return current

    def allowed(self, position):
        return not any(left <= position[0] < right and top <= position[1] < bottom
                       for left, top, right, bottom in self.forbidden_places())

    def forbidden_places(self):
        """The menu's Sair button and close box, where they are now: only the end may quit."""
        menu = self.session.menu
        left, top, _, _ = self.desktop.client_rectangle(menu)
        close_x, close_y = self.desktop.close_button_centre(menu)
        return [(left + 150, top, left + 200, top + 50), (close_x - 12, close_y - 12, close_x + 12, close_y + 12)]

    def client_point(self, window, x, y):
        left, top, _, _ = self.desktop.client_rectangle(window)
        return left + x, top + y

    def buttons_of(self, title):
        if title == MENU_TITLE:
            return [menu_button_centre(name) for name in MENU_BUTTONS if name != "Sair"]
        if title in COLUMN_ROWS:
            return [column_button_centre(title, name) for name in COLUMN_ROWS[title]]
        return []

    def area_point(self, title):
        x, y, width, height = self.random.choice(DRAWING_AREAS[title])
        return x + self.random.randrange(width), y + self.random.randrange(height)

    def window_point(self, window):
        _, _, width, height = self.desktop.client_rectangle(window)
        return self.random.randrange(width), self.random.randrange(height)

    def target_in(self, window, title):
        """A click target in window: mostly its buttons and drawing areas."""
        roll = self.random.random()
        if title in DRAWING_AREAS and roll < 0.45:
            return self.client_point(window, *self.area_point(title))
        if self.buttons_of(title) and roll < 0.9:
            return self.client_point(window, *self.random.choice(self.buttons_of(title)))
        return self.client_point(window, *self.window_point(window))

    # --- actions

    def act(self, number):
        windows = self.windows()
        if not windows:
            raise Failure(f"after action {number - 1}: the program shows no window; it: {self.program_state()}")
        top, title = windows[-1]
        for _ in range(PICKS_PER_ACTION):
            kind = self.random.choices(list(ACTION_WEIGHTS), weights=list(ACTION_WEIGHTS.values()))[0]
            if self.try_action(kind, top, title):
                return True
        return False

    def try_action(self, kind, top, title):
        """Sends one action of the kind chosen; False when it does not fit the window on top."""
        button = self.random.choice(MOUSE_BUTTONS)
        if kind == "button" and self.buttons_of(title):
            position = self.client_point(top, *self.random.choice(self.buttons_of(title)))
            return self.click(f"{button_name(self.desktop, title, position, top)} in {title!r} (button {button})",
                              position, button, title, top)
        if kind == "area" and title in DRAWING_AREAS:
            position = self.client_point(top, *self.area_point(title))
            return self.click(f"{button_name(self.desktop, title, position, top)} of {title!r} (button {button})",
                              position, button, title, top)
        if kind == "anywhere in window":
            position = self.client_point(top, *self.window_point(top))
            return self.click(f"{button_name(self.desktop, title, position, top)} in {title!r} (button {button})",
                              position, button, title, top)
        if kind == "anywhere on screen":
            position = (self.random.randrange(SCREEN_WIDTH), self.random.randrange(SCREEN_HEIGHT))
            return self.click(f"screen at {position} (button {button})", position, button, title, top)
        if kind == "burst":
            return self.burst(top, title)
        if kind == "key":
            key = self.random.choice(KEYS)
            self.record(f"key {key} in {title!r}")
            self.desktop.key(key)
            return True
        if kind == "slider" and title in DRAWING_AREAS:
            return self.drag_slider(top, title)
        if kind == "close box" and title != MENU_TITLE:
            if self.random.random() < 0.5:
                self.record(f"close request (WM_DELETE_WINDOW) to {title!r}")
                self.desktop.request_close(top)
                return True
            return self.click(f"close box of {title!r}", self.desktop.close_button_centre(top), 1, title, top)
        if kind == "wait":
            pause = self.random.uniform(0, 0.3)
            self.record(f"wait {pause:.2f} s")
            time.sleep(pause)
            return True
        return False

    def click(self, description, position, button, title, window):
        if not self.allowed(position):
            return False
        if title == THREADS_TITLE and button == 1 and button_name(self.desktop, title, position, window) == "Start":
            self.races += 1
        self.record(f"click {description}")
        self.desktop.click(*position, button)
        return True

    def burst(self, window, title):
        """Two to four clicks in one go; the first is often the one that closes the window."""
        count = self.random.randint(2, 4)
        positions = []
        closed_by_box = False
        if title != MENU_TITLE and self.random.random() < 0.5:
            if self.random.random() < 0.5 and title in COLUMN_ROWS:
                positions.append(self.client_point(window, *column_button_centre(title, "Sair")))
            else:
                positions.append(self.desktop.close_button_centre(window))
                closed_by_box = True
        while len(positions) < count:
            positions.append(self.target_in(window, title))
        if not all(self.allowed(position) for position in positions):
            return False
        held = self.random.random() < 0.5
        button = 1 if self.random.random() < 0.8 else self.random.choice([2, 3])
        self.bursts += 1
        self.held_bursts += held
        names = [button_name(self.desktop, title, position, window) for position in positions]
        if closed_by_box:
            names[0] = "close box"
        self.record(f"{'held ' if held else ''}burst in {title!r} (button {button}): {names}")
        burst(self.desktop, self.session.program, positions, held=held,
              hold_seconds=self.random.uniform(0.2, 0.3), button=button)
        return True

    def drag_slider(self, window, title):
        left, top, width, height = SLIDER
        start = self.client_point(window, left + self.random.randrange(width), top + height // 2)
        end = (start[0] + self.random.randint(-60, 60), start[1] + self.random.randint(-5, 5))
        self.record(f"slider drag in {title!r} from {start} to {end}")
        self.desktop.move(*start)
        self.desktop.press(1)
        for step in range(1, 5):
            self.desktop.move(start[0] + (end[0] - start[0]) * step // 4, start[1] + (end[1] - start[1]) * step // 4)
        self.desktop.release(1)
        return True

    def record(self, description):
        self.trail.append(f"{self.requested}: {description}")
        del self.trail[:-TRAIL_LENGTH]

    # --- checks

    def check(self, number):
        program = self.session.program
        try:
            self.session.settle(self.arguments.answer_timeout)
        except DesktopError as error:
            raise Failure(f"after action {number}: {error}{self.report_of(program)}") from None
        if program.sanitizer_report():
            raise Failure(f"after action {number}: sanitizer report{self.report_of(program)}")

    @staticmethod
    def report_of(program):
        report = program.sanitizer_report()
        return f"\n{report}" if report else ""

    def liveness(self, number):
        """With only the menu open, the menu opens About within the limit and gets it closed."""
        self.liveness_checks += 1
        windows = self.windows()
        if [title for _, title in windows] != [MENU_TITLE]:
            return
        self.about_checks += 1
        self.record("liveness: About from the menu")
        self.desktop.click_in(self.session.menu, *menu_button_centre("Sobre o Kalvex 2.0"))
        try:
            about = self.desktop.wait_window(ABOUT_TITLE, self.arguments.about_seconds)
            self.desktop.request_close(about)
            self.desktop.wait_closed(ABOUT_TITLE)
        except DesktopError as error:
            raise Failure(f"after action {number}: the menu did not answer: {error}; "
                          f"the program: {self.program_state()}") from None

    def program_state(self):
        program = self.session.program
        try:
            program.wait(5)
        except Exception:
            pass  # still running
        return describe_exit(program.poll())

    def finish(self):
        """Closes everything over the menu, top first, then Sair must end the program cleanly."""
        self.record("end: close every window, then Sair")
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while len(windows := self.windows()) > 1:
            if time.monotonic() > deadline:
                raise Failure(f"at the end: windows would not close: {[title for _, title in windows]}")
            self.desktop.request_close(windows[-1][0])
            self.check("end")
        self.desktop.click_in(self.session.menu, *menu_button_centre("Sair"))
        try:
            code = self.session.program.wait_exit()
        except DesktopError as error:
            raise Failure(f"at the end: {error}") from None
        report = self.session.program.sanitizer_report()
        if code != 0 or report:
            raise Failure(f"at the end: {describe_exit(code)}{chr(10) + report if report else ''}")

    # --- the run

    def run(self):
        arguments = self.arguments
        with Desktop() as desktop:
            self.desktop = desktop
            self.session = Session(desktop, arguments.program)
            outcome = "passed"
            try:
                while self.requested < arguments.actions:
                    self.requested += 1
                    try:
                        injected = self.act(self.requested)
                    except XError:
                        injected = False  # the window went while the action was aimed at it
                    self.injected += injected
                    self.check(self.requested)
                    if self.requested % arguments.liveness_every == 0:
                        self.liveness(self.requested)
                        self.check(self.requested)
                self.finish()
            except Failure as failure:
                outcome = f"FAILED {failure}"
                desktop.screenshot(os.path.join(arguments.keep, f"random-user-{arguments.seed}.png"))
            finally:
                self.session.end()
                log = self.session.program.log()
            self.report(outcome, log)
            return outcome == "passed"

    def report(self, outcome, log):
        arguments = self.arguments
        print(f"random user: seed {arguments.seed}, program {arguments.program}")
        print(f"  actions requested {self.requested} of {arguments.actions}, injected {self.injected}; "
              f"bursts {self.bursts} ({self.held_bursts} held); races started {self.races}; "
              f"liveness checks {self.liveness_checks} ({self.about_checks} with About from the menu)")
        print(f"  windows opened: {dict(sorted(self.opened.items()))}")
        print(f"  outcome: {outcome}")
        if outcome != "passed":
            print("  last actions:\n    " + "\n    ".join(self.trail))
            if not self.session.program.sanitizer_report():
                print(f"  program output ends:\n{log[-4000:]}")
            print(f"  replay: {sys.argv[0]} --program {arguments.program} --seed {arguments.seed} "
                  f"--actions {self.requested}")
        sys.stdout.flush()


def button_name(desktop, title, position, window):
    """The name of the control at screen position in window, for the trail."""
    left, top, _, _ = desktop.client_rectangle(window)
    x, y = position[0] - left, position[1] - top
    if title == MENU_TITLE and 0 <= y < 50 and 0 <= x < 200:
        return list(MENU_BUTTONS)[x // 50]
    if title in COLUMN_ROWS and 0 <= x < 50 and 0 <= y < 6 * 49:
        return COLUMN_ROWS[title][min(y // 49, 5)]
    if title in DRAWING_AREAS:
        for number, (area_x, area_y, width, height) in enumerate(DRAWING_AREAS[title]):
            if area_x <= x < area_x + width and area_y <= y < area_y + height:
                return f"area {number + 1} ({x - area_x}, {y - area_y})"
    if y < 0 and 0 <= x:
        return "title bar"
    return f"({x}, {y})" if 0 <= x and 0 <= y else f"screen {position}"


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=os.environ.get("KALVEX_DESKTOP_PROGRAM", "build/kalvex"))
    parser.add_argument("--seed", type=int, default=int(os.environ.get("KALVEX_DESKTOP_SEED", time.time_ns() % 10**9)))
    parser.add_argument("--actions", type=int, default=int(os.environ.get("KALVEX_DESKTOP_ACTIONS", "200")))
    parser.add_argument("--liveness-every", type=int, default=30)
    parser.add_argument("--about-seconds", type=float, default=float(os.environ.get("KALVEX_DESKTOP_ABOUT_SECONDS", "2")),
                        help="how long the menu may take to open About in a liveness check")
    parser.add_argument("--answer-timeout", type=float, default=WINDOW_TIMEOUT,
                        help="how long the program may take to handle the input of one action")
    parser.add_argument("--keep", default=os.environ.get("TMPDIR", "/tmp"),
                        help="where a failed run leaves its screenshot")
    arguments = parser.parse_args()
    arguments.program = os.path.abspath(arguments.program)
    return arguments


if __name__ == "__main__":
    sys.exit(0 if RandomUser(parse_arguments()).run() else 1)
