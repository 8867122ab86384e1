// SPDX-License-Identifier: MIT
#include "app/Layout.h"
#include "app/RaceObserver.h"
#include "app/kxCPThreads.h"

#include "engine/DivideConquerSearch.h"
#include "engine/ExhaustiveSearch.h"
#include "plot/PlotSurface.h"
#include "ui/RandomSource.h"
#include "ui/TrackBar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

// the Threads window's drawing area
constexpr int areaWidth = threadsAreaWidth;
constexpr int areaHeight = threadsAreaHeight;
constexpr int pointsPerBatch = 20;
// A race needs enough points to last while the probe samples it; the close benchmark uses the same
// number.
constexpr int latencyRacePoints = 300;
constexpr int probeIntervalMs = 1;
constexpr int raceBeforeCloseMs = 50;
// One fixed seed for both the bare lists and the windows, so that repeated runs race over the same
// points.
constexpr std::uint32_t pointSeed = 20261214;

// Counts the steps a run draws: one per merge line and one per candidate line.
class DrawnStepCounter final : public SearchObserver<Point> {
public:
    // Both kinds of line go into one total, because a run is judged by the lines it draws,
    // whatever their colour.
    void onMergeStep(const Point&, const Point&) override { ++steps; }
    void onCandidate(const Point&, const Point&) override { ++steps; }

    std::int64_t steps = 0;
};

// Takes the bar positions and drops them.
class DiscardedProgress final : public RaceProgress {
public:
    void post(int) override {}
};

// One race side on a thread of its own, as a race worker runs it.
template <template <class> class Search>
class BenchWorker final : public WorkerThread {
public:
    BenchWorker(PointList<Point>& points, SearchState<Point>& result, PlotSurface& surface,
                const std::atomic<int>& pace)
        : list(points), state(result), area(surface), speed(pace)
    {
        // Launched from the constructor's body, when the references and the progress member are
        // already initialised, since body() uses them. The class is final, so no derived part is
        // still to be built at this point.
        launch();
    }

    // the run's own time, without starting and ending the thread; read after ended()
    double runSeconds = 0.0;

protected:
    // The clock is read inside the worker's own body, so runSeconds covers the race side alone. A
    // steady clock keeps a change of the system time out of the result.
    void body() override
    {
        const auto started = std::chrono::steady_clock::now();
        runRaceSide<Search>(*this, list, state, area, progress, speed);
        runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

private:
    // The worker only borrows the list, state, surface and pace, so raceSide keeps them outside
    // its loop, where they outlive each worker.
    PointList<Point>& list;
    SearchState<Point>& state;
    PlotSurface& area;
    const std::atomic<int>& speed;
    DiscardedProgress progress;
};

void fillRandom(PointList<Point>& list, int count)
{
    // A new generator with the same seed on each call, so both searches get the same list for the
    // same count.
    std::mt19937 generator(pointSeed);
    // The bounds of uniform_int_distribution are inclusive, hence the minus one: the largest x is
    // areaWidth - 1, the last column inside the area.
    std::uniform_int_distribution<std::int32_t> xs(0, areaWidth - 1);
    std::uniform_int_distribution<std::int32_t> ys(0, areaHeight - 1);
    for (int i = 0; i < count; ++i) {
        const std::int32_t x = xs(generator);
        list.pushFront({x, ys(generator)});
    }
}

// one worker's whole run at the slider's zero; one item per drawn step, the yellow pair included
template <template <class> class Search>
void raceSide(benchmark::State& state)
{
    PointList<Point> list;
    fillRandom(list, static_cast<int>(state.range(0)));
    SearchState<Point> result;
    DrawnStepCounter counter;
    // An untimed run on the calling thread counts the lines before any worker exists. The list is
    // not refilled afterwards, so the timed runs start from whatever order the run before them
    // left.
    Search<Point>::run(list, result, &counter);
    const std::int64_t drawnSteps = counter.steps + 1;

    PlotSurface area(areaWidth, areaHeight);
    const std::atomic<int> speed{0};
    for (auto _ : state) {
        // The worker is not deleted in this function; the flush of deferred deletes at the end of
        // the iteration is where a pending deletion takes effect.
        auto* worker = new BenchWorker<Search>(list, result, area, speed);
        QEventLoop loop;
        // The loop serves as the context object, so an ended() emitted on another thread is queued
        // to this one and the lambda runs inside exec(). Reading runSeconds there is in order, as
        // the run is over by then.
        QObject::connect(worker, &WorkerThread::ended, &loop, [&state, &loop, worker] {
            state.SetIterationTime(worker->runSeconds);
            loop.quit();
        });
        loop.exec();
        // Deferred deletes otherwise wait until control returns to an outer event loop, which does
        // not happen between iterations. Without this call, finished workers would pile up while
        // the benchmark runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetItemsProcessed(state.iterations() * drawnSteps);
    state.counters["drawn_steps"] = static_cast<double>(drawnSteps);
}

void BM_RaceExhaustive(benchmark::State& state)
{
    raceSide<ExhaustiveSearch>(state);
}
// Manual time makes the library report what SetIterationTime was given, not the thread start and
// event loop around it.
BENCHMARK(BM_RaceExhaustive)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RaceDivideConquer(benchmark::State& state)
{
    raceSide<DivideConquerSearch>(state);
}
BENCHMARK(BM_RaceDivideConquer)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseManualTime();

// A Threads window opened as the menu opens it, for the benchmarks of a whole race.
class OpenWindow {
public:
    explicit OpenWindow(int pointsPerList) : window(std::make_unique<TkxCPThreadsF>(nullptr))
    {
        // Seeded before the first click, so each window opens with the same points. The loop
        // counts 20 points per click: 300 points take 15 clicks, and a number that is no multiple
        // of 20 is rounded up.
        randomSource().seed(pointSeed);
        for (int added = 0; added < pointsPerList; added += pointsPerBatch)
            window->SpeedButtonRandomClick();
        window->show();
    }
    ~OpenWindow()
    {
        // The window goes first, then the global pointer is cleared so that it cannot be left
        // pointing at a destroyed window, and last the deletions that the teardown may have
        // deferred are carried out, before another window opens.
        window.reset();
        kxCPThreadsF = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    TkxCPThreadsF& operator*() { return *window; }
    TkxCPThreadsF* operator->() { return window.get(); }

private:
    std::unique_ptr<TkxCPThreadsF> window;
};

// Measures how long a call queued to the interface thread waits before it runs, once a millisecond.
class LatencyProbe : public QObject {
public:
    explicit LatencyProbe(std::vector<double>& samples) : samplesMs(samples)
    {
        interval.setInterval(probeIntervalMs);
        // Qt's default coarse timer may shift its timeouts to save wakeups, which would make the
        // sampling uneven.
        interval.setTimerType(Qt::PreciseTimer);
        connect(&interval, &QTimer::timeout, this, &LatencyProbe::send);
        interval.start();
    }

private:
    // The call must be queued: a direct call to an object of the same thread would run at once and
    // measure nothing. Queued, it waits behind the events already posted, and that wait is the
    // sample.
    void send()
    {
        clock.start();
        QMetaObject::invokeMethod(this, &LatencyProbe::arrive, Qt::QueuedConnection);
    }
    // Nanoseconds to milliseconds: 250000 ns are stored as 0.25.
    void arrive() { samplesMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6); }

    std::vector<double>& samplesMs;
    QTimer interval;
    QElapsedTimer clock;
};

// Takes the values by copy because it sorts them; the caller's samples keep their order. The index
// is cut down to a whole one, without interpolation: for 200 samples, 0.99 * 199 = 197.01 picks
// index 197 and 0.50 * 199 = 99.5 picks index 99.
double percentile(std::vector<double> values, double fraction)
{
    // On an empty vector size() - 1 would wrap round to a huge unsigned number.
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

// the interface thread's responsiveness during a two-worker race at the slider's zero
void BM_RaceInterfaceLatency(benchmark::State& state)
{
    OpenWindow window(latencyRacePoints);
    window->TrackBar1->setValue(0);
    // Collected over all iterations, so the percentiles describe the races together, not one of
    // them.
    std::vector<double> samples;
    for (auto _ : state) {
        // Built before the start click, so the start of the race is sampled too, and destroyed
        // with the iteration, which stops its timer and drops a call still queued to it.
        LatencyProbe probe(samples);
        window->SpeedButtonStartClick();
        // Waiting for events keeps this thread from spinning. The probe's timer wakes it about
        // once a millisecond, so the end of the race is noticed even if no other event comes.
        while (window->workerRuns())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window->SpeedButtonStopClick();
    }
    state.counters["p99_ms"] = percentile(samples, 0.99);
    state.counters["p50_ms"] = percentile(samples, 0.50);
    // max_element returns end() for an empty range, which must not be dereferenced.
    state.counters["max_ms"] = samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
    state.counters["samples"] = static_cast<double>(samples.size());
}
// Real time, because this thread sleeps between events and its processor time would say little
// about the race.
BENCHMARK(BM_RaceInterfaceLatency)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// from a close request during a race at the slider's maximum to the window's end
void BM_RaceCloseTime(benchmark::State& state)
{
    std::vector<double> closeMs;
    for (auto _ : state) {
        // Each iteration needs a window of its own, as the exit click ends the one it is given.
        OpenWindow window(latencyRacePoints);
        window->TrackBar1->setValue(window->TrackBar1->maximum());
        window->SpeedButtonStartClick();
        QElapsedTimer racing;
        racing.start();
        // Events are handled during these 50 ms, so the race is under way, with its queued work
        // served, when the close request comes.
        while (racing.elapsed() < raceBeforeCloseMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, raceBeforeCloseMs);

        // The clock covers the exit click alone. Opening the window, the racing time before it and
        // the OpenWindow destructor stay outside.
        QElapsedTimer closing;
        closing.start();
        window->SpeedButtonExitClick();
        const double seconds = static_cast<double>(closing.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        closeMs.push_back(seconds * 1e3);
    }
    // The fixed ten iterations below guarantee at least one entry, so the result of max_element
    // can be dereferenced.
    state.counters["close_max_ms"] = *std::max_element(closeMs.begin(), closeMs.end());
}
BENCHMARK(BM_RaceCloseTime)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
