// SPDX-License-Identifier: MIT
#include "KxForm.h"

#include "InputBarrier.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPalette>
#include <QShowEvent>
#include <QWindow>

namespace {

Qt::WindowFlags flagsFor(KxForm::Kind kind)
{
    const Qt::WindowFlags type = kind == KxForm::Kind::mainWindow ? Qt::Window : Qt::Dialog;
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
           | Qt::MSWindowsFixedSizeDialogHint;
}

} // namespace

KxForm::KxForm(QWidget* owner, const QString& caption, int clientWidth, int clientHeight, const QIcon& icon, Kind kind)
    : QDialog(owner, flagsFor(kind))
{
    setWindowTitle(caption);
    setWindowIcon(icon);
    setFixedSize(clientWidth, clientHeight);
    setSizeGripEnabled(false);
    setFont(windowFont());
    QPalette facePalette = palette();
    facePalette.setColor(QPalette::Window, facePalette.color(QPalette::Button));
    setPalette(facePalette);
    setAutoFillBackground(true);
}

KxForm::~KxForm()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void KxForm::done(int result)
{
    finishClosing(result);
}

// A window that a modal window blocks stays open whatever frame asks it to close: desktop window
// managers refuse such a close themselves, the browser's frame, drawn by Qt, does not.
void KxForm::closeEvent(QCloseEvent* event)
{
    if (!isVisible()) {
        event->accept();
        return;
    }
    if (!blockedByModalWindow(*this) && finishClosing(Rejected))
        event->accept();
    else
        event->ignore();
}

bool KxForm::finishClosing(int result)
{
    if (closing)
        return false;
    closing = true;
    markClosed();
    guarded([this] { FormClose(); });
    // input made while this window blocked the others, and not yet handled, must not reach them
    // once it hides
    dropInputMadeUntilNow(*this);
    QDialog::done(result);
    closing = false;
    return true;
}

// Input that reaches a window after its closing began would meet released state: a burst of
// clicks arrives in one batch, and input made while FormClose runs waits until it has returned. An
// application-wide filter sees it first, whether it comes to the window system's window or
// straight to a child widget.
void KxForm::markClosed()
{
    closed = true;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool KxForm::eventFilter(QObject* watched, QEvent* event)
{
    if (closed && event->isInputEvent() && isInside(watched))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool KxForm::isInside(const QObject* object) const
{
    if (object == windowHandle())
        return true;
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget != nullptr && (widget == this || isAncestorOf(widget));
}

void KxForm::keyPressEvent(QKeyEvent* event)
{
    if (!closesOnEscape && event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void KxForm::showEvent(QShowEvent* event)
{
    if (closed) {
        closed = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }
    // the window system's own show event comes with a restore from minimised, which keeps the place
    if (!event->spontaneous())
        placement.placeOnOpening();
    QDialog::showEvent(event);
}

void KxForm::changeEvent(QEvent* event)
{
    // a fixed-size window never fills the screen: the browser's window frame maximises on a click
    // just right of the close box, which would leave the window stuck over the whole page
    constexpr Qt::WindowStates filling = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (windowState() & filling))
        setWindowState(windowState() & ~filling);
    QDialog::changeEvent(event);
}

bool blockedByModalWindow(const QWidget& widget)
{
    // as Qt decides for input events: the topmost modal window blocks every window but itself and
    // the windows it owns
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return false;
    for (const QWidget* owner = widget.window(); owner != nullptr; owner = owner->parentWidget())
        if (owner == modal)
            return false;
    return true;
}

bool takesInput(const QWidget& widget)
{
    if (!widget.isEnabled() || !widget.isVisible() || inputBarrierHolds())
        return false;
    if (const auto* form = qobject_cast<const KxForm*>(widget.window()); form != nullptr && form->isClosed())
        return false;
    return !blockedByModalWindow(widget);
}
