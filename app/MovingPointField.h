// SPDX-License-Identifier: MIT
#pragma once

#include "RandomPoints.h"

#include "engine/Point.h"
#include "engine/PointList.h"
#include "engine/SearchState.h"
#include "ui/RandomSource.h"

#include <cstdint>
#include <memory>

class PlotSurface;

// distance from an edge inside which a point's speed is turned back toward the area
inline constexpr std::int32_t BOUNCE_MARGIN = 20;

// The points of the Closest Pair window with their speeds, and the cycle that keeps the picture
// right after every change: erase what the last cycle drew, change the list, draw all points
// red, then search and mark the closest pair in yellow once there are three points or more.
// Until openField and after releaseField every operation does nothing.
//
// Threading contract: user interface thread only, one operation at a time; nothing is locked
// here. Drawing goes through the point-mark operations, which hold the surface for each step.
class MovingPointField {
public:
    explicit MovingPointField(RandomSource& random = randomSource());

    MovingPointField(const MovingPointField&) = delete;
    MovingPointField& operator=(const MovingPointField&) = delete;

    // seed the random source from the clock and start an empty list drawn on the given surface
    void openField(PlotSurface& surface);
    void addPointAt(std::int32_t x, std::int32_t y);
    void addRandomPoints();
    void motionStep();
    // erase the picture and free every point; draws nothing afterwards
    void clearPoints();
    // draw every point and the pair again on a surface that has just been repainted
    void redrawAll();
    void recompute();
    // free the list; the search state keeps its pair for the next opening
    void releaseField();

    bool isOpen() const { return movingList != nullptr; }
    bool isOpenOn(const PlotSurface& area) const { return isOpen() && surface == &area; }
    // the list while the field is open, otherwise null
    const PointList<MovingPoint>* list() const { return movingList.get(); }
    const SearchState<MovingPoint>& searchState() const { return state; }

private:
    void movePoint(MovingPoint& point);
    void pushOrRedraw(const MovingPoint& point);

    RandomSource& random;
    PlotSurface* surface = nullptr;
    std::unique_ptr<PointList<MovingPoint>> movingList;
    SearchState<MovingPoint> state;
};
