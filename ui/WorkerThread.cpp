// SPDX-License-Identifier: MIT
#include "WorkerThread.h"

#include "KxApplication.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

// touched only on the user interface thread, by launch and by tests
std::function<bool(WorkerThread&)>& creationFailure()
{
    static std::function<bool(WorkerThread&)> shouldFail;
    return shouldFail;
}

} // namespace

void StopRequest::requestStop()
{
    {
        // taken so that a pause between its check and its wait cannot miss the wake-up
        std::lock_guard<std::mutex> lock(pauseMutex);
        requested.store(true, std::memory_order_release);
    }
    pauseWake.notify_all();
}

void StopRequest::pause(int milliseconds)
{
    if (milliseconds <= 0) {
        // Give up the processor once the worker has run for a scheduler time slice; yielding at
        // every step would spend more time in the system call than in drawing. The clock is read
        // only every few pauses: in a browser each reading is a call out of the program that
        // costs more than the step itself.
        if (++zeroPausesSinceClockRead < zeroPausesPerClockRead)
            return;
        zeroPausesSinceClockRead = 0;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastYield >= zeroPauseSlice) {
            std::this_thread::yield();
            lastYield = std::chrono::steady_clock::now();
        }
        return;
    }
    std::unique_lock<std::mutex> lock(pauseMutex);
    pauseWake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                       [this] { return requested.load(std::memory_order_acquire); });
}

WorkerThread::WorkerThread(QObject* owner) : QThread(owner)
{
    connect(this, &QThread::finished, this, &WorkerThread::announceEnd, Qt::QueuedConnection);
}

WorkerThread::~WorkerThread()
{
    // a worker freed before its end (its owner going first) is stopped, not left to run on;
    // finished() is emitted just before the thread exits, so join it before the object goes
    requestStop();
    wait();
}

// QThread::wait is not seen by thread checkers; the flag the body sets last is
void WorkerThread::join()
{
    wait();
    static_cast<void>(bodyReturned.load(std::memory_order_acquire));
}

void WorkerThread::injectCreationFailure(std::function<bool(WorkerThread&)> shouldFail)
{
    creationFailure() = std::move(shouldFail);
}

void WorkerThread::launch()
{
    const auto& shouldFail = creationFailure();
    if (!(shouldFail && shouldFail(*this)))
        start();
    // a thread that could not be created is neither running nor finished
    if (!isRunning() && !isFinished())
        QMetaObject::invokeMethod(this, &WorkerThread::announceEnd, Qt::QueuedConnection);
}

void WorkerThread::run()
{
    body();
    bodyReturned.store(true, std::memory_order_release);
}

void WorkerThread::announceEnd()
{
    // acquires what the body wrote; the flag stays false only for a thread that was never created
    static_cast<void>(bodyReturned.load(std::memory_order_acquire));
    // a receiver that throws is shown like any handler's exception, and the worker is still freed
    guarded([this] { emit ended(this); });
    deleteLater();
}
