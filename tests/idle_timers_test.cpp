// SPDX-License-Identifier: MIT
#include "app/kxCPThreads.h"
#include "app/kxClosestPair.h"
#include "app/kxMenuPrinc.h"

#include "plot/PointMarks.h"
#include "support/UiTestSupport.h"
#include "ui/PaintBox.h"
#include "ui/TrackBar.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QWindow>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing::IsEmpty;

// how long an idle window may take to let its last timer go
constexpr int settleMs = 1000;
constexpr int frameMs = 16;

// the object's class, its owner's class, and the timer's interval when known
std::string describe(const QObject* object, int intervalMs)
{
    std::string name = object->metaObject()->className();
    if (const QObject* parent = object->parent())
        name += std::string(" in ") + parent->metaObject()->className();
    return intervalMs > 0 ? name + " every " + std::to_string(intervalMs) + " ms" : name;
}

// Every timer event delivered on the user interface thread while it watches, by its receiver:
// an application-wide filter sees them all, whether of a QTimer, a basic timer or a single shot.
// The event dispatcher itself is left out: on Windows a timer of 20 ms or less runs on a
// multimedia timer whose ticks are posted to the dispatcher, which hands each one on to the
// timer's owner, so the owner is logged anyway and a tick posted just before its timer stopped
// reaches no one.
class TimerEventLog : public QObject {
public:
    TimerEventLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerEventLog() override { QCoreApplication::instance()->removeEventFilter(this); }
    TimerEventLog(const TimerEventLog&) = delete;
    TimerEventLog& operator=(const TimerEventLog&) = delete;

    QSet<QString> receivers;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && watched != QAbstractEventDispatcher::instance())
            receivers.insert(QString::fromStdString(describe(watched, 0)));
        return false;
    }
};

// the receivers of the timer events of the coming milliseconds
std::vector<std::string> timersFiringWithin(int milliseconds)
{
    TimerEventLog log;
    uitest::processEventsFor(milliseconds);
    std::vector<std::string> found;
    for (const QString& receiver : log.receivers)
        found.push_back(receiver.toStdString());
    return found;
}

// every timer armed for a widget or for an object that a widget or the application owns, even one
// too slow to fire while the log watches
std::vector<std::string> activeTimers()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    std::vector<std::string> found;
    QSet<const QObject*> seen;
    const auto look = [&](QObject* object) {
        if (seen.contains(object))
            return;
        seen.insert(object);
        for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(object))
            found.push_back(describe(object, timer.interval));
    };
    for (QWidget* widget : QApplication::allWidgets()) {
        look(widget);
        for (QObject* owned : widget->findChildren<QObject*>())
            look(owned);
    }
    for (QObject* owned : QCoreApplication::instance()->findChildren<QObject*>())
        look(owned);
    return found;
}

// Waits up to a second for the program to fall quiet, then checks that it stays so. Quiet is no
// timer armed both before and after a spell without timer events: a change still queued at the
// first look may arm a timer whose first tick comes after the spell.
void expectIdle()
{
    uitest::waitUntil(
        [] { return activeTimers().empty() && timersFiringWithin(5 * frameMs).empty() && activeTimers().empty(); },
        settleMs);
    EXPECT_THAT(activeTimers(), IsEmpty());
    EXPECT_THAT(timersFiringWithin(20 * frameMs), IsEmpty());
}

class IdleTimersTest : public testing::Test {
protected:
    void SetUp() override
    {
        menu = std::make_unique<TkxMenuPrincF>(nullptr);
        menu->show();
    }

    void TearDown() override
    {
        threads.reset();
        closestPair.reset();
        menu.reset();
        uitest::flushDeferredDeletes();
    }

    std::unique_ptr<TkxMenuPrincF> menu;
    std::unique_ptr<TkxCPThreadsF> threads;
    std::unique_ptr<TkxClosestPairF> closestPair;
};

// the menu and the Threads window with points on both sides, before a race and again after a race
// that ended and was stopped
TEST_F(IdleTimersTest, ThreadsWindowWithoutARaceArmsNoTimer)
{
    threads = std::make_unique<TkxCPThreadsF>(menu.get());
    threads->show();
    threads->SpeedButtonRandomClick();
    threads->PaintBox1MouseDown(10, 10);
    expectIdle();

    threads->TrackBar1->setValue(0);
    threads->SpeedButtonStartClick();
    ASSERT_TRUE(uitest::waitUntil([this] { return !threads->workerRuns(); }));
    threads->SpeedButtonStopClick();
    expectIdle();
}

TEST_F(IdleTimersTest, ClosestPairWindowWithoutMotionArmsNoTimer)
{
    closestPair = std::make_unique<TkxClosestPairF>(menu.get());
    closestPair->show();
    closestPair->SpeedButtonRandomClick();
    closestPair->PaintBox1MouseDown(30, 30);
    expectIdle();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }

    std::atomic<int> paints{0};

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Counts what makes a window system repaint a window whatever it shows: exposures, and changes of
// activation (on Windows the active and inactive palettes differ). Test programs that run side by
// side on one desktop cover and activate each other's windows.
class WindowSystemRepaints : public QObject {
public:
    explicit WindowSystemRepaints(QWidget& window)
    {
        window.installEventFilter(this);
        window.windowHandle()->installEventFilter(this);
    }

    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::ActivationChange)
            ++count;
        return false;
    }
};

// Drawing from another thread wakes an idle box: the picture is repainted, at most once a frame
// while the drawing goes on, and the refresh stops again once it ends.
TEST(PaintBoxRefresh, DrawingFromAWorkerReachesTheScreenOncePerFrameThenTheRefreshStops)
{
    QWidget window;
    window.resize(100, 100);
    PaintBox box(&window, 0, 0, 100, 100);
    window.show();
    PaintCounter counter(box);
    // A window repaints whole when it gains or loses activation (on Windows the active and inactive
    // palettes differ), which a window manager may do a while after the first paint: count only
    // once the window is active and its paints have stopped.
    window.activateWindow();
    ASSERT_TRUE(uitest::waitUntil([&] { return window.isActiveWindow(); }));
    ASSERT_TRUE(uitest::waitUntil([&] { return counter.paints > 0 && !box.refreshing(); }, settleMs));
    ASSERT_TRUE(uitest::waitUntil(
        [&] {
            counter.paints = 0;
            uitest::processEventsFor(5 * frameMs);
            return counter.paints == 0;
        },
        settleMs));

    // one line after a quiet spell
    counter.paints = 0;
    std::thread([&box] { drawLine(box.surface(), clRed, 0, 0, 50, 50); }).join();
    EXPECT_TRUE(uitest::waitUntil([&] { return counter.paints > 0; }, settleMs));
    EXPECT_TRUE(uitest::waitUntil([&] { return !box.refreshing(); }, settleMs));

    // a stream of lines for a while: repaints keep coming, no more than once a frame (the refresh may
    // stop and wake again when a loaded machine holds the drawing thread back for two frames)
    counter.paints = 0;
    WindowSystemRepaints windowSystem(window);
    std::atomic<bool> drawing{true};
    std::thread drawer([&box, &drawing] {
        for (int line = 0; drawing; ++line) {
            drawLine(box.surface(), line % 2 == 0 ? clRed : clGray, line % 100, 0, 99 - line % 100, 99);
            // a short spin rather than a sleep: Windows sleeps a whole scheduler tick (~16 ms) at least
            const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            while (std::chrono::steady_clock::now() < next)
                std::this_thread::yield();
        }
    });
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20 * frameMs)
        uitest::processEventsFor(frameMs);
    drawing = false;
    drawer.join();
    const auto elapsedFrames = static_cast<int>(clock.elapsed() / frameMs);
    EXPECT_GT(counter.paints, 0);
    EXPECT_LE(counter.paints, elapsedFrames + 2 + windowSystem.count);
    EXPECT_TRUE(uitest::waitUntil([&] { return !box.refreshing(); }, settleMs));
    expectIdle();
}

} // namespace
