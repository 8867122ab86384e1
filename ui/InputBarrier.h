// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Drops the window system's input that was made before this call and has not been handled yet:
// button and key presses, touches and close requests to any of the program's windows, whatever
// window they were meant for. A modal window calls it as it finishes closing, so that input made
// while it blocked the others (the program busy meanwhile) cannot act once they are unblocked.
// window is one of the program's windows that still exists. On X11 the cut is exact: a marker
// request goes to the X server, and every event the server made before it is dropped, up to the
// marker's own event. Elsewhere it does nothing.
void dropInputMadeUntilNow(QWidget& window);

// Starts watching the input that dropInputMadeUntilNow needs to know about; call once the
// application object exists, before the first window.
void installInputBarrier();
