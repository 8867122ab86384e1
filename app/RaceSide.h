// SPDX-License-Identifier: MIT
#pragma once

#include "RaceObserver.h"

#include "engine/Point.h"
#include "engine/PointList.h"
#include "engine/SearchState.h"

#include <QObject>

#include <atomic>
#include <memory>

class PlotSurface;
class WorkerThread;

// One side of the race: its point list and search state, its drawing area, its progress, and
// the whole life of the worker that races over them: the start, the stop request under the
// area's drawing lock, the end notification that clears the worker field, and the join on closing. The list and the worker field belong to the window's unit; the side refers to
// them and is the only one that writes the field. It needs no widget: the area is a surface and
// the progress goes to a display function.
//
// Threading contract: made, called and destroyed on the user interface thread, except race(),
// which the side's worker runs on its own thread. While the worker runs, the list, the search
// state, the area's drawing steps and the progress channel are the worker's: the list operations
// must not be called then (the window checks first). stop() asks the worker to stop holding the
// area's drawing lock, so no step of it follows; the worker field is cleared when the worker's
// end arrives on the user interface thread, before the worker (a child of the side) is freed, or
// by joinWorker once it has joined the worker.
class RaceSide final : public QObject {
    Q_OBJECT

public:
    RaceSide(std::unique_ptr<PointList<Point>>& list, SearchState<Point>& state, PlotSurface& area,
             ProgressDisplay showProgress, WorkerThread*& worker, const std::atomic<int>& speed,
             QObject* parent = nullptr);
    // a side destroyed in mid-race stops its worker and joins it before the area goes
    ~RaceSide() override;

    PlotSurface& area() const { return surface; }
    bool racing() const { return worker != nullptr; }

    // list operations, for a list that exists and that no worker holds
    // erase the marks, add the point, draw the marks
    void addPoint(const Point& point);
    void eraseMarks();
    // add a point without drawing; the caller has erased the marks and draws them after
    void receive(const Point& point);
    void drawMarks();
    // erase the marks and free every point
    void clearPoints();
    // fill the whole area black, wiping every line a race drew
    void wipeArea();
    // repaint the area at once, showing only its black background
    void repaintArea();

    // make the side's worker (constructed from the side, as TCPThread and TBFThread are), which
    // runs at once
    template <class Worker>
    void start();
    // ask the worker, if one runs, to stop between two of its drawing steps, and drop whatever
    // progress it still sends
    void stop();
    void zeroProgress();
    // block until the worker, if one runs, has ended, then clear the field; handles no event
    void joinWorker();

    // on the worker's thread: one search over the list, drawn step by step at the slider's pace
    template <template <class> class Search>
    void race(WorkerControl& racer)
    {
        runRaceSide<Search>(racer, *list, state, surface, progress, speed);
    }

private:
    void watchEnd();
    void workerEnded(WorkerThread* ended);

    std::unique_ptr<PointList<Point>>& list;
    SearchState<Point>& state;
    PlotSurface& surface;
    ProgressDisplay showProgress;
    WorkerThread*& worker;
    const std::atomic<int>& speed;
    ProgressChannel progress;
};

template <class Worker>
void RaceSide::start()
{
    progress.open();
    worker = new Worker(*this);
    watchEnd();
}
