// SPDX-License-Identifier: MIT
#pragma once

#include "RaceObserver.h"

#include "engine/Point.h"
#include "engine/PointList.h"
#include "engine/SearchState.h"

#include <atomic>
#include <functional>
#include <memory>

class PaintBox;
class PlotSurface;
class QProgressBar;
class QString;
class WorkerThread;

// One side of the race window: its point list and search state, its drawing area, the channel
// to its progress bar, and the worker that races over them. The list and the worker field belong
// to the window's unit; the side refers to them and does all the rest.
//
// Threading contract: made, called and destroyed on the user interface thread, except race(),
// which the side's worker runs on its own thread. While the worker runs, the list, the search
// state, the area's drawing steps and the progress channel are the worker's: the list operations
// must not be called then (the window checks first). stopRacing asks the worker to stop holding
// the area's drawing lock, so no step of it follows; the worker field is cleared when the
// worker's end arrives on the user interface thread, before the worker is freed.
class RaceSide {
public:
    RaceSide(std::unique_ptr<PointList<Point>>& list, SearchState<Point>& state, PaintBox& box, QProgressBar& bar,
             WorkerThread*& worker, const std::atomic<int>& speed);
    // a side destroyed in mid-race stops its worker and joins it before the area goes
    ~RaceSide();

    RaceSide(const RaceSide&) = delete;
    RaceSide& operator=(const RaceSide&) = delete;

    PlotSurface& area() const { return surface; }
    bool racing() const { return worker != nullptr; }
    // tells a screen reader which search this side shows: its area, and its bar as "… progress"
    void describeAs(const QString& search);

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

    // make the side's worker, which runs at once; afterEnd runs once its end has cleared the field
    template <class Worker>
    void startRacing(QObject* owner, std::function<void()> afterEnd);
    // ask the worker, if one runs, to stop between two of its drawing steps, and drop whatever
    // progress it still sends
    void stopRacing();
    void zeroProgress();

    // on the worker's thread: one search over the list, drawn step by step at the slider's pace
    template <template <class> class Search>
    void race(WorkerControl& racer)
    {
        runRaceSide<Search>(racer, *list, state, surface, progress, speed);
    }

private:
    void watchEnd(QObject* owner, std::function<void()> afterEnd);

    std::unique_ptr<PointList<Point>>& list;
    SearchState<Point>& state;
    PaintBox& box;
    PlotSurface& surface;
    QProgressBar& bar;
    WorkerThread*& worker;
    const std::atomic<int>& speed;
    ProgressChannel progress;
};

template <class Worker>
void RaceSide::startRacing(QObject* owner, std::function<void()> afterEnd)
{
    progress.open();
    worker = new Worker(*this, owner);
    watchEnd(owner, std::move(afterEnd));
}
