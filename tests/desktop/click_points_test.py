#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The lecturer's click script against the real program: it refuses clearly without a display,
without the Threads window or with a point off the area; it clicks the worked race's points into
both areas; and that race, started at the slider's opening 100 ms, ends on each side when the
growth counter's replay of the pause rules says it does."""

import os
import subprocess
import sys
import time

from harness.colours import YELLOW
from harness.desktop import DesktopError, wait_for
from harness.program_layout import DRAWING_AREAS, THREADS_TITLE, column_button_centre
from harness.session import run_cases
from input_test import red_square_at

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPT = os.path.join(SOURCE, "scripts", "lesson", "click-points.py")
POINTS_FILE = os.path.join(SOURCE, "docs", "guide", "worked-race-points.txt")
AREA_ORIGINS = [(x, y) for x, y, _, _ in DRAWING_AREAS[THREADS_TITLE]]
# one past the areas' last column
AREA_WIDTH = DRAWING_AREAS[THREADS_TITLE][0][2]
OPENING_SLIDER_MS = 100
# a side may end this much later than its replay: drawing, the end notice and the polling
LATE_SECONDS = 0.3
EARLY_SECONDS = 0.05


def worked_race_points():
    with open(POINTS_FILE, encoding="utf-8") as source:
        return [tuple(int(value) for value in line.split(",")) for line in source
                if line.strip() and not line.startswith("#")]


def run_script(arguments, environment):
    return subprocess.run([sys.executable, SCRIPT, *arguments], env=environment, capture_output=True,
                          text=True, timeout=60)


def expect_refusal(result, status, words):
    if result.returncode != status or words not in result.stderr:
        raise DesktopError(f"expected exit {status} saying {words!r}, got {result.returncode}: {result.stderr!r}")


def refusals(session):
    """No display, no Threads window, a point off the area: each a clear message and its own status."""
    without_display = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
    expect_refusal(run_script([POINTS_FILE], without_display), 3, "DISPLAY is not set")
    with_display = dict(os.environ, DISPLAY=session.desktop.name)
    expect_refusal(run_script([POINTS_FILE], with_display), 4, "Threads window of Kalvex is not open")
    expect_refusal(run_script([f"{AREA_WIDTH},10"], with_display), 2, "outside a drawing area")
    session.quit()


def replayed_ends(growth):
    """(divide and conquer, exhaustive) end seconds and pair of the worked race at the opening slider."""
    points = [f"{x},{y}" for x, y in worked_race_points()]
    output = subprocess.run([growth, "--race", str(OPENING_SLIDER_MS), *points], check=True, capture_output=True,
                            text=True).stdout
    ends = {}
    for line in output.splitlines():
        fields = line.split(",")
        if fields[0] in ("cp", "bf") and len(fields) == 10:
            ends[fields[0]] = (float(fields[1]), tuple(int(value) for value in fields[7].split(":")))
    return ends["cp"], ends["bf"]


def worked_race(growth):
    def case(session):
        desktop = session.desktop
        window = session.open_from_menu("Threads", THREADS_TITLE)
        result = run_script([POINTS_FILE], dict(os.environ, DISPLAY=desktop.name))
        if result.returncode != 0:
            raise DesktopError(f"the click script failed: {result.stderr}")
        session.settle()
        desktop.park_pointer()
        for x, y in worked_race_points():
            for left, top in AREA_ORIGINS:
                wait_for(lambda: red_square_at(desktop, window, left + x, top + y),
                         what=f"a red mark at ({x}, {y}) of the area at {left}")
        sides = list(zip(("divide and conquer", "exhaustive"), replayed_ends(growth), AREA_ORIGINS))
        start_x, start_y = column_button_centre(THREADS_TITLE, "Start")
        started = time.monotonic()
        desktop.click_in(window, start_x, start_y)
        desktop.park_pointer()
        ended = {}
        deadline = started + max(end for _, (end, _), _ in sides) + 5
        while len(ended) < len(sides) and time.monotonic() < deadline:
            for name, (_, (x, y)), (left, top) in sides:
                if name not in ended and desktop.pixel(window, left + x, top + y) == YELLOW:
                    ended[name] = time.monotonic() - started
            time.sleep(0.01)
        for name, (expected, _), _ in sides:
            if name not in ended:
                raise DesktopError(f"the {name} side drew no yellow pair within {expected + 5:.1f} s")
            if not expected - EARLY_SECONDS <= ended[name] <= expected + LATE_SECONDS:
                raise DesktopError(f"the {name} side ended after {ended[name]:.2f} s, the replay says {expected} s")
            print(f"     {name}: ended after {ended[name]:.2f} s, replay {expected} s", flush=True)
        session.press_column_button(window, THREADS_TITLE, "Stop")
        session.press_column_button(window, THREADS_TITLE, "Sair")
        desktop.wait_closed(THREADS_TITLE)
        session.quit()
    return case


# Usage: click_points_test.py PROGRAM KALVEX_GROWTH
if __name__ == "__main__":
    CASES = [("refusals", refusals), ("the worked race clicked and timed", worked_race(sys.argv[2]))]
    sys.exit(run_cases("click points", CASES, sys.argv[1]))
