// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>

class QAbstractNativeEventFilter;
class QWidget;

// Puts a top-level window's whole frame in the centre of its screen once each time the window
// opens, then leaves it alone: a move by the user or the window manager stays, and a restore
// from minimised is no opening. On X11 the work is done in the X server's device pixels with the
// frame the window manager announces before mapping; elsewhere with what Qt knows of the frame.
//
// Lives on the user interface thread with its window. While a window manager has yet to map the
// window, a filter on the X connection's events waits to make at most one correction; nothing
// runs once the window is on the screen.
class WindowPlacement {
public:
    explicit WindowPlacement(QWidget& window);
    ~WindowPlacement();
    WindowPlacement(const WindowPlacement&) = delete;
    WindowPlacement& operator=(const WindowPlacement&) = delete;

    // centres the window, which is about to be mapped for an opening
    void placeOnOpening();

private:
    // centres with Qt's own idea of the frame: right where the frame is known once the window
    // exists (Windows), and the client area alone where it is not (offscreen, Wayland)
    void centreWithQtFrame();

    QWidget& window;
    // on X11 with a window manager: the wait for the mapped window's real frame, which takes
    // itself off the event stream once done
    std::unique_ptr<QAbstractNativeEventFilter> settling;
};

// where the client area's top-left corner goes for a frame with these margins around a client
// area of this size to be centred in available
QPoint centredClientOrigin(const QRect& available, const QSize& client, const QMargins& frame);
