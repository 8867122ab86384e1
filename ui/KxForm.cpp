// SPDX-License-Identifier: MIT
#include "KxForm.h"

#include "X11Placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// the frame the window system last put around one of the windows; a window that is not yet on
// the screen gets the same frame, since its own is not known before it is mapped
QMargins lastFrameSeen;

// A window manager frames a new window some time after it is mapped, seconds later on a busy
// machine, and may place it once more after that. Until a while after its frame is known (but
// no longer than the longest watch, which a desktop without a window manager runs out) a window
// is put back in the centre whenever its frame or its place turns out otherwise; the looks come
// this often.
constexpr int frameWatchMilliseconds = 20;
constexpr int frameWatchTicksAfterFrame = 50;
constexpr int frameWatchLongestTicks = 1500;

Qt::WindowFlags flagsFor(KxForm::Kind kind)
{
    const Qt::WindowFlags type = kind == KxForm::Kind::mainWindow ? Qt::Window : Qt::Dialog;
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
           | Qt::MSWindowsFixedSizeDialogHint;
}

} // namespace

KxForm::KxForm(QWidget* owner, const QString& caption, int clientWidth, int clientHeight, const QIcon& icon, Kind kind)
    : QDialog(owner, flagsFor(kind)), frameWatch(new QTimer(this))
{
    frameWatch->setInterval(frameWatchMilliseconds);
    connect(frameWatch, &QTimer::timeout, this, &KxForm::watchFrame);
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

void KxForm::closeEvent(QCloseEvent* event)
{
    if (!isVisible()) {
        event->accept();
        return;
    }
    if (finishClosing(Rejected))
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
    QDialog::done(result);
    closing = false;
    return true;
}

// Input that reaches a window after its closing began would meet released state: a burst of
// clicks arrives in one batch, and a waiting loop that excludes user input only defers it. An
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
    centreOnScreen();
    frameWatchTicksDone = 0;
    frameWatchTicksFramed = 0;
    frameWatch->start();
    QDialog::showEvent(event);
}

void KxForm::watchFrame()
{
    const QMargins margins = frameMargins();
    if (!margins.isNull())
        ++frameWatchTicksFramed;
    if (!isVisible() || ++frameWatchTicksDone > frameWatchLongestTicks
        || frameWatchTicksFramed > frameWatchTicksAfterFrame) {
        frameWatch->stop();
        return;
    }
    const QPoint centredClient = centredFrameTopLeft(margins) + QPoint(margins.left(), margins.top());
    const QPoint client = x11ClientOrigin(*this).value_or(geometry().topLeft());
    if (margins != centredWithFrame || client != centredClient) {
        if (margins != centredWithFrame || geometry().topLeft() != centredClient)
            centreOnScreen();
        else
            x11MoveClient(*this, centredClient); // Qt believes the window is there already
    }
}

QMargins KxForm::frameMargins() const
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    if (margins.isNull())
        return lastFrameSeen;
    lastFrameSeen = margins;
    return margins;
}

QPoint KxForm::centredFrameTopLeft(const QMargins& margins) const
{
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    const QRect available = screen->availableGeometry();
    const QSize outer = size().grownBy(margins);
    return {available.left() + (available.width() - outer.width()) / 2,
            available.top() + (available.height() - outer.height()) / 2};
}

// places the client area so that the whole window, frame included, is centred
void KxForm::centreOnScreen()
{
    if (this->screen() == nullptr && QGuiApplication::primaryScreen() == nullptr)
        return;
    centredWithFrame = frameMargins();
    const QPoint frameTopLeft = centredFrameTopLeft(centredWithFrame);
    setGeometry(QRect(frameTopLeft + QPoint(centredWithFrame.left(), centredWithFrame.top()), size()));
}
