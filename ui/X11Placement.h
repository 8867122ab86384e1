// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>

#include <optional>

class QWidget;

// Where the X server really has a window, and a move that reaches it even when Qt believes the
// window is already there. A window manager that is busy mapping a window may drop a move
// request, and Qt's idea of the position then goes stale; these look past it. Both do nothing
// (and answer nothing) when the program does not run on X11 or the window is not created yet.
//
// the top-left corner of the window's client area in root coordinates
std::optional<QPoint> x11ClientOrigin(const QWidget& window);
// asks for the window's client area at this root position
void x11MoveClient(const QWidget& window, QPoint origin);
