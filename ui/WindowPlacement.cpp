// SPDX-License-Identifier: MIT
#include "WindowPlacement.h"

#ifdef KALVEX_HAS_X11
#include "X11WindowPlacement.h"
#endif

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Centres a window at each opening. placeOnOpening first drops any wait left from the previous
// opening, then lets the X11 code try; if that declines or is not built in, centreWithQtFrame does
// it from Qt's geometry.
WindowPlacement::WindowPlacement(QWidget& placedWindow) : window(placedWindow)
{
}

// Defined here because destroying settling needs the complete QAbstractNativeEventFilter type,
// which the header only declares.
WindowPlacement::~WindowPlacement() = default;

void WindowPlacement::placeOnOpening()
{
    settling.reset();
#ifdef KALVEX_HAS_X11
    if (x11PlaceOnOpening(window, settling))
        return;
#endif
    centreWithQtFrame();
}

void WindowPlacement::centreWithQtFrame()
{
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // Where Qt knows no frame, both rectangles are equal and the margins are zero.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    window.setGeometry(QRect(centredClientOrigin(screen->availableGeometry(), client.size(), margins), client.size()));
}

QPoint centredClientOrigin(const QRect& available, const QSize& client, const QMargins& frame)
{
    const QSize outer = client.grownBy(frame);
    // Available 1000 x 800 at (0, 0), client 400 x 300, margins 4 left, right and bottom, 30 top:
    // the outer size is 408 x 334, the origin (296 + 4, 233 + 30) = (300, 263).
    return {available.left() + (available.width() - outer.width()) / 2 + frame.left(),
            available.top() + (available.height() - outer.height()) / 2 + frame.top()};
}
