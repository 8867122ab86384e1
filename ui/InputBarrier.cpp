// SPDX-License-Identifier: MIT
#include "InputBarrier.h"

#include <QGuiApplication>

#ifdef KALVEX_HAS_X11
#include "X11InputBarrier.h"
#endif

#ifdef KALVEX_HAS_X11
namespace {

// Forwards both barrier calls to the X11 implementation when Qt runs on its xcb platform; on
// another platform, or built without KALVEX_HAS_X11, they do nothing.
bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace
#endif

void installInputBarrier()
{
#ifdef KALVEX_HAS_X11
    if (onX11())
        x11InstallInputBarrier();
#endif
}

void dropInputMadeUntilNow([[maybe_unused]] QWidget& window)
{
#ifdef KALVEX_HAS_X11
    if (onX11())
        x11DropInputMadeUntilNow(window);
#endif
}
