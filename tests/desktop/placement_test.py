#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Where the windows open and that they then stay where they are put: every window's frame centred
at display scales above 1 (QT_SCALE_FACTOR, and Xft.dpi on the root window as GNOME and KDE set it),
without a window manager the client area; a window moved right after it opens stays where it was
moved; minimise and restore keep a moved window's place; an idle program with its windows placed
sleeps."""

import glob
import os
import sys
import time

from harness.desktop import DesktopError, off_centre, wait_for
from harness.program_layout import ABOUT_TITLE, MENU_TITLE, column_button_centre, menu_button_centre
from harness.session import WINDOW_PATHS, Setup, open_path, run_cases

MOVE_AFTER_OPENING_SECONDS = 0.3
# longer than anything the program may do to a window after it is mapped
STAY_SECONDS = 1.5
MOVE_TIMEOUT = 5
# device pixels: up and left, well inside the screen for every window at every scale here
MOVE_OFFSET = (-37, -29)
PLACE_TOLERANCE = 2
IDLE_SECONDS = 2.0
# wakeups of all the program's threads in IDLE_SECONDS: a timer or a look at the X server 50 times a
# second gives a hundred, a sleeping program none; a stray event or two is no fault
IDLE_WAKEUPS = 4

OPENBOX = Setup()
DISPLAYS = {
    "scale 1.25": Setup(environment={"QT_SCALE_FACTOR": "1.25"}),
    "scale 2": Setup(environment={"QT_SCALE_FACTOR": "2"}),
    "Xft.dpi 192": Setup(resources=("Xft.dpi: 192",)),
    "no window manager, scale 1.25": Setup(window_manager=False, environment={"QT_SCALE_FACTOR": "1.25"}),
    "no window manager, Xft.dpi 192": Setup(window_manager=False, resources=("Xft.dpi: 192",)),
}
NO_WINDOW_MANAGER = Setup(window_manager=False)
MOVED_WINDOWS = ["menu", "Closest Pair", "About from Threads"]


def close_back_to_menu(session, opened):
    """Closes the windows of an open path, last first: About by the window manager's message, the
    demonstrations by their Sair."""
    for window, title in reversed(opened[1:]):
        if title == ABOUT_TITLE:
            session.desktop.request_close(window)
        else:
            session.press_column_button(window, title, "Sair")
        session.desktop.wait_closed(title)
        session.settle()


def open_last_quickly(session, path):
    """Opens the chain of windows, the last one without waiting for it to come to rest; returns it,
    its title and when it was first seen on the screen."""
    if not path:
        return session.menu, MENU_TITLE, time.monotonic()
    opener, opener_title = open_path(session, path[:-1])[-1]
    button, title = path[-1]
    place = menu_button_centre(button) if opener_title == MENU_TITLE else column_button_centre(opener_title, button)
    session.click_in_window(opener, *place)
    window = wait_for(lambda: session.desktop.visible(title), interval=0.01, what=f"window {title!r}")
    return window, title, time.monotonic()


def moved_place(place):
    return place[0] + MOVE_OFFSET[0], place[1] + MOVE_OFFSET[1], *place[2:]


def expect_place(desktop, window, expected, what):
    place = desktop.frame_rectangle(window)
    if any(abs(got - wanted) > PLACE_TOLERANCE for got, wanted in zip(place, expected)):
        raise DesktopError(f"{what}: {desktop.title(window)!r} is at {place}, expected {expected}")


def move(session, window):
    """Moves window by MOVE_OFFSET as a person does (a drag of the title bar) or, without a window
    manager, as another program does; returns where it must stay."""
    desktop = session.desktop
    before = desktop.frame_rectangle(window)
    if desktop.window_manager:
        desktop.drag_title_bar(window, *MOVE_OFFSET)
    else:
        desktop.move_client(window, *moved_place(desktop.client_rectangle(window))[:2])
    expected = moved_place(before)
    try:
        wait_for(lambda: desktop.frame_rectangle(window) == expected, MOVE_TIMEOUT, interval=0.01,
                 what="the move")
    except DesktopError:
        expect_place(desktop, window, expected, "just moved")
    return expected


def centred_at_every_window(session):
    """Every window opens with its frame (without a window manager its client area) centred."""
    faults = []
    for name, path in WINDOW_PATHS.items():
        opened = open_path(session, path)
        window, _ = opened[-1]
        fault = off_centre(session.desktop, window)
        if fault:
            faults.append(f"{name}: {fault}")
        close_back_to_menu(session, opened)
    if faults:
        raise DesktopError("; ".join(faults))


def stays_where_moved(path):
    """Moved 0.3 s after it opens, the window stays where it was moved."""
    def case(session):
        window, _, shown = open_last_quickly(session, path)
        time.sleep(max(0.0, shown + MOVE_AFTER_OPENING_SECONDS - time.monotonic()))
        expected = move(session, window)
        time.sleep(STAY_SECONDS)
        expect_place(session.desktop, window, expected, f"{STAY_SECONDS} s after the move")
    return case


def keeps_place_through_minimise(path):
    """A moved window minimised and restored comes back where it was moved."""
    def case(session):
        desktop = session.desktop
        window, _ = open_path(session, path)[-1]
        expected = move(session, window)
        desktop.minimise(window)
        desktop.restore(window)
        desktop.wait_window(desktop.title(window))
        session.settle()
        expect_place(desktop, window, expected, "restored")
        time.sleep(STAY_SECONDS)
        expect_place(desktop, window, expected, f"{STAY_SECONDS} s after the restore")
    return case


def built_with_thread_sanitizer(path):
    with open(path, "rb") as program:
        return b"__tsan_init" in program.read()


def wakeups(pid, program_path):
    """The times the process's threads have woken from a wait so far. ThreadSanitizer's runtime has a
    thread of its own, started before main and so the first after the main thread, that wakes ten
    times a second whatever the program does: it is left out."""
    threads = sorted(int(os.path.basename(task)) for task in glob.glob(f"/proc/{pid}/task/*"))
    if built_with_thread_sanitizer(program_path) and len(threads) > 1 and threads[0] == pid:
        threads.remove(threads[1])
    total = 0
    for thread in threads:
        try:
            with open(f"/proc/{pid}/task/{thread}/status") as lines:
                total += sum(int(line.split()[1]) for line in lines if line.startswith("voluntary_ctxt_switches"))
        except OSError:
            pass  # a thread that ended meanwhile
    return total


def sleeps_when_idle(path):
    """Once its windows are placed and nothing happens, the program wakes next to never: no timer
    and no look at the X server."""
    def case(session):
        open_path(session, path)
        session.desktop.park_pointer()
        session.settle()
        before = wakeups(session.program.pid, session.program.path)
        time.sleep(IDLE_SECONDS)
        woken = wakeups(session.program.pid, session.program.path) - before
        if woken > IDLE_WAKEUPS:
            raise DesktopError(f"the idle program woke {woken} times in {IDLE_SECONDS} s")
    return case


CASES = ([(f"every window centred at {display}", centred_at_every_window, setup)
          for display, setup in DISPLAYS.items()]
         + [(f"{name}: moved 0.3 s after opening, stays", stays_where_moved(WINDOW_PATHS[name]), OPENBOX)
            for name in MOVED_WINDOWS]
         + [(f"{name}: moved 0.3 s after opening, stays at scale 2", stays_where_moved(WINDOW_PATHS[name]),
             DISPLAYS["scale 2"]) for name in MOVED_WINDOWS[:1]]
         + [(f"{name}: moved 0.3 s after opening, stays without a window manager",
             stays_where_moved(WINDOW_PATHS[name]), NO_WINDOW_MANAGER) for name in MOVED_WINDOWS]
         + [(f"{name}: minimise and restore keep the moved place", keeps_place_through_minimise(WINDOW_PATHS[name]),
             OPENBOX) for name in MOVED_WINDOWS[:2]]
         + [(f"{name}: sleeps when idle{suffix}", sleeps_when_idle(WINDOW_PATHS[name]), setup)
            for name in ("menu", "About from the menu", "Closest Pair", "Threads")
            for suffix, setup in (("", OPENBOX), (" without a window manager", NO_WINDOW_MANAGER))])

if __name__ == "__main__":
    sys.exit(run_cases("desktop placement", CASES, sys.argv[1]))
