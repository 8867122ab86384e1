// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The generic Qt pieces of Platform.h that every target's implementation may use.
namespace platform::qt {

// centres window with Qt's own idea of its frame: right where the frame is known once the window
// exists (Windows, the browser), the client area alone where it is not (offscreen, Wayland)
void centreWithQtFrame(QWidget& window);

// ends the program's event loop, which returns to main
void quitEventLoop();

// where the client area's top-left corner goes for a frame with these margins around a client
// area of this size to be centred in available
QPoint centredClientOrigin(const QRect& available, const QSize& client, const QMargins& frame);

} // namespace platform::qt
