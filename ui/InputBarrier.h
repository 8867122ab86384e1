// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Drops the input that was made before this call and has not been handled yet: button and key
// presses, touches and close requests to any of the program's windows, whatever window they were
// meant for. A modal window calls it as it finishes closing, so that input made while it blocked
// the others (the program busy meanwhile) cannot act once they are unblocked. window is one of the
// program's windows that still exists.
//
// Each window system tells when its input was made in its own way, and the cut is made where
// that is known: on X11 at a marker request the X server orders with its events, on Windows by
// each message's time against the clock as the close ends, in the browser by each page event's
// time against the page's clock, before the program's own listeners see it. Requests that carry
// no time (a screen reader's action, delivered as a queued call) are refused while
// inputBarrierHolds.
void dropInputMadeUntilNow(QWidget& window);

// From a close's end until the calls queued before that end have all run; a request without a
// time of its own that comes in this span was made before the close ended.
bool inputBarrierHolds();
