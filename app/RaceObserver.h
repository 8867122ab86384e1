#pragma once

#include "engine/Point.h"
#include "engine/PointList.h"
#include "engine/SearchObserver.h"
#include "engine/SearchState.h"
#include "plot/PointMarks.h"
#include "ui/WorkerThread.h"

#include <QObject>

#include <atomic>
#include <cstdint>

class QProgressBar;

// Where one race side's bar positions go: the bar on the user interface thread, or a recorder.
class RaceProgress {
public:
    virtual ~RaceProgress() = default;

    // called on the worker's thread
    virtual void post(int position) = 0;
};

// Answers the search hooks of one race side: a gray line per merge step, a red line per pair
// tested, pauses at the slider's pace and bar positions. Silent once its worker is asked to stop.
//
// Threading contract: made, called and destroyed on its worker's thread. It reads the stop
// request and the speed atomically without a lock, draws each line as one locked step on its
// own area (never holding the lock through a pause) and hands positions to its RaceProgress.
class RaceObserver final : public SearchObserver<Point> {
public:
    RaceObserver(WorkerControl& worker, PlotSurface& area, RaceProgress& progress,
                 const std::atomic<int>& speed);

    void onMergeStep(const Point& a, const Point& b) override;
    void onCandidate(const Point& p, const Point& q) override;
    void onProbeDone() override;
    void onPassDone(std::int32_t pass) override;
    void onStepDone(std::int64_t k, std::int64_t total) override;

private:
    int speedNow() const { return speed.load(std::memory_order_relaxed); }

    WorkerControl& worker;
    PlotSurface& area;
    RaceProgress& progress;
    const std::atomic<int>& speed;
    // the exhaustive side posts a position only when it differs from the last one
    int lastStepPosition = -1;
};

// one run of a race side: the search drawn step by step, then its pair in yellow unless stopped
template <template <class> class Search>
void runRaceSide(WorkerControl& worker, PointList<Point>& list, SearchState<Point>& state,
                 PlotSurface& area, RaceProgress& progress, const std::atomic<int>& speed)
{
    RaceObserver observer(worker, area, progress, speed);
    Search<Point>::run(list, state, &observer);
    if (!worker.stopRequested() && state.minDistance < static_cast<double>(SENTINEL_COORD))
        highlightPair(area, state);
}

// Carries one race side's bar positions to its bar on the user interface thread.
//
// Threading contract: post() runs on the worker's thread and only emits a queued signal; open,
// shut and the delivery to the bar run on the user interface thread. Positions take effect in
// the order posted; one that arrives while the channel is shut (after Stop or closing asked the
// worker to stop) is dropped, so the bar keeps the position Stop gave it.
class ProgressChannel final : public QObject, public RaceProgress {
    Q_OBJECT

public:
    ProgressChannel(QProgressBar* bar, QObject* parent);

    void post(int position) override { emit posted(position); }
    void open() { isOpen = true; }
    void shut() { isOpen = false; }

signals:
    void posted(int position);

private:
    void deliver(int position);

    QProgressBar* bar;
    bool isOpen = false;
};
