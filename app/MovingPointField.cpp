// SPDX-License-Identifier: MIT
#include "MovingPointField.h"

#include "engine/DivideConquerSearch.h"
#include "plot/PointMarks.h"

namespace {

// a new point's speed component, -4..4
std::int32_t startingSpeed(RandomSource& random)
{
    return random.next() % 9 - 4;
}

// a bounced speed component's size, 0..3
std::int32_t bounceSpeed(RandomSource& random)
{
    return random.next() % 4;
}

} // namespace

MovingPointField::MovingPointField(RandomSource& source) : random(source)
{
}

// a list that cannot be made leaves the field closed, not open on an earlier window's list
void MovingPointField::openField(PlotSurface& drawingArea)
{
    releaseField();
    random.seedFromClock();
    movingList = std::make_unique<PointList<MovingPoint>>();
    surface = &drawingArea;
}

void MovingPointField::addPointAt(std::int32_t x, std::int32_t y)
{
    if (!isOpen())
        return;
    erasePoints(*surface, *movingList, state);
    MovingPoint point;
    point.x = x;
    point.y = y;
    point.dx = startingSpeed(random);
    point.dy = startingSpeed(random);
    pushOrRedraw(point);
    drawPoints(*surface, *movingList);
    if (movingList->count > 2)
        recompute();
}

void MovingPointField::addRandomPoints()
{
    if (!isOpen())
        return;
    erasePoints(*surface, *movingList, state);
    for (std::int32_t made = 0; made < RANDOM_BATCH; ++made) {
        MovingPoint point;
        point.x = randomBelow(random, surface->width());
        point.y = randomBelow(random, surface->height());
        point.dy = startingSpeed(random);
        point.dx = startingSpeed(random);
        pushOrRedraw(point);
    }
    drawPoints(*surface, *movingList);
    recompute();
}

// insert a point; when its node cannot be made, the erased picture is drawn again before the
// error goes on to be shown, so no point is left without its mark
void MovingPointField::pushOrRedraw(const MovingPoint& point)
{
    try {
        movingList->pushFront(point);
    } catch (...) {
        drawPoints(*surface, *movingList);
        if (movingList->count > 2)
            recompute();
        throw;
    }
}

void MovingPointField::motionStep()
{
    if (!isOpen())
        return;
    erasePoints(*surface, *movingList, state);
    movingList->forEach([this](MovingPoint& point) { movePoint(point); });
    drawPoints(*surface, *movingList);
    if (movingList->count > 2)
        recompute();
}

// one tick of one point: move, then turn back each component whose margin the point is in
void MovingPointField::movePoint(MovingPoint& point)
{
    point.x += point.dx;
    point.y += point.dy;
    if (point.x < BOUNCE_MARGIN)
        point.dx = bounceSpeed(random);
    if (point.x > surface->width() - BOUNCE_MARGIN)
        point.dx = -bounceSpeed(random);
    if (point.y < BOUNCE_MARGIN)
        point.dy = bounceSpeed(random);
    if (point.y > surface->height() - BOUNCE_MARGIN)
        point.dy = -bounceSpeed(random);
}

void MovingPointField::clearPoints()
{
    if (!isOpen())
        return;
    erasePoints(*surface, *movingList, state);
    movingList->clear();
}

void MovingPointField::redrawAll()
{
    if (!isOpen())
        return;
    drawPoints(*surface, *movingList);
    recompute();
}

void MovingPointField::recompute()
{
    if (!isOpen())
        return;
    DivideConquerSearch<MovingPoint>::run(*movingList, state);
    if (movingList->count >= 3)
        highlightPair(*surface, state);
}

void MovingPointField::releaseField()
{
    movingList.reset();
    surface = nullptr;
}
