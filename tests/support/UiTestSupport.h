// SPDX-License-Identifier: MIT
#pragma once

// Helpers for tests that drive windows headless.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

namespace uitest {

inline constexpr int pollIntervalMs = 5;
inline constexpr int defaultTimeoutMs = 5000;

// runs the event loop until condition holds or the time is up; returns the condition
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = defaultTimeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, pollIntervalMs);
    }
    return true;
}

// runs the event loop for a while
inline void processEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, pollIntervalMs);
}

// frees the objects that deleteLater scheduled
inline void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs act; if it opened a modal window, runs an event loop until that window has closed and
// gone, as a person's click on an opener is over only once the window it opened is closed again.
// The program's windows open without a loop of their own, so this is what lets a test write the
// opening click and then check what the window left behind.
inline void untilOpenedModalEnds(const std::function<void()>& act)
{
    QList<QWidget*> shownBefore;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shownBefore.append(window);
    act();
    QPointer<QWidget> opened(QApplication::activeModalWidget());
    if (opened.isNull() || shownBefore.contains(opened.data()))
        return;
    QEventLoop loop;
    QObject::connect(opened.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

// Once a modal window other than the one active now appears, waits delayMs and runs action on it.
// Call before the code that opens the modal window; gives up after timeoutMs.
inline void onNextModal(std::function<void(QWidget*)> action, int delayMs = 0, int timeoutMs = defaultTimeoutMs)
{
    auto* poller = new QTimer(QCoreApplication::instance());
    poller->setInterval(pollIntervalMs);
    QElapsedTimer clock;
    clock.start();
    QPointer<QWidget> before(QApplication::activeModalWidget());
    QObject::connect(poller, &QTimer::timeout, poller, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool appeared = modal != nullptr && modal != before.data();
        if (!appeared && clock.elapsed() <= timeoutMs)
            return;
        poller->stop();
        poller->deleteLater();
        if (!appeared)
            return;
        QPointer<QWidget> target(modal);
        QTimer::singleShot(delayMs, [target, action] {
            if (target)
                action(target.data());
        });
    });
    poller->start();
}

// closes the next modal window through its own close path (as its close box does)
inline void closeModalSoon(int delayMs = 0)
{
    onNextModal([](QWidget* window) { window->close(); }, delayMs);
}

// What a message box showed.
struct MessageBoxSeen {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// records the next modal message box, then closes it
inline std::shared_ptr<MessageBoxSeen> captureMessageBoxSoon(int delayMs = 0)
{
    auto seen = std::make_shared<MessageBoxSeen>();
    onNextModal(
        [seen](QWidget* window) {
            if (auto* box = qobject_cast<QMessageBox*>(window)) {
                seen->seen = true;
                seen->title = box->windowTitle();
                seen->text = box->text();
                seen->icon = box->icon();
            }
            window->close();
        },
        delayMs);
    return seen;
}

// Presses and releases a mouse button over a shown widget, delivered through its top-level
// window as the window system would, so a modal window blocks it. at is in widget coordinates.
inline void click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* topLevel = widget->window();
    QWindow* window = topLevel->windowHandle();
    const QPointF local = widget->mapTo(topLevel, at);
    const QPointF global = widget->mapToGlobal(at);
    if (window == nullptr)
        return;
    untilOpenedModalEnds([&] {
        QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    });
}

// clicks a widget in its middle
inline void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    click(widget, widget->rect().center(), button);
}

// presses and releases a key in a widget
inline void pressKey(QWidget* widget, int key)
{
    untilOpenedModalEnds([&] {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    });
}

} // namespace uitest
