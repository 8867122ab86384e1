// SPDX-License-Identifier: MIT
// The browser: the page is the screen, whose size changes with the browser's window, and Qt draws
// the windows' frames, which leave the keyboard with the modal window only with our help; the page
// drops input made during a close; a twin of the accessible windows in the page stands in for the
// accessibility bridge Qt lacks here; and the program's end is the end of the page's runtime.
#include "platform/Platform.h"

#include "WebAccessibility.h"
#include "WebInputBarrier.h"
#include "WebModalKeyboard.h"
#include "WebScreenChange.h"

#include "platform/qt/QtPlatform.h"

#include <QGuiApplication>

#include <emscripten.h>

namespace platform {

bool displayAvailable()
{
    return true;
}

// the menu's close box ends the program the same way as Sair
void install(QGuiApplication& application)
{
    keepKeyboardWithModalWindow();
    startAccessibilityTwin();
    recentreWindowsOnScreenChange();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application, [] { endProgram(); },
                     Qt::QueuedConnection);
}

void placeOnOpening(QWidget& window, std::unique_ptr<QAbstractNativeEventFilter>&)
{
    qt::centreWithQtFrame(window);
}

void dropInputMadeUntilNow(QWidget&)
{
    webDropInputMadeUntilNow();
}

// Qt runs the application's loop as the page's own and never returns to main, and its quit would
// reach a loop that is gone: the page's runtime is ended at once, with its workers, and the page
// says so.
void endProgram()
{
    emscripten_force_exit(0);
}

} // namespace platform
