#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Every window as the window manager sees it: type, owner, modality, fixed size, title-bar buttons,
the whole frame centred on the screen, and the close box closing it."""

import sys

from Xlib import Xatom

from harness.desktop import DesktopError, off_centre, wait_for
from harness.program_layout import CLIENT_SIZES, MENU_TITLE
from harness.session import WINDOW_PATHS, open_path, run_cases

CENTRING_SECONDS = 5
MOTIF_FUNCTIONS = {"minimise": 8, "maximise": 16, "close": 32}
MOTIF_DECORATIONS = {"minimise": 32, "maximise": 64}
FORBIDDEN_ACTIONS = {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}


def motif_allows(hints, flag_bit, field, names):
    """Which of names the motif hints leave allowed (no hint, or the 'all' bit, allows by default)."""
    if hints is None or len(hints) < 3 or not hints[0] & flag_bit:
        return set(names)
    value = hints[field]
    everything = bool(value & 1)
    return {name for name, bit in names.items() if bool(value & bit) != everything}


def window_faults(desktop, window, title, opener):
    """The ways window differs from a fixed-size, centred window of its kind."""
    faults = []
    width, height = CLIENT_SIZES[title]
    _, _, client_width, client_height = desktop.client_rectangle(window)
    if (client_width, client_height) != (width, height):
        faults.append(f"client {client_width}x{client_height}, expected {width}x{height}")
    hints = window.get_wm_normal_hints()
    if hints is None or (hints.min_width, hints.min_height, hints.max_width, hints.max_height) != (
            width, height, width, height):
        faults.append(f"size hints not fixed at {width}x{height}: {hints and hints._data}")
    motif = desktop.property(window, "_MOTIF_WM_HINTS")
    functions = motif_allows(motif, 1, 1, MOTIF_FUNCTIONS)
    decorations = motif_allows(motif, 2, 2, MOTIF_DECORATIONS)
    if functions != {"close"} or decorations:
        faults.append(f"motif hints {motif and list(motif)} allow {sorted(functions)}, buttons {sorted(decorations)}")
    actions = set(desktop.atoms(window, "_NET_WM_ALLOWED_ACTIONS"))
    if actions & FORBIDDEN_ACTIONS or "_NET_WM_ACTION_CLOSE" not in actions:
        faults.append(f"the window manager allows {sorted(actions)}")
    types = desktop.atoms(window, "_NET_WM_WINDOW_TYPE")
    transient = desktop.property(window, "WM_TRANSIENT_FOR", Xatom.WINDOW)
    modal = "_NET_WM_STATE_MODAL" in desktop.atoms(window, "_NET_WM_STATE")
    if opener is None:
        if types[:1] != ["_NET_WM_WINDOW_TYPE_NORMAL"] or "_NET_WM_WINDOW_TYPE_DIALOG" in types:
            faults.append(f"window types {types}, expected a normal window")
        if transient:
            faults.append(f"transient for {hex(transient[0])}, expected no owner")
    else:
        if not transient or transient[0] != opener.id:
            faults.append(f"transient for {transient and hex(transient[0])}, expected its opener {hex(opener.id)}")
        if not modal:
            faults.append("not modal")
    try:
        # the program may move the window once the manager has framed it
        wait_for(lambda: off_centre(desktop, window) is None, CENTRING_SECONDS, what="the frame to be centred")
    except DesktopError:
        faults.append(off_centre(desktop, window))
    return faults


def kind_and_place(path):
    def case(session):
        opened = open_path(session, path)
        window, title = opened[-1]
        opener = opened[-2][0] if len(opened) > 1 else None
        faults = window_faults(session.desktop, window, title, opener)
        if faults:
            raise DesktopError("; ".join(faults))
    return case


def close_box(path):
    """A real click on the window manager's close box closes the window and gives the opener back;
    on the menu it ends the program with exit code 0."""
    def case(session):
        opened = open_path(session, path)
        window, title = opened[-1]
        session.close_by_close_box(window)
        if title == MENU_TITLE:
            session.expect_clean_end(session.program.wait_exit())
            return
        session.desktop.wait_closed(title)
        session.settle()
        for opener, opener_title in opened[:-1]:
            if session.desktop.visible(opener_title) is None:
                raise DesktopError(f"{opener_title!r} closed with {title!r}")
        for opener, opener_title in reversed(opened[1:-1]):
            session.close_by_close_box(opener)
            session.desktop.wait_closed(opener_title)
        session.menu_answers()
        session.quit()
    return case


CASES = ([(f"{name}: kind, size, buttons and centring", kind_and_place(path)) for name, path in WINDOW_PATHS.items()]
         + [(f"{name}: the close box closes it", close_box(path)) for name, path in WINDOW_PATHS.items()])

if __name__ == "__main__":
    sys.exit(run_cases("desktop windows", CASES, sys.argv[1]))
