#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A window that a modal window blocks acts on no input. Through the accessibility bus, as a screen
reader's object navigation reaches it, a press on every button of every blocked window opens nothing
and changes nothing, and a blocked window's slider keeps its value; a real click on the menu, or a
screen reader's press, while the Threads window waits for a large race to stop acts on nothing once
that window has gone; and a button pressed during that wait and released outside the program costs
the program none of its next clicks. Each case ends with Sair and exit code 0.
Runs in a session bus of its own (it starts one), on desktops of its own.
Usage: blocked_test.py PROGRAM"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

BUS_VARIABLE = "KALVEX_TEST_SESSION_BUS"

if __name__ == "__main__" and os.environ.get(BUS_VARIABLE) != "1":
    # a session bus of our own, whose accessibility bus puts its socket under a runtime directory of
    # our own, so that parallel runs never meet
    runtime = tempfile.mkdtemp(prefix="kalvex-bus-")
    try:
        environment = dict(os.environ, XDG_RUNTIME_DIR=runtime, **{BUS_VARIABLE: "1"})
        environment.pop("DISPLAY", None)
        sys.exit(subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=environment).returncode)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)

import pyatspi

from accessibility_atspi_reader import application, descendants, pump_events
from harness.desktop import QUIET_SECONDS, DesktopError, burst, wait_for
from harness.program_layout import (ABOUT_TITLE, CLOSEST_PAIR_TITLE, COLUMN_ROWS, DRAWING_AREAS,
                                    MENU_TITLE, THREADS_TITLE, column_button_centre, menu_button_centre)
from harness.session import Setup, run_cases

ACCESSIBLE = Setup(environment={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
MENU_NAMES = ["Closest Pair", "Threads", "Sobre o Kalvex 2.0", "Sair"]
PRESS = "press"
# the race of the close-wait cases: N+=20 pressed this often gives 5,000 points a side
LARGE_RACE_BATCHES = 250
RACE_BEFORE_CLOSE_SECONDS = 0.5
# where the menu's frame is dragged to, clear of the Threads window in the middle of the screen
MENU_ASIDE = (40, 40)


class Reader:
    """The program on the accessibility bus: its windows and their parts by name."""

    def __init__(self, session):
        self.session = session
        self.app = wait_for(lambda: self._fresh(lambda: application(session.program.pid)),
                            what="the program on the accessibility bus")

    @staticmethod
    def _fresh(probe):
        pump_events()
        return probe()

    def window(self, title):
        def showing():
            for window in self.app:
                if window is not None and window.name == title and window.getState().contains(
                        pyatspi.STATE_SHOWING):
                    return window
            return None
        return wait_for(lambda: self._fresh(showing), what=f"{title!r} on the accessibility bus")

    def part(self, title, role, name):
        for part in descendants(self.window(title)):
            if part.getRoleName() == role and part.name == name:
                return part
        raise DesktopError(f"no {role} {name!r} in {title!r}")

    def button(self, title, name):
        return self.part(title, "push button", name)

    def slider(self, title):
        return next(part for part in descendants(self.window(title)) if part.getRoleName() == "slider")

    def press(self, title, name):
        """A screen reader's press on the button: the action named press, wherever it stands."""
        self.press_action(title, name)()

    def press_action(self, title, name):
        """The press on the button, found now and sent when called, as one call on the bus."""
        actions = self.button(title, name).queryAction()
        names = [actions.getName(index).lower() for index in range(actions.nActions)]
        if PRESS in names:
            return lambda: actions.doAction(names.index(PRESS))
        # a disabled button offers no press: nothing to send
        return lambda: None

    def area_descriptions(self, title):
        return [part.description for part in descendants(self.window(title)) if part.getRoleName() == "image"]

    def enabled(self, title):
        return {part.name: part.getState().contains(pyatspi.STATE_ENABLED)
                for part in descendants(self.window(title)) if part.getRoleName() == "push button"}


def shown_titles(session):
    return sorted(session.desktop.title(window) for window in session.desktop.client_windows())


def point_counts(reader, title):
    """The number of points each area of the window says it shows."""
    return [description.split(";")[0] for description in reader.area_descriptions(title)]


def settle_quietly(session):
    """Lets a queued press run, and a window it opened reach the screen."""
    session.settle()
    time.sleep(QUIET_SECONDS)
    session.settle()


def open_column(session, window, title, *buttons):
    for name in buttons:
        session.press_column_button(window, title, name)


# (case name, what to open and start with real clicks, the blocked windows, the top window)
SETUPS = {
    "Threads racing": ([("menu", "Threads", THREADS_TITLE), (THREADS_TITLE, "N+=20"), (THREADS_TITLE, "Start")],
                       [MENU_TITLE], THREADS_TITLE),
    "Closest Pair in motion": ([("menu", "Closest Pair", CLOSEST_PAIR_TITLE), (CLOSEST_PAIR_TITLE, "N+=20"),
                                (CLOSEST_PAIR_TITLE, "Motion")], [MENU_TITLE], CLOSEST_PAIR_TITLE),
    "About over Threads": ([("menu", "Threads", THREADS_TITLE), (THREADS_TITLE, "N+=20"),
                            (THREADS_TITLE, "Sobre", ABOUT_TITLE)], [MENU_TITLE, THREADS_TITLE], ABOUT_TITLE),
    "About over Closest Pair in motion": ([("menu", "Closest Pair", CLOSEST_PAIR_TITLE), (CLOSEST_PAIR_TITLE, "N+=20"),
                                           (CLOSEST_PAIR_TITLE, "Motion"), (CLOSEST_PAIR_TITLE, "Sobre", ABOUT_TITLE)],
                                          [MENU_TITLE, CLOSEST_PAIR_TITLE], ABOUT_TITLE),
}


def follow(session, steps):
    """Takes the steps with real clicks; returns the windows by title."""
    windows = {MENU_TITLE: session.menu}
    for where, button, *opens in steps:
        if where == "menu":
            windows[opens[0]] = session.open_from_menu(button, opens[0])
        else:
            session.press_column_button(windows[where], where, button)
            if opens:
                windows[opens[0]] = session.desktop.wait_window(opens[0])
    return windows


def buttons_of(title):
    return MENU_NAMES if title == MENU_TITLE else COLUMN_ROWS[title]


def demonstration_state(reader, title):
    """What a press on a demonstration's buttons could change: the points of each area and which
    buttons are enabled (Start and Stop swap when a race starts or stops)."""
    return point_counts(reader, title), reader.enabled(title)


def still_moving(reader):
    """The Closest Pair's points go on moving: its area's description changes."""
    first = reader.area_descriptions(CLOSEST_PAIR_TITLE)
    wait_for(lambda: reader.area_descriptions(CLOSEST_PAIR_TITLE) != first, what="the points to move on")


def presses_on_blocked(setup_name):
    steps, blocked, top = SETUPS[setup_name]

    def case(session):
        windows = follow(session, steps)
        reader = Reader(session)
        demonstrations = [title for title in (THREADS_TITLE, CLOSEST_PAIR_TITLE) if title in windows]
        titles = shown_titles(session)
        before = {title: demonstration_state(reader, title) for title in demonstrations}
        for title in blocked:
            for name in buttons_of(title):
                reader.press(title, name)
                settle_quietly(session)
                if shown_titles(session) != titles:
                    raise DesktopError(f"a press on {name!r} of blocked {title!r} changed the windows shown "
                                       f"from {titles} to {shown_titles(session)}")
                for demonstration in demonstrations:
                    if demonstration_state(reader, demonstration) != before[demonstration]:
                        raise DesktopError(f"a press on {name!r} of blocked {title!r} changed {demonstration!r}: "
                                           f"{before[demonstration]} became {demonstration_state(reader, demonstration)}")
        if CLOSEST_PAIR_TITLE in windows:
            still_moving(reader)
        # the top window still takes input, and everything closes as usual
        if top == ABOUT_TITLE:
            session.desktop.request_close(windows[ABOUT_TITLE])
            session.desktop.wait_closed(ABOUT_TITLE)
        demonstration = demonstrations[0]
        session.press_column_button(windows[demonstration], demonstration, "Sair")
        session.desktop.wait_closed(demonstration)
        session.menu_answers()
        session.quit()
    return case


def fill_large_race(session, reader, window):
    """5,000 points a side, through N+=20 pressed on the bus (far quicker than as many real clicks)."""
    for batch in range(1, LARGE_RACE_BATCHES + 1):
        reader.press(THREADS_TITLE, "N+=20")
        expected = f"{20 * batch} points"
        wait_for(lambda: point_counts(reader, THREADS_TITLE) == [expected, expected], what=expected)
    session.press_column_button(window, THREADS_TITLE, "Start")
    time.sleep(RACE_BEFORE_CLOSE_SECONDS)


def menu_click_during_close_wait(target, held):
    """While the Threads window waits for a 5,000-point race to stop, a real click on the menu: on its
    About button, its Sair button or its close box. It must act on nothing."""
    def case(session):
        desktop = session.desktop
        # the Threads window opens centred over the menu: the menu goes aside first
        window, _ = start_large_race_with_menu_aside(session)
        menu_left, menu_top, _, _ = desktop.client_rectangle(session.menu)
        if target == "close box":
            second = desktop.close_button_centre(session.menu)
        else:
            x, y = menu_button_centre(target)
            second = (menu_left + x, menu_top + y)
        left, top, _, _ = desktop.client_rectangle(window)
        sair_x, sair_y = column_button_centre(THREADS_TITLE, "Sair")
        if held:
            burst(desktop, session.program, [(left + sair_x, top + sair_y), second])
        else:
            desktop.click(left + sair_x, top + sair_y)
            desktop.click(*second)
            during_close_wait(session)
        desktop.wait_closed(THREADS_TITLE)
        settle_quietly(session)
        if shown_titles(session) != [MENU_TITLE]:
            raise DesktopError(f"the click on the menu's {target} acted after the close: {shown_titles(session)}")
        session.menu_answers()
        session.quit()
    return case


def start_large_race_with_menu_aside(session):
    """The menu dragged aside, as a person moves it, then a 5,000-point race in the Threads window."""
    session.move_menu_to(*MENU_ASIDE)
    window = session.open_from_menu("Threads", THREADS_TITLE)
    reader = Reader(session)
    fill_large_race(session, reader, window)
    return window, reader


def click_sair(session, window):
    left, top, _, _ = session.desktop.client_rectangle(window)
    sair_x, sair_y = column_button_centre(THREADS_TITLE, "Sair")
    session.desktop.click(left + sair_x, top + sair_y)


def during_close_wait(session):
    if session.desktop.visible(THREADS_TITLE) is None:
        raise DesktopError("the Threads window closed before the second input: the wait was too short")


def screen_reader_press_during_close_wait(session):
    """A screen reader's press on the menu's About button, sent 0.1 s after Sair while the Threads
    window waits for its race to stop: answered after the wait, it opens nothing."""
    window, reader = start_large_race_with_menu_aside(session)
    press_about = reader.press_action(MENU_TITLE, "Sobre o Kalvex 2.0")
    click_sair(session, window)
    time.sleep(0.1)
    during_close_wait(session)
    press_about()
    session.desktop.wait_closed(THREADS_TITLE)
    settle_quietly(session)
    if shown_titles(session) != [MENU_TITLE]:
        raise DesktopError(f"the screen reader's press acted after the close: {shown_titles(session)}")
    session.menu_answers()
    session.quit()


def button_released_outside_after_close_wait(session):
    """A button pressed on the Threads window while it waits for its race to stop, and released
    once the window has gone, over bare desktop: the program's next click acts as usual."""
    window, _ = start_large_race_with_menu_aside(session)
    desktop = session.desktop
    left, top, _, _ = desktop.client_rectangle(window)
    click_sair(session, window)
    during_close_wait(session)
    area_x, area_y, _, _ = DRAWING_AREAS[THREADS_TITLE][1]
    desktop.move(left + area_x + 20, top + area_y + 20)
    desktop.press()
    desktop.wait_closed(THREADS_TITLE)
    desktop.release()
    settle_quietly(session)
    session.menu_answers()
    session.quit()


def slider_behind_about(title, buttons):
    """With About open over a demonstration, a screen reader sets the demonstration's slider: it
    keeps its value, and still has it once About has closed."""
    def case(session):
        windows = follow(session, [("menu", buttons[0], title)] + [(title, name) for name in buttons[1:]]
                         + [(title, "Sobre", ABOUT_TITLE)])
        reader = Reader(session)
        slider = reader.slider(title)
        before = (slider.queryValue().currentValue, slider.description)
        slider.queryValue().currentValue = 500
        settle_quietly(session)
        after = (reader.slider(title).queryValue().currentValue, reader.slider(title).description)
        if after != before:
            raise DesktopError(f"the slider of {title!r} behind About changed from {before} to {after}")
        session.desktop.request_close(windows[ABOUT_TITLE])
        session.desktop.wait_closed(ABOUT_TITLE)
        settle_quietly(session)
        if reader.slider(title).queryValue().currentValue != before[0]:
            raise DesktopError(f"the slider of {title!r} moved once About had closed")
        session.press_column_button(windows[title], title, "Sair")
        session.desktop.wait_closed(title)
        session.menu_answers()
        session.quit()
    return case


# (target on the menu, when the click comes, whether it is held back to come in one batch with Sair)
CLOSE_WAIT_CLICKS = [(target, "during", False) for target in ("Sobre o Kalvex 2.0", "Sair", "close box")] + [
    (target, "queued with the closing click, before", True) for target in ("Sobre o Kalvex 2.0", "Sair")]

CASES = ([(f"{name}: a press on every blocked button does nothing", presses_on_blocked(name), ACCESSIBLE)
          for name in SETUPS]
         + [(f"a click on the menu's {target} {when} the close wait of a 5,000-point race acts on nothing",
             menu_click_during_close_wait(target, held), ACCESSIBLE)
            for target, when, held in CLOSE_WAIT_CLICKS]
         + [("a screen reader's press on the menu during the close wait of a 5,000-point race acts on nothing",
             screen_reader_press_during_close_wait, ACCESSIBLE),
            ("a button pressed during the close wait and released outside the program costs no later click",
             button_released_outside_after_close_wait, ACCESSIBLE)]
         + [(f"a screen reader's value for the slider of {title!r} behind About changes nothing",
             slider_behind_about(title, buttons), ACCESSIBLE)
            for title, buttons in ((CLOSEST_PAIR_TITLE, ["Closest Pair", "N+=20", "Motion"]),
                                   (THREADS_TITLE, ["Threads", "N+=20"]))])

if __name__ == "__main__":
    sys.exit(run_cases("desktop blocked", CASES, sys.argv[1]))
