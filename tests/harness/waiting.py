# SPDX-License-Identifier: MIT
"""The one polling loop the drivers share."""

import time


def poll(probe, timeout, what, between, error):
    """Calls probe until it gives something true, and gives that; between runs between two calls;
    raises error once timeout seconds have gone."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise error(f"timed out after {timeout:.0f} s waiting for {what}")
        between()
