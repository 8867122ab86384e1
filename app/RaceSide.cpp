// SPDX-License-Identifier: MIT
#include "RaceSide.h"

#include "plot/PointMarks.h"
#include "ui/KxApplication.h"
#include "ui/PaintBox.h"
#include "ui/WorkerThread.h"

#include <QProgressBar>

RaceSide::RaceSide(std::unique_ptr<PointList<Point>>& points, SearchState<Point>& searchState, PaintBox& paintBox,
                   QProgressBar& progressBar, WorkerThread*& sideWorker, const std::atomic<int>& speedSetting)
    : list(points),
      state(searchState),
      box(paintBox),
      surface(paintBox.surface()),
      bar(progressBar),
      worker(sideWorker),
      speed(speedSetting),
      progress(&progressBar, nullptr)
{
}

RaceSide::~RaceSide()
{
    if (worker != nullptr) {
        worker->requestStop();
        worker->wait();
    }
}

void RaceSide::describeAs(const QString& search)
{
    box.setAccessibleName(search);
    bar.setAccessibleName(search + QStringLiteral(" progress"));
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

void RaceSide::stopRacing()
{
    if (worker != nullptr)
        stopBetweenSteps(*worker, surface);
    progress.shut();
}

void RaceSide::zeroProgress()
{
    bar.setValue(0);
}

void RaceSide::watchEnd(QObject* owner, std::function<void()> afterEnd)
{
    QObject::connect(worker, &WorkerThread::ended, owner, [this, afterEnd = std::move(afterEnd)](WorkerThread* ended) {
        guarded([&] {
            if (ended == worker)
                worker = nullptr;
            afterEnd();
        });
    });
}
