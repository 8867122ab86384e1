// SPDX-License-Identifier: MIT
#include "plot/PlotSurface.h"
#include "support/PixelCounts.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int surfaceWidth = 40;
constexpr int surfaceHeight = 30;

// QRect built from two points includes both, so one pixel gives a 1 by 1 rectangle. Uniting with
// the initial null rectangle changes nothing, and an empty list gives that null rectangle back.
// Pixels (5, 6) and (10, 11) give QRect(5, 6, 6, 6).
QRect boundsOf(const std::vector<QPoint>& pixels)
{
    QRect bounds;
    for (const QPoint& pixel : pixels)
        bounds |= QRect(pixel, pixel);
    return bounds;
}

struct FillCase {
    // Shown by SCOPED_TRACE when a check fails, to tell the cases of one loop apart.
    const char* name;
    int left, top, right, bottom;
    QRect expected;
};

} // namespace

TEST(PlotSurfaceColours, MatchTheirRedGreenBlueValues)
{
    EXPECT_EQ(QColor(clBlack), QColor(0, 0, 0));
    EXPECT_EQ(QColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(QColor(clYellow), QColor(255, 255, 0));
    EXPECT_EQ(QColor(clGray), QColor(128, 128, 128));
}

TEST(PlotSurface, StartsBlackWithBlackBrushAndPen)
{
    PlotSurface surface(surfaceWidth, surfaceHeight);
    // Counting black over all 1200 pixels also rules out pixels of any other colour.
    EXPECT_EQ(pixelsOf(surface.snapshot(), clBlack).size(), std::size_t{surfaceWidth * surfaceHeight});
    EXPECT_EQ(surface.brushColour(), clBlack);
    EXPECT_EQ(surface.penColour(), clBlack);
    EXPECT_EQ(surface.width(), surfaceWidth);
    EXPECT_EQ(surface.height(), surfaceHeight);
}

TEST(PlotSurface, FillRectIncludesLeftTopExcludesRightBottomInAnyCornerOrder)
{
    // Corners 5, 6 and 11, 12 fill columns 5 to 10 and rows 6 to 11, 36 pixels, whichever corner
    // comes first. The corner at -3, -3 keeps just columns and rows 0 to 2. The bottom-right case
    // is cut and reversed at once.
    const FillCase cases[] = {
        {"ordered", 5, 6, 11, 12, QRect(5, 6, 6, 6)},
        {"reversed", 11, 12, 5, 6, QRect(5, 6, 6, 6)},
        {"reversed x only", 11, 6, 5, 12, QRect(5, 6, 6, 6)},
        {"reversed y only", 5, 12, 11, 6, QRect(5, 6, 6, 6)},
        {"one pixel", 3, 3, 4, 4, QRect(3, 3, 1, 1)},
        {"cut by the top-left corner", -3, -3, 3, 3, QRect(0, 0, 3, 3)},
        {"cut by the bottom-right corner", surfaceWidth + 2, surfaceHeight + 2, surfaceWidth - 4, surfaceHeight - 4,
         QRect(surfaceWidth - 4, surfaceHeight - 4, 4, 4)},
        {"whole surface", 0, 0, surfaceWidth, surfaceHeight, QRect(0, 0, surfaceWidth, surfaceHeight)},
    };
    for (const FillCase& fill : cases) {
        SCOPED_TRACE(fill.name);
        // A new surface for each case, so red from an earlier one cannot be counted.
        PlotSurface surface(surfaceWidth, surfaceHeight);
        surface.setBrushColour(clRed);
        surface.FillRect(fill.left, fill.top, fill.right, fill.bottom);
        const auto red = pixelsOf(surface.snapshot(), clRed);
        // Count and bounds are needed together: the right bounds with the full count leave no room
        // for a hole or a stray pixel.
        EXPECT_EQ(red.size(), std::size_t(fill.expected.width() * fill.expected.height()));
        EXPECT_EQ(boundsOf(red), fill.expected);
    }
}

TEST(PlotSurface, FillRectWithNothingInsideDrawsNothing)
{
    // The last two lie wholly outside: one ends before column 0, the other starts at row 30, the
    // first past the bottom.
    const FillCase cases[] = {
        {"zero width", 5, 5, 5, 10, {}},
        {"zero height", 5, 5, 10, 5, {}},
        {"left of the area", -10, 5, -1, 10, {}},
        {"below the area", 5, surfaceHeight, 10, surfaceHeight + 6, {}},
    };
    for (const FillCase& fill : cases) {
        SCOPED_TRACE(fill.name);
        PlotSurface surface(surfaceWidth, surfaceHeight);
        surface.takeChanged();
        surface.setBrushColour(clRed);
        surface.FillRect(fill.left, fill.top, fill.right, fill.bottom);
        EXPECT_TRUE(pixelsOf(surface.snapshot(), clRed).empty());
        // A fill that touches no pixel must not report a change either.
        EXPECT_FALSE(surface.takeChanged());
    }
}

TEST(PlotSurface, LineCoversItsStartStopsShortOfItsEndAndLeavesThePenThere)
{
    struct LineCase {
        const char* name;
        QPoint from, to;
    };
    // two cases to a row
    // clang-format off
    const LineCase cases[] = {
        {"rightward", {2, 5}, {12, 5}},   {"leftward", {12, 5}, {2, 5}},
        {"downward", {4, 1}, {4, 20}},    {"upward", {4, 20}, {4, 1}},
        {"shallow", {1, 2}, {30, 9}},     {"steep back", {20, 25}, {14, 3}},
        {"diagonal", {3, 3}, {13, 13}},   {"anti-diagonal", {13, 3}, {3, 13}},
        {"one step", {7, 7}, {8, 8}},
    };
    // clang-format on
    for (const LineCase& line : cases) {
        SCOPED_TRACE(line.name);
        PlotSurface surface(surfaceWidth, surfaceHeight);
        surface.setPenColour(clYellow);
        surface.MoveTo(line.from.x(), line.from.y());
        surface.LineTo(line.to.x(), line.to.y());
        const QImage image = surface.snapshot();
        // The start is drawn and the end is not, in every direction. A line and its reverse
        // therefore differ in their end pixels.
        EXPECT_EQ(image.pixel(line.from), clYellow);
        EXPECT_EQ(image.pixel(line.to), clBlack);
        // The longer axis decides the number of pixels: (1, 2) to (30, 9) is 29 across and 7 down,
        // so 29.
        const int steps = std::max(std::abs(line.to.x() - line.from.x()), std::abs(line.to.y() - line.from.y()));
        const auto yellow = pixelsOf(image, clYellow);
        EXPECT_EQ(yellow.size(), std::size_t(steps));
        // one pixel per step along the major axis, each no further than one from the straight line
        const QPoint delta = line.to - line.from;
        for (const QPoint& pixel : yellow) {
            const QPoint offset = pixel - line.from;
            // The cross product divided by the longer side gives the distance from the ideal line,
            // measured along the shorter axis. For the shallow line, pixel (5, 3) has offset (4,
            // 1): |29 * 1 - 7 * 4| / 29 is about 0.03.
            const double across = std::abs(delta.x() * offset.y() - delta.y() * offset.x())
                                  / static_cast<double>(std::max(std::abs(delta.x()), std::abs(delta.y())));
            // Half a pixel is the limit, so each pixel must be the nearest one to the line. The
            // tiny extra allows for rounding when a line passes exactly halfway.
            EXPECT_LE(across, 0.5 + 1e-9) << pixel.x() << "," << pixel.y();
        }
        EXPECT_EQ(surface.penPosition(), line.to);
    }
}

TEST(PlotSurface, LinesJoinWithoutGapsFromThePenPosition)
{
    PlotSurface surface(surfaceWidth, surfaceHeight);
    surface.setPenColour(clRed);
    surface.MoveTo(2, 2);
    surface.LineTo(10, 2);
    // Starts from where the first line left the pen. That line drew x from 2 to 9, 8 pixels, and
    // stopped short of the corner; this one draws the corner and goes on to y = 7, 6 pixels.
    surface.LineTo(10, 8);
    const QImage image = surface.snapshot();
    EXPECT_EQ(image.pixel(10, 2), clRed);
    EXPECT_EQ(image.pixel(10, 7), clRed);
    EXPECT_EQ(image.pixel(10, 8), clBlack);
    EXPECT_EQ(pixelsOf(image, clRed).size(), std::size_t{8 + 6});
}

TEST(PlotSurface, LineToThePenPositionDrawsNothing)
{
    PlotSurface surface(surfaceWidth, surfaceHeight);
    surface.setPenColour(clRed);
    surface.MoveTo(5, 5);
    // No steps, so not even the start pixel is drawn.
    surface.LineTo(5, 5);
    EXPECT_TRUE(pixelsOf(surface.snapshot(), clRed).empty());
}

TEST(PlotSurface, LineIsClippedToTheArea)
{
    PlotSurface surface(surfaceWidth, surfaceHeight);
    surface.setPenColour(clRed);
    surface.MoveTo(-10, 4);
    // Runs from -10 to 50, and the 40 columns inside are all drawn.
    surface.LineTo(surfaceWidth + 10, 4);
    const auto red = pixelsOf(surface.snapshot(), clRed);
    EXPECT_EQ(red.size(), std::size_t{surfaceWidth});
    EXPECT_EQ(boundsOf(red), QRect(0, 4, surfaceWidth, 1));
    // The pen keeps the end as it was given, not the clipped one, so a following line would start
    // outside the area.
    EXPECT_EQ(surface.penPosition(), QPoint(surfaceWidth + 10, 4));
}

TEST(PlotSurface, RepaintWipesToPlainBlackAndSetsTheBrushBlack)
{
    PlotSurface surface(surfaceWidth, surfaceHeight);
    surface.setBrushColour(clYellow);
    surface.FillRect(0, 0, 20, 20);
    surface.setPenColour(clGray);
    surface.MoveTo(0, 25);
    surface.LineTo(39, 25);
    // A brush other than black right before the repaint, so that the black found afterwards must
    // come from it.
    surface.setBrushColour(clRed);
    // Clears the flag set by the drawing above; the change reported at the end is then the
    // repaint's own.
    surface.takeChanged();

    surface.repaint();

    EXPECT_EQ(pixelsOf(surface.snapshot(), clBlack).size(), std::size_t{surfaceWidth * surfaceHeight});
    EXPECT_EQ(surface.brushColour(), clBlack);
    EXPECT_TRUE(surface.takeChanged());
}

TEST(PlotSurface, ChangedIsReportedOnceAfterDrawing)
{
    PlotSurface surface(surfaceWidth, surfaceHeight);
    // Drops whatever a new surface reports, so the test starts from a known state.
    surface.takeChanged();
    EXPECT_FALSE(surface.takeChanged());
    surface.setBrushColour(clRed);
    surface.FillRect(1, 1, 3, 3);
    EXPECT_TRUE(surface.takeChanged());
    // Reading the flag also clears it, so one change is reported to one reader only.
    EXPECT_FALSE(surface.takeChanged());
    surface.MoveTo(1, 1);
    surface.LineTo(5, 1);
    EXPECT_TRUE(surface.takeChanged());
}

TEST(PlotSurface, EmptySurfaceTakesEveryPrimitive)
{
    // No columns but a real height, so each call has no pixel to draw on. Passing means chiefly
    // that all of them return normally and the sizes stay as given.
    PlotSurface surface(0, 375);
    EXPECT_EQ(surface.width(), 0);
    EXPECT_EQ(surface.height(), 375);
    surface.setBrushColour(clRed);
    surface.FillRect(3, 3, -3, -3);
    surface.MoveTo(0, 0);
    surface.LineTo(10, 10);
    surface.repaint();
    EXPECT_EQ(surface.snapshot().width(), 0);
}
