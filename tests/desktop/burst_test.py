#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Input that arrives in the same batch as the click that closes a demonstration: the program is held
with SIGSTOP while the closing click and one more click are queued, then continued. It must stay
alive, close the window, keep the menu working and end with exit code 0.
Usage: burst_test.py PROGRAM closest-pair|threads"""

import sys

from harness.desktop import burst
from harness.program_layout import (CLOSEST_PAIR_TITLE, DRAWING_AREAS, THREADS_TITLE,
                                    column_button_centre)
from harness.session import run_cases

DEMONSTRATIONS = {
    "closest-pair": (CLOSEST_PAIR_TITLE, "Closest Pair", "Motion"),
    "threads": (THREADS_TITLE, "Threads", "Start"),
}


def targets(title, run_button):
    """The second click of each burst, as (name, window position)."""
    areas = DRAWING_AREAS[title]
    places = [(f"drawing area {number + 1}" if len(areas) > 1 else "drawing area",
               (x + width // 3, y + height // 2)) for number, (x, y, width, height) in enumerate(areas)]
    places += [(name, column_button_centre(title, name)) for name in ("N+=20", "Limpa", run_button, "Sobre")]
    return places


def burst_case(title, opener, run_button, running, closer, second):
    def case(session):
        desktop, program = session.desktop, session.program
        window = session.open_from_menu(opener, title)
        if running:
            session.press_column_button(window, title, "N+=20")
            session.press_column_button(window, title, run_button)
        left, top, _, _ = desktop.client_rectangle(window)
        if closer == "Sair":
            sair_x, sair_y = column_button_centre(title, "Sair")
            first = (left + sair_x, top + sair_y)
        else:
            first = desktop.close_button_centre(window)
        burst(desktop, program, [first, (left + second[0], top + second[1])])
        session.back_to_menu(title)
        session.menu_answers()
        session.quit()
    return case


def cases(demonstration):
    title, opener, run_button = DEMONSTRATIONS[demonstration]
    table = []
    for running in (False, True):
        for closer in ("Sair", "close box"):
            for name, place in targets(title, run_button):
                state = f"after N+=20 and {run_button}" if running else "idle"
                table.append((f"{title} {state}: {closer} then {name}",
                              burst_case(title, opener, run_button, running, closer, place)))
    return table


if __name__ == "__main__":
    sys.exit(run_cases(f"desktop burst {sys.argv[2]}", cases(sys.argv[2]), sys.argv[1]))
