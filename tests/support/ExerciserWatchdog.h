// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// Fails the run when the event loop stops answering: a timer on the user interface thread beats,
// and a thread of its own aborts the process, naming the seed and the action under way, once no
// beat has come for the allowed silence.
//
// Threading contract: the beat timer lives on the user interface thread; the beat count and the
// action number are atomics read by the watching thread without a lock; the mutex only guards
// the wake-up that ends the watch.
class Watchdog {
public:
    static constexpr std::chrono::milliseconds beatInterval{100};
    static constexpr std::chrono::milliseconds allowedSilence{2000};

    explicit Watchdog(std::uint64_t runSeed) : seed(runSeed)
    {
        QObject::connect(&beatTimer, &QTimer::timeout, [this] { beats.fetch_add(1, std::memory_order_relaxed); });
        beatTimer.start(static_cast<int>(beatInterval.count()));
        watcher = std::thread([this] { watch(); });
    }

    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(wakeMutex);
            ending = true;
        }
        wake.notify_all();
        watcher.join();
    }

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void setAction(std::int64_t number) { action.store(number, std::memory_order_relaxed); }

private:
    void watch()
    {
        std::uint64_t lastBeats = beats.load(std::memory_order_relaxed);
        auto lastChange = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(wakeMutex);
        while (!wake.wait_for(lock, beatInterval, [this] { return ending; })) {
            const std::uint64_t now = beats.load(std::memory_order_relaxed);
            const auto clock = std::chrono::steady_clock::now();
            if (now != lastBeats) {
                lastBeats = now;
                lastChange = clock;
            } else if (clock - lastChange > allowedSilence) {
                std::fprintf(stderr,
                             "random user: HANG: the event loop gave no answer for 2 s at action %lld (seed %llu)\n",
                             static_cast<long long>(action.load(std::memory_order_relaxed)),
                             static_cast<unsigned long long>(seed));
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    const std::uint64_t seed;
    QTimer beatTimer;
    std::atomic<std::uint64_t> beats{0};
    std::atomic<std::int64_t> action{0};
    std::mutex wakeMutex;
    std::condition_variable wake;
    bool ending = false;
    std::thread watcher;
};
