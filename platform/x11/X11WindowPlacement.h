// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QAbstractNativeEventFilter;
class QWidget;

// Centres a window that is about to be mapped, in the X server's device pixels (Qt's logical
// pixels times the screen's device pixel ratio). With an EWMH window manager that offers
// _NET_REQUEST_FRAME_EXTENTS the frame is asked for first and awaited a short, bounded while;
// settling then receives a watch of the window's events that moves the window once more, at most,
// when the frame it is mapped with differs, and takes itself off the event stream once the window
// is on the screen. Without a window manager the client area is centred and nothing is watched.
// Returns false, doing nothing, when the program does not run on X11.
bool x11PlaceOnOpening(QWidget& window, std::unique_ptr<QAbstractNativeEventFilter>& settling);
