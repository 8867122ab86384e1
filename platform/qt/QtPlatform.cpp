// SPDX-License-Identifier: MIT
#include "QtPlatform.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform::qt {

// Takes a window's frame as the margins between its outer and client rectangles, then moves the
// client area, size unchanged, so that the whole frame is centred in the screen's available area.
void centreWithQtFrame(QWidget& window)
{
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    // Without any screen the window stays where it is.
    if (screen == nullptr)
        return;
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    window.setGeometry(QRect(centredClientOrigin(screen->availableGeometry(), client.size(), margins), client.size()));
}

void quitEventLoop()
{
    QCoreApplication::quit();
}

QPoint centredClientOrigin(const QRect& available, const QSize& client, const QMargins& frame)
{
    const QSize outer = client.grownBy(frame);
    // With 1000 available, a client 400 wide and side margins of 8, outer is 416 and the client
    // starts at 292 + 8 = 300.
    return {available.left() + (available.width() - outer.width()) / 2 + frame.left(),
            available.top() + (available.height() - outer.height()) / 2 + frame.top()};
}

} // namespace platform::qt
