// SPDX-License-Identifier: MIT
// Linux: X11 with its own placement and input barrier; on Wayland or offscreen, where Qt runs
// without X, the generic Qt pieces.
#include "platform/Platform.h"

#include "X11InputBarrier.h"
#include "X11WindowPlacement.h"

#include "platform/qt/QtPlatform.h"

#include <cstdlib>

namespace platform {

bool displayAvailable()
{
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

void install(QGuiApplication&)
{
    x11InstallInputBarrier();
}

void placeOnOpening(QWidget& window, std::unique_ptr<QAbstractNativeEventFilter>& settling)
{
    if (!x11PlaceOnOpening(window, settling))
        qt::centreWithQtFrame(window);
}

void dropInputMadeUntilNow(QWidget& window)
{
    x11DropInputMadeUntilNow(window);
}

void endProgram()
{
    qt::quitEventLoop();
}

} // namespace platform
