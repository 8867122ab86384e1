# SPDX-License-Identifier: MIT
"""The Closest Pair area after a fixed set of clicks: what another build of the program (Windows,
the browser) must draw pixel for pixel the same as the Linux build does."""

from harness.desktop import Desktop
from harness.program_layout import CLOSEST_PAIR_TITLE, DRAWING_AREAS, column_button_centre
from harness.session import Session

# points clicked into the Closest Pair area, in area coordinates, and the mouse button
AREA_CLICKS = [(40, 30, 1), (300, 200, 1), (310, 190, 3), (480, 350, 1), (120, 300, 1)]


def area_pixels(desktop, window, title, index=0):
    x, y, width, height = DRAWING_AREAS[title][index]
    return desktop.pixels(window, x, y, width, height)


def colours_in(rows):
    return {pixel for row in rows for pixel in row}


def click_points(session, window):
    x0, y0, _, _ = DRAWING_AREAS[CLOSEST_PAIR_TITLE][0]
    for x, y, button in AREA_CLICKS:
        session.click(window, x0 + x, y0 + y, button)


def marks_of_clicks(session):
    """Opens Closest Pair, clicks AREA_CLICKS, closes it with Sair; gives the area's pixels before Sair."""
    desktop = session.desktop
    window = session.open_from_menu("Closest Pair", CLOSEST_PAIR_TITLE)
    click_points(session, window)
    desktop.park_pointer()
    session.settle()
    pixels = area_pixels(desktop, window, CLOSEST_PAIR_TITLE)
    session.click(window, *column_button_centre(CLOSEST_PAIR_TITLE, "Sair"))
    desktop.wait_closed(CLOSEST_PAIR_TITLE)
    return pixels


def marked_area(program_path):
    """The Closest Pair area's pixels after AREA_CLICKS, in a program of its own on a desktop of its own."""
    with Desktop() as desktop:
        session = Session(desktop, program_path)
        try:
            return marks_of_clicks(session)
        finally:
            session.end()
