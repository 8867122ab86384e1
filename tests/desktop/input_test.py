#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Real pointer and keyboard input: the menu's tooltips, clicks marking the drawing areas, and Escape
in every window."""

import sys

from harness.colours import BLACK, RED
from harness.desktop import DesktopError, wait_for
from harness.program_layout import ABOUT_TITLE, CLOSEST_PAIR_TITLE, THREADS_TITLE, menu_button_centre
from harness.session import WINDOW_PATHS, open_path, run_cases

TOOLTIP_TIMEOUT = 20
# hints from the longest text to the shortest: their tooltips must be ordered the same by width
MENU_HINTS_BY_LENGTH = ["Sobre o Kalvex 2.0", "Closest Pair", "Threads", "Sair"]


def tooltip_near(desktop, pointer):
    """(width, height) of the tooltip shown just below the pointer, or None."""
    for x, y, width, height in desktop.tooltips():
        if pointer[0] - 20 <= x <= pointer[0] + 40 and pointer[1] <= y <= pointer[1] + 60:
            return width, height
    return None


def tooltips(session):
    """Hovering each menu button shows a tooltip under the pointer, a different one for each hint."""
    desktop = session.desktop
    left, top, _, _ = desktop.client_rectangle(session.menu)
    widths = {}
    for hint in MENU_HINTS_BY_LENGTH:
        desktop.park_pointer()
        wait_for(lambda: not desktop.tooltips(), TOOLTIP_TIMEOUT, what="the previous tooltip to go")
        desktop.focus(session.menu)
        x, y = menu_button_centre(hint)
        desktop.move(left + x - 3, top + y - 3)
        desktop.move(left + x, top + y)
        widths[hint], _ = wait_for(lambda: tooltip_near(desktop, (left + x, top + y)), TOOLTIP_TIMEOUT,
                                   what=f"the tooltip {hint!r}")
    ordered = [widths[hint] for hint in MENU_HINTS_BY_LENGTH]
    if ordered != sorted(ordered, reverse=True) or len(set(ordered)) != len(ordered):
        raise DesktopError(f"tooltip widths {widths} do not follow the lengths of their hints")
    desktop.park_pointer()


def red_square_at(desktop, window, x, y):
    """The 6 x 6 red mark of a point clicked at (x, y) in window, with black around it."""
    rows = desktop.pixels(window, x - 4, y - 4, 8, 8)
    inside = {rows[row][column] for row in range(1, 7) for column in range(1, 7)}
    ring = {rows[row][column] for row in range(8) for column in range(8) if row in (0, 7) or column in (0, 7)}
    return inside == {RED} and ring == {BLACK}


# (window, the button that opens it, the clicks as (x, y, mouse button) in window coordinates)
MARKED_CLICKS = [
    (CLOSEST_PAIR_TITLE, "Closest Pair", [(200, 100, 1), (450, 300, 3)]),
    (THREADS_TITLE, "Threads", [(150, 100, 1), (420, 200, 1), (100, 300, 3)]),
]


def marks(title, button, clicks):
    def case(session):
        window = session.open_from_menu(button, title)
        desktop = session.desktop
        desktop.park_pointer()
        for x, y, _ in clicks:
            if desktop.pixel(window, x, y) != BLACK:
                raise DesktopError(f"({x}, {y}) is not black before the click")
        for x, y, mouse_button in clicks:
            session.click(window, x, y, mouse_button)
        desktop.park_pointer()
        for x, y, mouse_button in clicks:
            wait_for(lambda: red_square_at(desktop, window, x, y),
                     what=f"a red mark at ({x}, {y}) after a click with button {mouse_button}")
        session.press_column_button(window, title, "Sair")
        desktop.wait_closed(title)
        session.quit()
    return case


def escape(path):
    """Escape leaves the menu and both demonstrations open; About may close on it."""
    def case(session):
        desktop = session.desktop
        opened = open_path(session, path)
        window, title = opened[-1]
        desktop.focus(window)
        session.settle()
        if desktop.display.get_input_focus().focus.id != window.id:
            raise DesktopError(f"{title!r} did not take the keyboard focus")
        desktop.key("Escape")
        session.settle()
        closed = [name for _, name in opened if name != ABOUT_TITLE and desktop.visible(name) is None]
        if closed:
            raise DesktopError(f"Escape closed {closed}")
        session.close_strays()
        for opener, opener_title in reversed(opened[1:]):
            if opener_title != ABOUT_TITLE:
                session.press_column_button(opener, opener_title, "Sair")
                desktop.wait_closed(opener_title)
        session.menu_answers()
        session.quit()
    return case


CASES = ([("menu tooltips", tooltips)]
         + [(f"{title}: clicks mark the drawing areas", marks(title, button, clicks))
            for title, button, clicks in MARKED_CLICKS]
         + [(f"Escape in {name}", escape(path)) for name, path in WINDOW_PATHS.items()])

if __name__ == "__main__":
    sys.exit(run_cases("desktop input", CASES, sys.argv[1]))
