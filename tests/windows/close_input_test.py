#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A click on the menu (its About button or its frame's close box) made before the Threads window has
finished closing acts on nothing once it has gone, and a click made just after the close acts as
usual. Under Wine with real X input, on the portable zip: the Threads window's close waits for its
race to stop on the user interface thread, so a click made meanwhile waits in the program's queue
until the close has ended. Each case ends the program, with exit code 0.

Usage: close_input_test.py --build BUILD-WINDOWS [--screenshots FOLDER]
WINEPREFIX names a Wine prefix made by wineboot; scripts/windows/windows-test.sh makes a fresh one."""

import argparse
import os
import shutil
import sys
import tempfile
import time

from harness.desktop import QUIET_SECONDS, DesktopError
from harness.program_layout import (ABOUT_TITLE, MENU_TITLE, THREADS_TITLE, column_button_centre,
                                    menu_button_centre)
from harness.session import run_cases
from wine_programs import launcher, release_file, unpack_portable, user_machine_environment, wine_desktop

# N+=20 pressed this often gives 260 points a side, whose close under Wine takes a few hundredths of
# a second; or 10,000, whose close takes more than a second, long enough to click while it runs
SMALL_RACE = 13
LARGE_RACE = 500
RACE_BEFORE_CLOSE_SECONDS = 0.5
# a ping unanswered this long: the program's user interface thread is busy, in the close
BUSY_SECONDS = 0.2
# where the menu's frame is dragged to, clear of the Threads window in the middle of the screen
MENU_ASIDE = (40, 40)
ABOUT_BUTTON = "Sobre o Kalvex 2.0"
CLOSE_BOX = "close box"
DURING = "during"

SCREENSHOTS = None


def shown_titles(session):
    return sorted(session.desktop.title(window) for window in session.desktop.client_windows())


def start_race(session, batches):
    window = session.open_from_menu("Threads", THREADS_TITLE)
    for _ in range(batches):
        session.press_column_button(window, THREADS_TITLE, "N+=20")
    session.press_column_button(window, THREADS_TITLE, "Start")
    time.sleep(RACE_BEFORE_CLOSE_SECONDS)
    return window


def screen_position(session, window, position):
    left, top, _, _ = session.desktop.client_rectangle(window)
    return left + round(position[0] * session.scale), top + round(position[1] * session.scale)


def wait_until_closing(session):
    """Returns once the program has taken Sair and is busy closing: it stops answering pings. Until
    it has handled Sair's release the Threads window holds the mouse capture, and a click made then
    goes to that window and is lost with it, barrier or not."""
    desktop = session.desktop
    while desktop.ping(session.menu, BUSY_SECONDS, session.program.alive):
        if desktop.visible(THREADS_TITLE) is None:
            raise DesktopError("the Threads window closed before the program was seen busy closing it")


def menu_target(session, target):
    """The screen position of the menu's About button or of its frame's close box."""
    if target == CLOSE_BOX:
        return session.desktop.close_button_centre(session.menu)
    return screen_position(session, session.menu, menu_button_centre(target))


def menu_click_around_close(batches, target, when):
    """Sair in the racing Threads window, and a click on the menu's About button or close box: while
    the close runs (DURING) or that many seconds after the Threads window has gone. Only the click
    made after the close may act: About opens, or the close box ends the program with exit code 0."""
    def case(session):
        desktop = session.desktop
        # the Threads window opens centred over the menu: the menu goes aside first, as a person moves it
        session.move_menu_to(*MENU_ASIDE)
        window = start_race(session, batches)
        sair = screen_position(session, window, column_button_centre(THREADS_TITLE, "Sair"))
        click = menu_target(session, target)
        sent = time.monotonic()
        desktop.click(*sair)
        if when == DURING:
            wait_until_closing(session)
            desktop.click(*click)
            if desktop.visible(THREADS_TITLE) is None:
                raise DesktopError("the Threads window closed before the click on the menu was sent")
            print(f"     the click on the menu {time.monotonic() - sent:.2f} s after Sair", flush=True)
        desktop.wait_closed(THREADS_TITLE)
        print(f"     Sair to the Threads window gone: {time.monotonic() - sent:.2f} s", flush=True)
        if when != DURING:
            time.sleep(when)
            desktop.click(*click)
            if target == CLOSE_BOX:
                session.expect_clean_end(session.program.wait_exit())
                return
        # a queued click has run, and a window it opened has reached the screen
        session.settle()
        time.sleep(QUIET_SECONDS)
        session.settle()
        if SCREENSHOTS:
            desktop.screenshot(os.path.join(SCREENSHOTS, f"after-close-{target}-{when}.png"))
        expected = [MENU_TITLE] if when == DURING else sorted([MENU_TITLE, ABOUT_TITLE])
        if shown_titles(session) != expected:
            raise DesktopError(f"after the close {shown_titles(session)} are shown, not {expected}")
        if when == DURING:
            session.menu_answers()
        else:
            session.close_by_close_box(desktop.visible(ABOUT_TITLE))
            desktop.wait_closed(ABOUT_TITLE)
        session.quit()
    return case


# (what the click does, the race's N+=20 presses, the menu's part clicked, DURING or seconds after the close)
CLICKS = [("About button while the Threads window waits for a 10,000-point race to stop acts on nothing",
           LARGE_RACE, ABOUT_BUTTON, DURING),
          ("close box while the Threads window waits for a 10,000-point race to stop acts on nothing",
           LARGE_RACE, CLOSE_BOX, DURING),
          ("About button 0.5 s after the Threads window has gone opens About", SMALL_RACE, ABOUT_BUTTON, 0.5),
          ("close box 0.5 s after the Threads window has gone ends the program", SMALL_RACE, CLOSE_BOX, 0.5)]

CASES = [(f"a click on the menu's {name}", menu_click_around_close(batches, target, when))
         for name, batches, target, when in CLICKS]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--screenshots", help="a folder for a picture of the desktop after each close")
    arguments = parser.parse_args()
    global SCREENSHOTS  # noqa: PLW0603 - set once, before any case runs
    SCREENSHOTS = arguments.screenshots
    archive = release_file(arguments.build, "windows-x64.zip")
    user_machine_environment()
    scratch = tempfile.mkdtemp(prefix="kalvex-windows-")
    try:
        program = launcher(scratch, unpack_portable(archive, scratch))
        return run_cases("windows close input", CASES, program, new_desktop=wine_desktop)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
