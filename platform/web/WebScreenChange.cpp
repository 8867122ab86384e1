// SPDX-License-Identifier: MIT
#include "WebScreenChange.h"

#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

// Recentres visible top-level widgets whenever the primary screen's available geometry changes;
// the screen is the connection's context, so the handler ends with it.
void recentreWindowsOnScreenChange()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QObject::connect(screen, &QScreen::availableGeometryChanged, screen, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                platform::qt::centreWithQtFrame(*window);
        }
    });
}
