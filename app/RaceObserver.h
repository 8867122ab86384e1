// SPDX-License-Identifier: MIT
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
#include <functional>

// Where one race side's bar positions go: the bar on the user interface thread, or a recorder.
class RaceProgress {
public:
    virtual ~RaceProgress() = default;

    // called on the worker's thread
    virtual void post(int position) = 0;
};

// One drawing step on a race side's area that begins only while its worker has not been asked to
// stop: the check and the drawing hold the area together, and stopBetweenSteps asks for the stop
// under the same hold, so no step can slip in between a Stop and its return.
template <class Draw>
void drawUnlessStopped(const WorkerControl& worker, PlotSurface& area, Draw&& draw)
{
    PlotSurface::DrawStep step(area);
    if (!worker.stopRequested())
        draw(step);
}

// Asks a racing worker to stop between two of its drawing steps on its area: a step under way
// ends first, and once this returns the worker draws nothing more there.
void stopBetweenSteps(WorkerControl& worker, PlotSurface& area);

// Answers the search hooks of one race side: a gray line per merge step, a red line per pair
// tested, pauses at the slider's pace and bar positions. Silent once its worker is asked to stop.
//
// Threading contract: made, called and destroyed on its worker's thread. It reads the speed
// atomically without a lock, and the stop request atomically too; before drawing it reads the
// stop request inside the drawing step, holding its area's lock (never through a pause), and it
// hands positions to its RaceProgress.
class RaceObserver final : public SearchObserver<Point> {
public:
    RaceObserver(WorkerControl& worker, PlotSurface& area, RaceProgress& progress, const std::atomic<int>& speed);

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
void runRaceSide(WorkerControl& worker, PointList<Point>& list, SearchState<Point>& state, PlotSurface& area,
                 RaceProgress& progress, const std::atomic<int>& speed)
{
    RaceObserver observer(worker, area, progress, speed);
    Search<Point>::run(list, state, &observer);
    if (state.minDistance < static_cast<double>(SENTINEL_COORD))
        drawUnlessStopped(worker, area, [&](const PlotSurface::DrawStep& step) { highlightPair(step, area, state); });
}

// Shows a race side's bar position; runs on the user interface thread.
using ProgressDisplay = std::function<void(int position)>;

// Carries one race side's bar positions to its display on the user interface thread.
//
// Threading contract: post() runs on the worker's thread and only emits a queued signal; open,
// shut and the delivery to the display run on the user interface thread. Positions take effect
// in the order posted; one that arrives while the channel is shut (after Stop or closing asked
// the worker to stop) is dropped, so the bar keeps the position Stop gave it.
class ProgressChannel final : public QObject, public RaceProgress {
    Q_OBJECT

public:
    ProgressChannel(ProgressDisplay display, QObject* parent);

    void post(int position) override { emit posted(position); }
    void open() { isOpen = true; }
    void shut() { isOpen = false; }

signals:
    void posted(int position);

private:
    void deliver(int position);

    ProgressDisplay display;
    bool isOpen = false;
};
