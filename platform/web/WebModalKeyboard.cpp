// SPDX-License-Identifier: MIT
#include "WebModalKeyboard.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>

// as Qt decides for input: the modal window blocks every window but itself and those it owns
bool webWindowBlocked(const QWindow& window, const QWindow& modal)
{
    for (const QWindow* owner = &window; owner != nullptr; owner = owner->transientParent())
        if (owner == &modal)
            return false;
    return true;
}

namespace {

void giveKeyboardBackToModalWindow(QWindow* focused)
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (focused == nullptr || modal == nullptr || !webWindowBlocked(*focused, *modal))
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

void keepKeyboardWithModalWindow()
{
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, &giveKeyboardBackToModalWindow);
}
