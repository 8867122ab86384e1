# SPDX-License-Identifier: MIT
"""Holds a virtual desktop for a shell script, the same one every Python test gets (Xvfb and
openbox): prints its display name, then keeps it until it is asked to end or the script that
started it ends. Usage: PYTHONPATH=tests python3 -m harness.hold_desktop"""

import signal
import sys

from harness.desktop import Desktop, die_with_test


def main():
    # either way out passes through the with block, which takes the X server and the manager down
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    die_with_test(signal.SIGTERM)
    with Desktop() as desktop:
        print(desktop.name, flush=True)
        while True:
            # the events it asked for are read and dropped, so none pile up in the X server
            desktop.display.next_event()


if __name__ == "__main__":
    main()
