// SPDX-License-Identifier: MIT
#include "ui/WorkerThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace {

constexpr int longPauseMs = 60'000;
constexpr int waitLimitMs = 10'000;

// runs the given body on its own thread
class ProbeWorker final : public WorkerThread {
public:
    explicit ProbeWorker(std::function<void(ProbeWorker&)> task) : work(std::move(task)) { launch(); }

protected:
    void body() override { work(*this); }

private:
    std::function<void(ProbeWorker&)> work;
};

// serve events until the condition holds or the limit passes
bool serveUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < waitLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class WorkerThreadTest : public testing::Test {
protected:
    void TearDown() override { WorkerThread::injectCreationFailure({}); }
};

TEST(StopRequest, StopCutsAPauseUnderWayShort)
{
    StopRequest stop;
    std::atomic<bool> returned{false};
    std::thread pausing([&] {
        stop.pause(longPauseMs);
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(returned);
    stop.requestStop();
    pausing.join();
    EXPECT_TRUE(stop.stopRequested());
    // once stopped, a new pause does not wait at all
    stop.pause(longPauseMs);
}

TEST_F(WorkerThreadTest, EndArrivesOnTheInterfaceThreadAfterTheBodyThenTheWorkerIsFreed)
{
    std::atomic<bool> bodyReturned{false};
    bool endSeen = false;
    bool aliveAtEnd = false;
    QPointer<WorkerThread> guard;
    auto* worker = new ProbeWorker([&](ProbeWorker&) { bodyReturned = true; });
    guard = worker;
    QObject::connect(worker, &WorkerThread::ended, [&](WorkerThread* ended) {
        EXPECT_EQ(ended, worker);
        EXPECT_TRUE(bodyReturned);
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        aliveAtEnd = !guard.isNull();
        endSeen = true;
    });
    // the end is queued: it cannot arrive before control returns to the event loop
    EXPECT_FALSE(endSeen);
    ASSERT_TRUE(serveUntil([&] { return endSeen; }));
    EXPECT_TRUE(aliveAtEnd);
    flushDeferredDeletes();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(WorkerThreadTest, StopRequestWakesAPausingBody)
{
    std::atomic<bool> pausing{false};
    bool endSeen = false;
    auto* worker = new ProbeWorker([&](ProbeWorker& self) {
        pausing = true;
        self.pause(longPauseMs);
    });
    QObject::connect(worker, &WorkerThread::ended, [&] { endSeen = true; });
    while (!pausing)
        std::this_thread::yield();
    worker->requestStop();
    EXPECT_TRUE(serveUntil([&] { return endSeen; }));
    flushDeferredDeletes();
}

TEST_F(WorkerThreadTest, FailedCreationSkipsTheBodyAndStillEnds)
{
    int launches = 0;
    // the second of two workers cannot get a thread
    WorkerThread::injectCreationFailure([&launches](WorkerThread&) { return ++launches == 2; });
    std::atomic<int> bodies{0};
    int ends = 0;
    QPointer<WorkerThread> failed;
    for (int i = 0; i < 2; ++i) {
        auto* worker = new ProbeWorker([&](ProbeWorker&) { ++bodies; });
        QObject::connect(worker, &WorkerThread::ended, [&] { ++ends; });
        if (i == 1)
            failed = worker;
    }
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(serveUntil([&] { return ends == 2; }));
    EXPECT_EQ(bodies, 1);
    flushDeferredDeletes();
    EXPECT_TRUE(failed.isNull());
}

} // namespace
