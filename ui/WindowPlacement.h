// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QAbstractNativeEventFilter;
class QWidget;

// Puts a top-level window's whole frame in the centre of its screen once each time the window
// opens, then leaves it alone: a move by the user or the window manager stays, and a restore
// from minimised is no opening. How the frame is known differs by window system
// (platform::placeOnOpening).
//
// Lives on the user interface thread with its window, and owns the watch a window system may
// keep on the window until it is on the screen.
class WindowPlacement {
public:
    explicit WindowPlacement(QWidget& window);
    ~WindowPlacement();
    WindowPlacement(const WindowPlacement&) = delete;
    WindowPlacement& operator=(const WindowPlacement&) = delete;

    // centres the window, which is about to be mapped for an opening
    void placeOnOpening();

private:
    QWidget& window;
    std::unique_ptr<QAbstractNativeEventFilter> settling;
};
