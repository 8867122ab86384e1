// SPDX-License-Identifier: MIT
#pragma once

#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// What code running on a worker sees of it: whether it has been asked to stop, a pause, and
// asking it to stop.
class WorkerControl {
public:
    virtual ~WorkerControl() = default;

    virtual void requestStop() = 0;
    virtual bool stopRequested() const = 0;
    // wait the given milliseconds (0 only gives up the rest of a time slice); returns early once
    // a stop is requested
    virtual void pause(int milliseconds) = 0;
};

// A stop request with a pause that it cuts short.
//
// Threading contract: requestStop and stopRequested from any thread; pause from the worker's
// thread. The flag is an atomic read without a lock; the mutex only guards the wake-up of a
// pause under way and is never held while the pausing thread sleeps.
class StopRequest final : public WorkerControl {
public:
    void requestStop() override;
    bool stopRequested() const override { return requested.load(std::memory_order_acquire); }
    void pause(int milliseconds) override;

private:
    static constexpr std::chrono::microseconds zeroPauseSlice{1000};
    // a few hundred steps take well under a time slice on every target
    static constexpr unsigned zeroPausesPerClockRead = 256;

    std::atomic<bool> requested{false};
    // touched only by the pausing thread
    std::chrono::steady_clock::time_point lastYield{};
    unsigned zeroPausesSinceClockRead = 0;
    std::mutex pauseMutex;
    std::condition_variable pauseWake;
};

// A thread that frees itself after its body returns. Subclasses override body() and call
// launch() at the end of their own constructor, so the body never sees a half-built object.
//
// Threading contract: the object lives on the user interface thread. requestStop and
// stopRequested may be called from any thread while the object exists; pause belongs to the
// body. ended() is emitted on the user interface thread after the body has returned (queued
// from QThread::finished), and the object is freed with deleteLater only after that, so a
// receiver that clears its reference in ended() never sees a freed worker. If the thread
// cannot be created, the worker counts as ended: ended() is queued just the same.
class WorkerThread : public QThread, public WorkerControl {
    Q_OBJECT

public:
    explicit WorkerThread(QObject* owner = nullptr);
    ~WorkerThread() override;

    void requestStop() override { stop.requestStop(); }
    bool stopRequested() const override { return stop.stopRequested(); }
    void pause(int milliseconds) override { stop.pause(milliseconds); }
    // on the user interface thread: wait until the body has returned (at once for a thread that
    // was never created), so that everything the body did happens before what follows
    void join();

    // test seam: asked once per launch, on the user interface thread, just before the thread
    // would start; true makes its creation fail
    static void injectCreationFailure(std::function<bool(WorkerThread&)> shouldFail);

signals:
    void ended(WorkerThread* worker);

protected:
    // the work, run once on the new thread
    virtual void body() = 0;
    // start the thread, or queue the end at once when it cannot be created
    void launch();

private slots:
    void announceEnd();

private:
    void run() final;

    StopRequest stop;
    // set by the worker as its body returns and read before ended(): hands everything the body
    // wrote over to the user interface thread in a way that thread checkers can see
    std::atomic<bool> bodyReturned{false};
};
