# SPDX-License-Identifier: MIT
"""The verbs every real-input suite drives Kalvex with, whatever runs it: the X session
(harness.session.Session: Linux, and Windows under Wine) and the browser page (web's
kalvex_page.Page, each engine a driver). A window is named by its title; a point in a window is in
its client area's logical pixels; a point on the screen is in the screen's (the page's) pixels.
Keys are named as X names them (Escape, Return, space, Tab, a, Left). Every verb sends real input."""


class WindowGone(Exception):
    """The window an action was aimed at is not shown (it went while the action was on its way)."""


class ProgramDriver:
    # the exceptions of a window that goes while an action is aimed at it
    transient_errors = (WindowGone,)

    # --- what a test does
    def open_from_menu(self, name, title):
        """Presses the menu's button of that name and waits until the window with title is shown."""
        raise NotImplementedError

    def press(self, title, name):
        """Clicks the button of that name (its hint) in the window with title: the menu's or a column's."""
        raise NotImplementedError

    def click_area(self, title, x, y, index=0, button=1):
        """Clicks the drawing area index of the window at (x, y) of the area."""
        raise NotImplementedError

    def click_close_box(self, title):
        """Clicks the close box in the window's frame."""
        raise NotImplementedError

    def key(self, name):
        raise NotImplementedError

    def area_pixels(self, title, index=0):
        """The drawing area's pixels now, as rows of (red, green, blue)."""
        raise NotImplementedError

    def settle(self):
        """Waits until the program has handled the input sent so far."""
        raise NotImplementedError

    def wait_shown(self, title, timeout):
        raise NotImplementedError

    def wait_closed(self, title):
        raise NotImplementedError

    # --- what the random user needs besides
    def shown_titles(self):
        """The titles of the windows shown, bottom to top."""
        raise NotImplementedError

    def screen_point(self, title, x, y):
        raise NotImplementedError

    def close_box_point(self, title):
        raise NotImplementedError

    def screen_size(self):
        raise NotImplementedError

    def click_at(self, point, button=1):
        raise NotImplementedError

    def burst(self, points, held, hold_seconds, button=1):
        """Clicks at each point with no pause between them; held, the program takes them in one batch."""
        raise NotImplementedError

    def drag(self, start, end, steps=4):
        raise NotImplementedError

    def request_close(self, title):
        """The window system's own request to close the window (a frame's close box, the system menu)."""
        raise NotImplementedError

    def touch(self, point):
        """A tap of a finger at point; None where the driver has no touch screen."""
        return None

    def pause(self, seconds):
        raise NotImplementedError

    def check_alive(self, timeout):
        """Fails unless the program still answers (and, where there are such, reported no error)."""
        raise NotImplementedError

    def expect_end(self):
        """Fails unless the program has ended as Sair ends it, cleanly."""
        raise NotImplementedError

    def keep_screenshot(self, path):
        raise NotImplementedError

    def failure_details(self):
        return ""
