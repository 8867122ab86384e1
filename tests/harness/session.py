# SPDX-License-Identifier: MIT
"""The steps every desktop test takes through the program's windows, and the runner of a table of
cases, each in a fresh program on a desktop of its own."""

import os
import time
from dataclasses import dataclass, field

from harness.desktop import QUIET_SECONDS, WINDOW_TIMEOUT, Desktop, DesktopError, describe_exit, wait_for
from harness.program_layout import (ABOUT_TITLE, CLIENT_SIZES, CLOSEST_PAIR_TITLE, MENU_TITLE, THREADS_TITLE,
                                    column_button_centre, menu_button_centre)


class Session:
    """One run of the program on a desktop, with the steps every test takes through its windows."""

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

    def click_at(self, window, x, y, button=1):
        """Clicks the logical position (x, y) of window."""
        self.desktop.click_in(window, round(x * self.scale), round(y * self.scale), button)

    def click(self, window, x, y, button=1):
        self.click_at(window, x, y, button)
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
        self.click_at(self.menu, *menu_button_centre("Sair"))
        code = self.program.wait_exit()
        self.expect_clean_end(code)

    def expect_clean_end(self, code):
        if code != 0:
            raise DesktopError(f"the program ended with {describe_exit(code)}\n{self.program.log()[-3000:]}")
        report = self.program.sanitizer_report()
        if report:
            raise DesktopError(f"sanitizer report:\n{report}")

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
# the one case to run (or, without a case of exactly that name, those whose names contain it)
CASE_VARIABLE = "KALVEX_DESKTOP_CASE"


def chosen_cases(cases):
    wanted = os.environ.get(CASE_VARIABLE)
    if not wanted:
        return cases
    exact = [case for case in cases if case[0] == wanted]
    return exact or [case for case in cases if wanted in case[0]]


def run_cases(suite, cases, program_path, new_desktop=Desktop):
    """Runs every (name, function(session)) or (name, function(session), Setup) case in a fresh
    program on a desktop of its own, made by new_desktop(window_manager, resources); prints one line
    per case and returns the exit status for the whole table. KALVEX_DESKTOP_CASE=NAME runs the case
    of that name alone."""
    cases = chosen_cases(cases)
    if not cases:
        print(f"{suite}: no case named {os.environ.get(CASE_VARIABLE)!r}", flush=True)
        return 1
    failures = []
    for name, case, *setup in cases:
        setup = setup[0] if setup else DEFAULT_SETUP
        started = time.monotonic()
        session = None
        with new_desktop(setup.window_manager, setup.resources) as desktop:
            try:
                session = Session(desktop, program_path, setup.environment)
                case(session)
                print(f"PASS {suite}: {name} ({time.monotonic() - started:.1f} s)", flush=True)
            except Exception as error:  # every failure is recorded, the table goes on
                failures.append(name)
                print(f"FAIL {suite}: {name}: {error}", flush=True)
                print(f"     windows open: {[desktop.title(window) for window in desktop.client_windows()]}", flush=True)
                if session is not None and session.program.poll() is not None:
                    print(f"     program: {describe_exit(session.program.poll())}; its output ends:\n"
                          + session.program.log()[-1500:], flush=True)
            finally:
                if session is not None:
                    session.end()
    print(f"{suite}: {len(cases) - len(failures)} of {len(cases)} cases passed", flush=True)
    return 1 if failures else 0
