// SPDX-License-Identifier: MIT
#include "RaceObserver.h"

#include "RacePace.h"
#include "StepPercentage.h"

#include "plot/Colours.h"
#include "ui/KxApplication.h"

#include <utility>

// Turns the search hooks, called on the worker's thread, into gray and red lines, pauses and bar
// positions. Lines are drawn under the area's lock, which stopBetweenSteps also holds while it
// requests the stop, so the two cannot overlap; pauses run outside that lock. Positions leave
// through RaceProgress, and ProgressChannel queues them for its display.
void stopBetweenSteps(WorkerControl& worker, PlotSurface& area)
{
    PlotSurface::DrawStep step(area);
    worker.requestStop();
}

RaceObserver::RaceObserver(WorkerControl& racingWorker, PlotSurface& raceArea, RaceProgress& progressBar,
                           const std::atomic<int>& speedSetting)
    : worker(racingWorker), area(raceArea), progress(progressBar), speed(speedSetting)
{
}

void RaceObserver::onMergeStep(const Point& a, const Point& b)
{
    drawUnlessStopped(worker, area,
                      [&](const PlotSurface::DrawStep& step) { drawLine(step, area, clGray, a.x, a.y, b.x, b.y); });
    if (worker.stopRequested())
        return;
    // At slider position 100 this pauses 10 ms; below 10 the integer division gives 0.
    worker.pause(race_pace::mergeStepPause(speedNow()));
}

void RaceObserver::onCandidate(const Point& p, const Point& q)
{
    drawUnlessStopped(worker, area,
                      [&](const PlotSurface::DrawStep& step) { drawLine(step, area, clRed, p.x, p.y, q.x, q.y); });
}

void RaceObserver::onProbeDone()
{
    if (worker.stopRequested())
        return;
    worker.pause(race_pace::fullPause(speedNow()));
}

void RaceObserver::onPassDone(std::int32_t pass)
{
    if (worker.stopRequested())
        return;
    progress.post(race_pace::passBarPosition(pass));
}

void RaceObserver::onStepDone(std::int64_t k, std::int64_t total)
{
    if (worker.stopRequested())
        return;
    worker.pause(race_pace::fullPause(speedNow()));
    // The stop may have been requested during the pause, so it is checked again before posting.
    if (worker.stopRequested())
        return;
    const int position = stepPercentage(k, total);
    // Of 4950 steps about 49 share each percentage, and just the first of them queues a position.
    if (position == lastStepPosition)
        return;
    lastStepPosition = position;
    progress.post(position);
}

ProgressChannel::ProgressChannel(ProgressDisplay show, QObject* parent) : QObject(parent), display(std::move(show))
{
    connect(this, &ProgressChannel::posted, this, &ProgressChannel::deliver, Qt::QueuedConnection);
}

void ProgressChannel::deliver(int position)
{
    guarded([this, position] {
        // Read at delivery rather than in post(), so a position still queued when shut() runs is
        // dropped.
        if (isOpen)
            display(position);
    });
}
