// SPDX-License-Identifier: MIT
// The page's twin of the program's accessible windows. Every accessibility event, and every
// window's move, show, hide or change of modal blocking, asks for a new reading of the tree; the
// readings are gathered by a timer, so a race's many bar and picture changes cost one reading a
// tick, and the page is handed a reading only when it differs from the last. The page acts back
// through the exported functions below, which go through the same accessible interfaces as a
// desktop screen reader's requests, with the same refusals (a blocked or closing window).
#include "WebAccessibility.h"

#include "WebAccessibleTree.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten.h>

#include <memory>

namespace {

// how long readings are gathered: the twin lags the program by at most this
constexpr int gatherMilliseconds = 100;

// Threading contract: made, used and destroyed on the user interface thread. Qt hands
// accessibility events to the update handler on the thread that made them; one from elsewhere
// only queues a call to this object, whose timer and tree are touched on its own thread alone.
class AccessibilityTwin final : public QObject {
public:
    AccessibilityTwin()
    {
        gather.setSingleShot(true);
        gather.setInterval(gatherMilliseconds);
        QObject::connect(&gather, &QTimer::timeout, this, [this] { handToPage(); });
        qApp->installEventFilter(this);
    }

    void askForReading()
    {
        if (QThread::currentThread() != thread()) {
            QMetaObject::invokeMethod(this, [this] { askForReading(); }, Qt::QueuedConnection);
            return;
        }
        if (!gather.isActive())
            gather.start();
    }

    WebAccessibleTree tree;

protected:
    // the window changes that send no accessibility event
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowBlocked:
        case QEvent::WindowUnblocked:
        case QEvent::WindowTitleChange:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
                askForReading();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void handToPage()
    {
        const QByteArray reading = tree.read();
        if (reading == handed)
            return;
        handed = reading;
        // clang-format off
        EM_ASM({
            if (globalThis.kalvexTwin)
                globalThis.kalvexTwin.show(UTF8ToString($0));
        }, reading.constData());
        // clang-format on
    }

    QTimer gather;
    QByteArray handed;
};

std::unique_ptr<AccessibilityTwin> twin;

void onAccessibilityEvent(QAccessibleEvent*)
{
    if (twin != nullptr)
        twin->askForReading();
}

QAccessibleInterface* interfaceOf(double id)
{
    QObject* object = twin != nullptr ? twin->tree.object(id) : nullptr;
    return object != nullptr ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

} // namespace

void startAccessibilityTwin()
{
    // clang-format off
    const int wanted = EM_ASM_INT({
        return globalThis.kalvexTwin && globalThis.kalvexTwin.wanted() ? 1 : 0;
    });
    // clang-format on
    if (wanted == 0 || twin != nullptr)
        return;
    twin = std::make_unique<AccessibilityTwin>();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { twin.reset(); });
    QAccessible::installUpdateHandler(onAccessibilityEvent);
    // QAccessible::setActive only tells Qt's observers; whether Qt sends accessibility events at
    // all is the platform's flag, which on the desktop the bridge to the screen reader sets
    if (QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility())
        accessibility->setActive(true);
    twin->askForReading();
}

// The page's requests: each is what a desktop screen reader's request is, through the object's
// accessible interface, which refuses it where a person's input would not act.
extern "C" {

// the button's "Press" action
EMSCRIPTEN_KEEPALIVE void kalvexTwinPress(double id)
{
    if (QAccessibleInterface* part = interfaceOf(id))
        if (QAccessibleActionInterface* actions = part->actionInterface())
            if (actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
                actions->doAction(QAccessibleActionInterface::pressAction());
}

// sets the slider's value; gives the value it holds afterwards, which a refusal leaves as it was
EMSCRIPTEN_KEEPALIVE double kalvexTwinSetValue(double id, double value)
{
    QAccessibleInterface* part = interfaceOf(id);
    QAccessibleValueInterface* values = part != nullptr ? part->valueInterface() : nullptr;
    if (values == nullptr)
        return value;
    values->setCurrentValue(static_cast<int>(value));
    return values->currentValue().toDouble();
}

// Escape made on the twin, where the program's own keyboard listener does not hear it: to the
// window that takes the keyboard, as the key would go on the desktop
EMSCRIPTEN_KEEPALIVE void kalvexTwinEscape()
{
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr)
        window = QApplication::activeWindow();
    if (window == nullptr)
        return;
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

} // extern "C"
