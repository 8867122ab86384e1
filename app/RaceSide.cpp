// SPDX-License-Identifier: MIT
#include "RaceSide.h"

#include "plot/PointMarks.h"
#include "ui/KxApplication.h"
#include "ui/WorkerThread.h"

RaceSide::RaceSide(std::unique_ptr<PointList<Point>>& points, SearchState<Point>& searchState, PlotSurface& area,
                   ProgressDisplay display, WorkerThread*& sideWorker, const std::atomic<int>& speedSetting,
                   QObject* parent)
    : QObject(parent),
      list(points),
      state(searchState),
      surface(area),
      showProgress(std::move(display)),
      worker(sideWorker),
      speed(speedSetting),
      progress(showProgress, nullptr)
{
}

RaceSide::~RaceSide()
{
    if (worker == nullptr)
        return;
    stop();
    worker->join();
    worker = nullptr;
}

// when its node cannot be made, the erased marks are drawn again before the error goes on to be
// shown, so no point is left without its mark
void RaceSide::addPoint(const Point& point)
{
    eraseMarks();
    try {
        receive(point);
    } catch (...) {
        drawMarks();
        throw;
    }
    drawMarks();
}

void RaceSide::eraseMarks()
{
    erasePoints(surface, *list, state);
}

void RaceSide::receive(const Point& point)
{
    list->pushFront(point);
}

void RaceSide::drawMarks()
{
    drawPoints(surface, *list);
}

void RaceSide::clearPoints()
{
    eraseMarks();
    list->clear();
}

void RaceSide::wipeArea()
{
    fillArea(surface);
}

void RaceSide::repaintArea()
{
    surface.repaint();
}

void RaceSide::stop()
{
    if (worker != nullptr)
        stopBetweenSteps(*worker, surface);
    progress.shut();
}

void RaceSide::zeroProgress()
{
    showProgress(0);
}

// No event loop runs meanwhile, so nothing (input, a second close, an exit request) can act or end
// the wait early. The join cannot deadlock: a worker never waits on this thread (its progress is
// posted, its drawing takes only its area's lock). The end notification still queued finds the
// field clear and only frees the worker.
void RaceSide::joinWorker()
{
    if (!racing())
        return;
    worker->join();
    worker = nullptr;
}

// the end is queued from the worker's thread, so it arrives after start() has stored the worker
void RaceSide::watchEnd()
{
    connect(worker, &WorkerThread::ended, this, &RaceSide::workerEnded);
}

void RaceSide::workerEnded(WorkerThread* ended)
{
    if (ended != worker)
        return;
    worker = nullptr;
}
