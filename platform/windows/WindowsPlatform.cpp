// SPDX-License-Identifier: MIT
// Windows: Qt's own placement, which knows the frame once the window exists, and an input barrier
// on the messages' times.
#include "platform/Platform.h"

#include "WindowsInputBarrier.h"

#include "platform/qt/QtPlatform.h"

namespace platform {

bool displayAvailable()
{
    return true;
}

void install(QGuiApplication&)
{
    windowsInstallInputBarrier();
}

void placeOnOpening(QWidget& window, std::unique_ptr<QAbstractNativeEventFilter>&)
{
    qt::centreWithQtFrame(window);
}

void dropInputMadeUntilNow(QWidget&)
{
    windowsDropInputMadeUntilNow();
}

void endProgram()
{
    qt::quitEventLoop();
}

} // namespace platform
