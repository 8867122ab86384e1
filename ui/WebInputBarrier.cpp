// SPDX-License-Identifier: MIT
// The browser: the page runs the program's user interface thread, so input made while a close
// ran waits in the browser's own queue and reaches Qt afterwards, stamped with the time Qt handles
// it. Each page event carries the time it was made, on the page's clock (performance.now); as a
// close ends, that clock sets the page's cut-off, and the page drops the events made up to it,
// with the rest of each gesture they began, before Qt's listeners see them (web/input-barrier.js).
// The page's window frame, drawn by Qt, also gives the keyboard to whatever window a press lands
// on, a blocked one too; here, as a desktop window manager does, the modal window takes it back.
#include "PlatformInputBarrier.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>

#include <emscripten.h>

namespace {

// as Qt decides for input: the modal window blocks every window but itself and those it owns
bool blockedBy(const QWindow& window, const QWindow& modal)
{
    for (const QWindow* owner = &window; owner != nullptr; owner = owner->transientParent())
        if (owner == &modal)
            return false;
    return true;
}

void giveKeyboardBackToModalWindow(QWindow* focused)
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (focused == nullptr || modal == nullptr || !blockedBy(*focused, *modal))
        return;
    // after the activation under way has been handled, not inside it
    QMetaObject::invokeMethod(
        modal,
        [window = QPointer<QWindow>(modal)] {
            if (window != nullptr && window->isVisible())
                window->requestActivate();
        },
        Qt::QueuedConnection);
}

} // namespace

void platformInstallInputBarrier()
{
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, &giveKeyboardBackToModalWindow);
}

void platformDropInputMadeUntilNow(QWidget&)
{
    // clang-format off
    EM_ASM({
        if (globalThis.kalvexInputBarrier)
            globalThis.kalvexInputBarrier.cutAt(performance.now());
    });
    // clang-format on
}
