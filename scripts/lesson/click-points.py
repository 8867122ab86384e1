#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Clicks a list of points into the Threads window of a running Kalvex, as a hand would, so that a
lecturer can race a prepared point set: the worked race of the teacher's guide, or a set of their
own. It uses the X display of the desktop Kalvex runs on (XTest input, as xdotool does), finds the
open Threads window there, scaled or not, and clicks each point into its drawing areas.

Usage: scripts/lesson/click-points.py [--area both|left|right] [--pause SECONDS] POINTS...
  POINTS   files of one x,y a line (lines starting with # are left out), or x,y pairs themselves;
           pixels from an area's top-left corner, x from 0 to 249, y from 0 to 340
  --area   which drawing areas get the points: both (the default, a fair race), the left one
           (divide and conquer) or the right one (exhaustive search)
  --pause  seconds between two clicks, 0.05 unless given

Example: scripts/lesson/click-points.py docs/guide/worked-race-points.txt

Exit status: 0 when every point was clicked, 2 for a wrong command line, 3 when there is no X
display, 4 when the Threads window is not open on it."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources"))

from layout import LAYOUT  # noqa: E402

AREA_WIDTH = LAYOUT["THREADS_AREA_WIDTH"]
AREA_HEIGHT = LAYOUT["THREADS_AREA_HEIGHT"]
# the Threads window's client width in logical pixels, and each area's top-left pixel in it
WINDOW_WIDTH = LAYOUT["THREADS_CLIENT_WIDTH"]
AREA_ORIGINS = {"left": (LAYOUT["THREADS_LEFT_AREA_X"], LAYOUT["THREADS_AREA_Y"]),
                "right": (LAYOUT["THREADS_RIGHT_AREA_X"], LAYOUT["THREADS_AREA_Y"])}
THREADS_TITLE = LAYOUT["THREADS_TITLE"]
CLICK_HOLD_SECONDS = 0.02
NAME = "click-points.py"


def refuse(status, message):
    print(f"{NAME}: {message}", file=sys.stderr)
    sys.exit(status)


def read_points(arguments):
    points = []
    for argument in arguments:
        if os.path.isfile(argument):
            with open(argument, encoding="utf-8") as source:
                lines = [line.strip() for line in source]
            entries = [(f"{argument}:{number}", line) for number, line in enumerate(lines, start=1)
                       if line and not line.startswith("#")]
        else:
            entries = [(argument, argument)]
        for where, text in entries:
            try:
                x, y = (int(value) for value in text.split(","))
            except ValueError:
                refuse(2, f"{where}: expected a point as x,y or a file of them, found {text!r}")
            if not (0 <= x < AREA_WIDTH and 0 <= y < AREA_HEIGHT):
                refuse(2, f"{where}: ({x}, {y}) lies outside a drawing area of {AREA_WIDTH} by {AREA_HEIGHT} pixels")
            points.append((x, y))
    if not points:
        refuse(2, "no points given; try docs/guide/worked-race-points.txt")
    return points


def read_options(arguments):
    areas = ["left", "right"]
    pause = 0.05
    rest = []
    index = 0
    while index < len(arguments):
        argument = arguments[index]
        if argument in ("-h", "--help"):
            print(__doc__)
            sys.exit(0)
        if argument in ("--area", "--pause") and index + 1 < len(arguments):
            value = arguments[index + 1]
            index += 2
            if argument == "--area":
                if value not in ("both", "left", "right"):
                    refuse(2, f"--area takes both, left or right, not {value!r}")
                areas = ["left", "right"] if value == "both" else [value]
            else:
                try:
                    pause = float(value)
                except ValueError:
                    refuse(2, f"--pause takes seconds, not {value!r}")
            continue
        if argument.startswith("--"):
            refuse(2, f"unknown option {argument}; see --help")
        rest.append(argument)
        index += 1
    return areas, pause, read_points(rest)


def open_display():
    name = os.environ.get("DISPLAY", "")
    if not name:
        refuse(3, "no X display: DISPLAY is not set. Run this in a terminal on the desktop where Kalvex "
                  "is shown (on Wayland, start Kalvex with QT_QPA_PLATFORM=xcb).")
    from Xlib import display as xdisplay
    from Xlib.error import DisplayError
    try:
        return xdisplay.Display(name)
    except (DisplayError, OSError) as error:
        refuse(3, f"cannot open the X display {name}: {error}")


def window_title(display, window):
    from Xlib.error import XError
    try:
        net_name = window.get_full_property(display.intern_atom("_NET_WM_NAME"), 0)
        if net_name is not None:
            value = net_name.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        name = window.get_wm_name()
        return name.decode("latin-1") if isinstance(name, bytes) else name
    except XError:
        return None


def find_threads_window(display):
    """The shown window titled '.. Threads', anywhere in the window tree (a window manager frames it)."""
    from Xlib import X
    from Xlib.error import XError
    pending = [display.screen().root]
    while pending:
        window = pending.pop()
        try:
            children = window.query_tree().children
        except XError:
            continue
        for child in children:
            try:
                shown = child.get_attributes().map_state == X.IsViewable
            except XError:
                continue
            if not shown:
                continue
            if window_title(display, child) == THREADS_TITLE:
                return child
            pending.append(child)
    return None


def click(display, x, y):
    from Xlib import X
    from Xlib.ext import xtest
    xtest.fake_input(display, X.MotionNotify, x=x, y=y)
    display.sync()
    xtest.fake_input(display, X.ButtonPress, 1)
    display.sync()
    time.sleep(CLICK_HOLD_SECONDS)
    xtest.fake_input(display, X.ButtonRelease, 1)
    display.sync()


def main():
    areas, pause, points = read_options(sys.argv[1:])
    display = open_display()
    if not display.query_extension("XTEST").present:
        refuse(3, f"the X display {display.get_display_name()} offers no XTEST input")
    window = find_threads_window(display)
    if window is None:
        refuse(4, f"the Threads window of Kalvex is not open on {display.get_display_name()}: start kalvex, "
                  "press Threads (the green bug) in its main menu, then run this again.")
    geometry = window.get_geometry()
    origin = window.translate_coords(display.screen().root, 0, 0)
    # the window's device pixels per logical pixel: QT_SCALE_FACTOR or the desktop's scale
    scale = geometry.width / WINDOW_WIDTH
    for x, y in points:
        for area in areas:
            left, top = AREA_ORIGINS[area]
            # the middle of the logical pixel, in device pixels on the screen
            click(display, -origin.x + int((left + x + 0.5) * scale), -origin.y + int((top + y + 0.5) * scale))
            time.sleep(pause)
    print(f"{NAME}: clicked {len(points)} points into the {' and '.join(areas)} "
          f"area{'s' if len(areas) > 1 else ''} of the Threads window on {display.get_display_name()}")


if __name__ == "__main__":
    main()
