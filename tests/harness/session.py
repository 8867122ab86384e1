# SPDX-License-Identifier: MIT
"""The program on an X desktop as a driver (harness.driver): the steps every desktop and Windows
test takes through its windows, and the runner of a table of cases, each in a fresh program on a
desktop of its own."""

import time
from contextlib import contextmanager
from dataclasses import dataclass, field

from Xlib.error import XError

from harness import cases as cases_runner
from harness.desktop import (QUIET_SECONDS, SCREEN_HEIGHT, SCREEN_WIDTH, WINDOW_TIMEOUT, Desktop, DesktopError,
                             burst, describe_exit, wait_for)
from harness.driver import ProgramDriver, WindowGone
from harness.program_layout import (ABOUT_TITLE, CLIENT_SIZES, CLOSEST_PAIR_TITLE, DRAWING_AREAS, MENU_TITLE,
                                    THREADS_TITLE, column_button_centre, menu_button_centre)


class Session(ProgramDriver):
    """One run of the program on a desktop (X11: Linux, or Windows under Wine), with the steps every
    test takes through its windows, by window object, and the driver's verbs, by title."""

    # a window that goes while an action is aimed at it
    transient_errors = (WindowGone, XError)

    def __init__(self, desktop, program_path, extra_environment=None):
        self.desktop = desktop
        self.program = desktop.start_program(program_path, extra_environment)
        self.menu = desktop.wait_window(MENU_TITLE)
        # device pixels per logical pixel: window positions below are logical, as the program lays them out
        self.scale = desktop.client_rectangle(self.menu)[2] / CLIENT_SIZES[MENU_TITLE][0]
        self.settle()

    def settle(self, timeout=WINDOW_TIMEOUT):
        """Waits until the program has handled all input sent so far; fails when it died or hangs."""
        if not self.program.alive():
            raise DesktopError(f"the program ended: {describe_exit(self.program.poll())}")
        # Qt answers a ping while reading the X queue and hands input to widgets after it, so
        # only the second answer, asked for after the first came, says the input has been handled
        if not all(self.desktop.ping(self.menu, timeout, self.program.alive) for _ in range(2)):
            if not self.program.alive():
                raise DesktopError(f"the program ended: {describe_exit(self.program.poll())}")
            raise DesktopError(f"the program did not answer within {timeout:.0f} s")
        wait_for(self.desktop.manager_caught_up, timeout, interval=0.01,
                 what="the window manager to show or let go the program's windows")

    def click_in_window(self, window, x, y, button=1):
        """Clicks the logical position (x, y) of window."""
        self.desktop.click_in(window, round(x * self.scale), round(y * self.scale), button)

    def click(self, window, x, y, button=1):
        self.click_in_window(window, x, y, button)
        self.settle()

    def move_menu_to(self, x, y):
        """Drags the menu's frame by its title bar to (x, y) on the screen, as a person moves it aside."""
        menu_x, menu_y, _, _ = self.desktop.frame_rectangle(self.menu)
        self.desktop.drag_title_bar(self.menu, x - menu_x, y - menu_y)
        wait_for(lambda: self.desktop.frame_rectangle(self.menu)[:2] == (x, y), what="the menu to move aside")
        self.settle()

    def open_from_menu(self, name, title):
        self.click(self.menu, *menu_button_centre(name))
        return self.desktop.wait_window(title)

    def open_about_from(self, window, title):
        self.click(window, *column_button_centre(title, "Sobre"))
        return self.desktop.wait_window(ABOUT_TITLE)

    def press_column_button(self, window, title, name):
        self.click(window, *column_button_centre(title, name))

    def close_by_close_box(self, window):
        self.desktop.click(*self.desktop.close_button_centre(window))

    def close_strays(self):
        """Closes any About window left open, the way the window manager's close box does."""
        while (about := self.desktop.visible(ABOUT_TITLE)) is not None:
            self.desktop.request_close(about)
            self.settle()
            self.desktop.wait_closed(ABOUT_TITLE)

    def back_to_menu(self, closing_title, timeout=WINDOW_TIMEOUT):
        """Waits until closing_title has closed, closing any About window that input opened on the
        way; fails when the program died or the window stays."""
        deadline = time.monotonic() + timeout
        quiet_since = None
        while True:
            self.settle()
            self.close_strays()
            if self.desktop.visible(closing_title) is None and self.desktop.visible(ABOUT_TITLE) is None:
                # the window manager maps a window some time after the program asked for it
                quiet_since = quiet_since or time.monotonic()
                if time.monotonic() - quiet_since >= QUIET_SECONDS:
                    return
            else:
                quiet_since = None
            if time.monotonic() > deadline:
                raise DesktopError(f"{closing_title!r} did not close")
            time.sleep(0.05)

    def menu_answers(self, timeout=WINDOW_TIMEOUT):
        """The menu opens About and gets it closed again."""
        others = [self.desktop.title(window) for window in self.desktop.client_windows()
                  if window.id != self.menu.id]
        if others:
            raise DesktopError(f"windows open over the menu: {others}")
        self.click(self.menu, *menu_button_centre("Sobre o Kalvex 2.0"))
        about = self.desktop.wait_window(ABOUT_TITLE, timeout)
        self.desktop.request_close(about)
        self.desktop.wait_closed(ABOUT_TITLE)

    def quit(self):
        """Sair in the menu ends the program with exit code 0 and no sanitizer report."""
        self.click_in_window(self.menu, *menu_button_centre("Sair"))
        code = self.program.wait_exit()
        self.expect_clean_end(code)

    def expect_clean_end(self, code):
        if code != 0:
            raise DesktopError(f"the program ended with {describe_exit(code)}\n{self.program.log()[-3000:]}")
        report = self.program.sanitizer_report()
        if report:
            raise DesktopError(f"sanitizer report:\n{report}")

    # --- the driver's verbs (harness.driver), by title

    def window_of(self, title):
        window = self.desktop.visible(title)
        if window is None:
            raise WindowGone(f"{title!r} is not shown")
        return window

    def press(self, title, name):
        centre = menu_button_centre(name) if title == MENU_TITLE else column_button_centre(title, name)
        self.click(self.window_of(title), *centre)

    def click_area(self, title, x, y, index=0, button=1):
        area_x, area_y, _, _ = DRAWING_AREAS[title][index]
        self.click(self.window_of(title), area_x + x, area_y + y, button)

    def click_close_box(self, title):
        self.close_by_close_box(self.window_of(title))

    def key(self, name):
        self.desktop.key(name)

    def area_pixels(self, title, index=0):
        x, y, width, height = DRAWING_AREAS[title][index]
        return self.desktop.pixels(self.window_of(title), x, y, width, height)

    def wait_shown(self, title, timeout=WINDOW_TIMEOUT):
        return self.desktop.wait_window(title, timeout)

    def wait_closed(self, title):
        self.desktop.wait_closed(title)

    def shown_titles(self):
        return [self.desktop.title(window) for window in self.desktop.client_windows()]

    def screen_point(self, title, x, y):
        left, top, _, _ = self.desktop.client_rectangle(self.window_of(title))
        return left + round(x * self.scale), top + round(y * self.scale)

    def close_box_point(self, title):
        return self.desktop.close_button_centre(self.window_of(title))

    def screen_size(self):
        return SCREEN_WIDTH, SCREEN_HEIGHT

    def click_at(self, point, button=1):
        self.desktop.click(*point, button)

    def burst(self, points, held, hold_seconds, button=1):
        burst(self.desktop, self.program, points, held=held, hold_seconds=hold_seconds, button=button)

    def drag(self, start, end, steps=4):
        self.desktop.move(*start)
        self.desktop.press(1)
        for step in range(1, steps + 1):
            self.desktop.move(start[0] + (end[0] - start[0]) * step // steps,
                              start[1] + (end[1] - start[1]) * step // steps)
        self.desktop.release(1)

    def request_close(self, title):
        self.desktop.request_close(self.window_of(title))

    def pause(self, seconds):
        time.sleep(seconds)

    def check_alive(self, timeout):
        self.settle(timeout)
        report = self.program.sanitizer_report()
        if report:
            raise DesktopError(f"sanitizer report:\n{report}")

    def expect_end(self):
        self.expect_clean_end(self.program.wait_exit())

    def keep_screenshot(self, path):
        self.desktop.screenshot(path)

    def failure_details(self):
        """What a failed case leaves to see: the windows open, and the program's end if it ended."""
        details = f"     windows open: {[self.desktop.title(window) for window in self.desktop.client_windows()]}"
        if self.program.poll() is not None:
            details += (f"\n     program: {describe_exit(self.program.poll())}; its output ends:\n"
                        + self.program.log()[-1500:])
        return details

    def end(self):
        """Kills the program if a failed case left it running."""
        self.program.resume()
        if self.program.alive():
            self.program.kill()
            self.program.wait()


# the ways to reach each window: the chain of openings from the menu, each (opener's button, title)
WINDOW_PATHS = {
    "menu": [],
    "Closest Pair": [("Closest Pair", CLOSEST_PAIR_TITLE)],
    "Threads": [("Threads", THREADS_TITLE)],
    "About from the menu": [("Sobre o Kalvex 2.0", ABOUT_TITLE)],
    "About from Closest Pair": [("Closest Pair", CLOSEST_PAIR_TITLE), ("Sobre", ABOUT_TITLE)],
    "About from Threads": [("Threads", THREADS_TITLE), ("Sobre", ABOUT_TITLE)],
}


def open_path(session, path):
    """Opens the chain of windows; returns [(window, title)] from the menu to the last one opened."""
    opened = [(session.menu, MENU_TITLE)]
    for button, title in path:
        window, window_title = opened[-1]
        if window_title == MENU_TITLE:
            opened.append((session.open_from_menu(button, title), title))
        else:
            session.press_column_button(window, window_title, button)
            opened.append((session.desktop.wait_window(title), title))
    return opened


@dataclass(frozen=True)
class Setup:
    """The desktop a case runs on and what the program finds there: a window manager or none, X
    resources on the root window (as xrdb loads them) and environment variables."""
    window_manager: bool = True
    resources: tuple = ()
    environment: dict = field(default_factory=dict)


DEFAULT_SETUP = Setup()


@contextmanager
def desktop_session(program_path, setup=None, new_desktop=Desktop):
    """A fresh program on a desktop of its own, made by new_desktop(window_manager, resources)."""
    setup = setup or DEFAULT_SETUP
    with new_desktop(setup.window_manager, setup.resources) as desktop:
        session = Session(desktop, program_path, setup.environment)
        try:
            yield session
        finally:
            session.end()


def run_cases(suite, cases, program_path, new_desktop=Desktop):
    """Runs every (name, function(session)) or (name, function(session), Setup) case in a fresh
    program on a desktop of its own (harness.cases)."""
    return cases_runner.run_cases(suite, cases, lambda setup: desktop_session(program_path, setup, new_desktop),
                                  DEFAULT_SETUP)
