// SPDX-License-Identifier: MIT
#pragma once

#include "Colours.h"
#include "PlotSurface.h"

#include "engine/PointList.h"
#include "engine/SearchState.h"

// The 6 x 6 square that stands for a point; draw, erase and highlight cover the same pixels.
inline void PointMark(PlotSurface& surface, int x, int y)
{
    surface.FillRect(x + 3, y + 3, x - 3, y - 3);
}

// a line in the given colour from (fromX, fromY), stopping short of (toX, toY), within a drawing
// step the caller holds
inline void drawLine(const PlotSurface::DrawStep&, PlotSurface& surface, QRgb colour, int fromX, int fromY,
                     int toX, int toY)
{
    surface.setPenColour(colour);
    surface.MoveTo(fromX, fromY);
    surface.LineTo(toX, toY);
}

// the same line as one drawing step of its own
inline void drawLine(PlotSurface& surface, QRgb colour, int fromX, int fromY, int toX, int toY)
{
    PlotSurface::DrawStep step(surface);
    drawLine(step, surface, colour, fromX, fromY, toX, toY);
}

// red mark for every point, in list order, counted in the summary; nothing at all for an empty list
template <typename Record>
void drawPoints(PlotSurface& surface, const PointList<Record>& list)
{
    if (list.count <= 0)
        return;
    PlotSurface::DrawStep step(surface);
    surface.setBrushColour(clRed);
    list.forEach([&surface](const Record& point) { PointMark(surface, point.x, point.y); });
    surface.summary().pointCount = list.count;
}

// black over every mark and over the pair line the state holds, leaving the summary empty;
// nothing at all for an empty list
template <typename Record>
void erasePoints(PlotSurface& surface, const PointList<Record>& list, const SearchState<Record>& state)
{
    if (list.count <= 0)
        return;
    PlotSurface::DrawStep step(surface);
    surface.setBrushColour(clBlack);
    list.forEach([&surface](const Record& point) { PointMark(surface, point.x, point.y); });
    surface.setPenColour(clBlack);
    surface.MoveTo(state.closestA.x, state.closestA.y);
    surface.LineTo(state.closestB.x, state.closestB.y);
    surface.summary() = {};
}

// yellow marks on the pair and a yellow line between them, named in the summary, within a drawing
// step the caller holds; yellow stays set afterwards
template <typename Record>
void highlightPair(const PlotSurface::DrawStep&, PlotSurface& surface, const SearchState<Record>& state)
{
    surface.setBrushColour(clYellow);
    PointMark(surface, state.closestA.x, state.closestA.y);
    PointMark(surface, state.closestB.x, state.closestB.y);
    surface.setPenColour(clYellow);
    surface.MoveTo(state.closestA.x, state.closestA.y);
    surface.LineTo(state.closestB.x, state.closestB.y);
    surface.summary().pair =
        MarkedPair{state.closestA.x, state.closestA.y, state.closestB.x, state.closestB.y, state.minDistance};
}

// the same highlight as one drawing step of its own
template <typename Record>
void highlightPair(PlotSurface& surface, const SearchState<Record>& state)
{
    PlotSurface::DrawStep step(surface);
    highlightPair(step, surface, state);
}

// the whole surface in the brush colour it finds, covering every mark
inline void fillArea(PlotSurface& surface)
{
    PlotSurface::DrawStep step(surface);
    surface.FillRect(0, 0, surface.width(), surface.height());
    surface.summary() = {};
}
