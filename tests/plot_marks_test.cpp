// SPDX-License-Identifier: MIT
#include "plot/PointMarks.h"
#include "support/PictureSummaryPrinter.h"
#include "support/PixelCounts.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <thread>

namespace {

// Small enough to count every pixel: 60 by 50 gives 3000, the total an all-black picture must
// reach.
constexpr int surfaceWidth = 60;
constexpr int surfaceHeight = 50;

template <typename Record>
Record at(int x, int y)
{
    // The braces zero the other fields a record type may have, so both types start from a known
    // state.
    Record record{};
    record.x = x;
    record.y = y;
    return record;
}

template <typename Record>
void fill(PointList<Record>& list, std::initializer_list<QPoint> points)
{
    // pushFront reverses the order: the last point given becomes the first of the list.
    for (const QPoint& point : points)
        list.pushFront(at<Record>(point.x(), point.y()));
}

template <typename Record>
SearchState<Record> pairOf(QPoint a, QPoint b)
{
    // Sets just the two points. minDistance keeps its default, so a test that depends on it sets
    // it afterwards.
    SearchState<Record> state;
    state.closestA = at<Record>(a.x(), a.y());
    state.closestB = at<Record>(b.x(), b.y());
    return state;
}

} // namespace

// The list operations serve both the moving points and the race's fixed points.
template <typename Record>
class PointMarksTest : public testing::Test {
protected:
    PlotSurface surface{surfaceWidth, surfaceHeight};
    PointList<Record> list;
};

using RecordTypes = testing::Types<Point, MovingPoint>;
// Each TYPED_TEST below runs once per record type. The fixture is a template, so its members have
// to be reached through this->.
TYPED_TEST_SUITE(PointMarksTest, RecordTypes);

TYPED_TEST(PointMarksTest, DrawPointsMarksEachPointWithARedSixBySixSquare)
{
    fill(this->list, {{10, 10}, {30, 20}, {50, 40}});
    drawPoints(this->surface, this->list);
    const QImage image = this->surface.snapshot();
    // 36 in each mark shows that it is full, and the total of 108 shows that no red lies outside
    // the three marks.
    for (const QRect& mark : {markOf(10, 10), markOf(30, 20), markOf(50, 40)})
        EXPECT_EQ(countOf(image, clRed, mark), 36);
    EXPECT_EQ(countOf(image, clRed), 3 * 36);
    EXPECT_EQ(this->surface.brushColour(), clRed);
}

TYPED_TEST(PointMarksTest, MarkAtTheCornerShowsOnlyItsPartInsideTheArea)
{
    fill(this->list, {{0, 0}, {surfaceWidth - 1, surfaceHeight - 1}});
    drawPoints(this->surface, this->list);
    const QImage image = this->surface.snapshot();
    // A mark reaches from 3 before its point to 2 after it. At (0, 0) that is -3 to 2, of which 0
    // to 2 is visible: 3 by 3. At (59, 49) the columns run from 56 to 61, of which 56 to 59
    // remain: 4 by 4.
    EXPECT_EQ(countOf(image, clRed, QRect(0, 0, 3, 3)), 9);
    EXPECT_EQ(countOf(image, clRed, QRect(surfaceWidth - 4, surfaceHeight - 4, 4, 4)), 16);
    EXPECT_EQ(countOf(image, clRed), 9 + 16);
}

TYPED_TEST(PointMarksTest, OverlappingMarksStayFullyRedAfterEraseAndRedraw)
{
    // Four apart, so the marks share two columns: 17 to 22 and 21 to 26. Together they cover
    // columns 17 to 26, which gives the 10 * 6 below.
    fill(this->list, {{20, 20}, {24, 20}});
    auto state = pairOf<TypeParam>({20, 20}, {24, 20});
    drawPoints(this->surface, this->list);
    erasePoints(this->surface, this->list, state);
    EXPECT_EQ(countOf(this->surface.snapshot(), clRed), 0);
    drawPoints(this->surface, this->list);
    const QImage image = this->surface.snapshot();
    EXPECT_EQ(countOf(image, clRed, markOf(20, 20)), 36);
    EXPECT_EQ(countOf(image, clRed, markOf(24, 20)), 36);
    EXPECT_EQ(countOf(image, clRed), 10 * 6);
}

TYPED_TEST(PointMarksTest, HighlightPairDrawsYellowMarksAndLineAndLeavesYellowSet)
{
    fill(this->list, {{10, 40}, {10, 10}, {40, 10}});
    auto state = pairOf<TypeParam>({10, 10}, {40, 10});
    drawPoints(this->surface, this->list);
    highlightPair(this->surface, state);
    const QImage image = this->surface.snapshot();
    EXPECT_EQ(countOf(image, clYellow, markOf(10, 10)), 36);
    EXPECT_EQ(countOf(image, clYellow, markOf(40, 10)), 36);
    // The marks cover columns 7 to 12 and 37 to 42, so the line shows from 13 to 36, 24 pixels.
    EXPECT_EQ(countOf(image, clYellow, QRect(13, 10, 24, 1)), 24) << "line between the marks";
    EXPECT_EQ(countOf(image, clRed, markOf(10, 40)), 36);
    EXPECT_EQ(countOf(image, clYellow), 2 * 36 + 24);
    // The colours stay set after the call, so whatever fills next without choosing a brush fills
    // in yellow.
    EXPECT_EQ(this->surface.brushColour(), clYellow);
    EXPECT_EQ(this->surface.penColour(), clYellow);
}

TYPED_TEST(PointMarksTest, ErasePointsRemovesAHighlightedPairCompletely)
{
    fill(this->list, {{8, 45}, {12, 9}, {47, 31}, {52, 44}});
    // A slanted line: erasing it leaves nothing behind only if the black line takes exactly the
    // pixels of the yellow one, so the same state must go to both calls.
    auto state = pairOf<TypeParam>({12, 9}, {47, 31});
    drawPoints(this->surface, this->list);
    highlightPair(this->surface, state);
    erasePoints(this->surface, this->list, state);
    const QImage image = this->surface.snapshot();
    EXPECT_EQ(countOf(image, clBlack), surfaceWidth * surfaceHeight);
    EXPECT_EQ(this->surface.brushColour(), clBlack);
    EXPECT_EQ(this->surface.penColour(), clBlack);
}

TYPED_TEST(PointMarksTest, ErasePointsDrawsThePairLineWhateverTheStateHolds)
{
    // the pair lies away from every point of the list: its line is still drawn in black
    this->surface.setBrushColour(clRed);
    // A red band in rows 0 to 9 makes a black line visible. The list's point at (40, 40) is marked
    // well below it.
    this->surface.FillRect(0, 0, surfaceWidth, 10);
    fill(this->list, {{40, 40}});
    auto state = pairOf<TypeParam>({0, 5}, {20, 5});
    // The sentinel distance does not hold the line back.
    state.minDistance = SENTINEL_COORD;
    erasePoints(this->surface, this->list, state);
    const QImage image = this->surface.snapshot();
    // The line covers x from 0 to 19 and stops short of 20, so 20 of the band's 600 red pixels
    // turn black.
    EXPECT_EQ(countOf(image, clBlack, QRect(0, 5, 20, 1)), 20);
    EXPECT_EQ(image.pixel(20, 5), clRed);
    EXPECT_EQ(countOf(image, clRed), surfaceWidth * 10 - 20);
}

TYPED_TEST(PointMarksTest, OperationsOnAnEmptyListDrawNothingAndSetNoColour)
{
    // The state does hold a pair, so it is the empty list alone that stops the drawing.
    auto state = pairOf<TypeParam>({5, 5}, {30, 30});
    this->surface.setBrushColour(clGray);
    this->surface.setPenColour(clGray);
    this->surface.MoveTo(1, 2);
    // Clears the flag, so that the check below reports the two calls and not the setup.
    this->surface.takeChanged();

    drawPoints(this->surface, this->list);
    erasePoints(this->surface, this->list, state);

    EXPECT_FALSE(this->surface.takeChanged());
    EXPECT_EQ(countOf(this->surface.snapshot(), clBlack), surfaceWidth * surfaceHeight);
    EXPECT_EQ(this->surface.brushColour(), clGray);
    EXPECT_EQ(this->surface.penColour(), clGray);
    EXPECT_EQ(this->surface.penPosition(), QPoint(1, 2));
}

TYPED_TEST(PointMarksTest, FillAreaAfterErasePointsWipesEveryLine)
{
    fill(this->list, {{10, 10}, {50, 40}});
    auto state = pairOf<TypeParam>({10, 10}, {50, 40});
    drawPoints(this->surface, this->list);
    drawLine(this->surface, clGray, 0, 49, 59, 0);
    drawLine(this->surface, clRed, 0, 0, 59, 49);
    // Must come before fillArea: drawPoints left the brush red, and fillArea fills with the brush
    // it finds. This call turns it black; the two extra lines are left for fillArea to wipe.
    erasePoints(this->surface, this->list, state);
    fillArea(this->surface);
    EXPECT_EQ(countOf(this->surface.snapshot(), clBlack), surfaceWidth * surfaceHeight);
}

TYPED_TEST(PointMarksTest, RepaintAfterAHighlightLeavesPlainBlackAndFillAreaFillsBlack)
{
    fill(this->list, {{10, 10}, {20, 10}, {50, 40}});
    auto state = pairOf<TypeParam>({10, 10}, {20, 10});
    drawPoints(this->surface, this->list);
    highlightPair(this->surface, state);
    // highlightPair left the brush yellow. The fillArea that follows gives black only because
    // repaint also resets the brush.
    this->surface.repaint();
    EXPECT_EQ(countOf(this->surface.snapshot(), clBlack), surfaceWidth * surfaceHeight);
    fillArea(this->surface);
    EXPECT_EQ(countOf(this->surface.snapshot(), clBlack), surfaceWidth * surfaceHeight);
}

// What the marks stand for changes with the marks themselves: the point count with drawPoints,
// the pair with highlightPair, nothing after anything that blacks the marks out.
TYPED_TEST(PointMarksTest, TheSummaryFollowsEveryOperationThatChangesTheMarks)
{
    fill(this->list, {{10, 10}, {40, 12}, {50, 40}});
    auto state = pairOf<TypeParam>({40, 12}, {10, 10});
    // Set by hand, and the summary must hand it on unchanged. The points also stay in the state's
    // order, (40, 12) first, although the list was filled with (10, 10) first.
    state.minDistance = 30.07;
    PointList<TypeParam> emptyList;
    PlotSurface& area = this->surface;
    const PictureSummary marks{3, {}};
    const PictureSummary marksAndPair{3, MarkedPair{40, 12, 10, 10, 30.07}};
    // The steps share one surface, and each starts from what the one before left, so their order
    // is part of the test. An empty list, for example, must leave the count at 3 and not set it to
    // 0.
    const struct {
        const char* step;
        std::function<void()> operation;
        PictureSummary expected;
    } steps[] = {
        {"draw", [&] { drawPoints(area, this->list); }, marks},
        {"highlight", [&] { highlightPair(area, state); }, marksAndPair},
        {"lines change no mark", [&] { drawLine(area, clGray, 0, 0, 59, 49); }, marksAndPair},
        {"an empty list draws nothing", [&] { drawPoints(area, emptyList); }, marksAndPair},
        {"erase", [&] { erasePoints(area, this->list, state); }, {}},
        {"draw again", [&] { drawPoints(area, this->list); }, marks},
        {"highlight again", [&] { highlightPair(area, state); }, marksAndPair},
        {"repaint", [&] { area.repaint(); }, {}},
        {"draw and highlight", [&] { drawPoints(area, this->list); highlightPair(area, state); }, marksAndPair},
        {"fill", [&] { fillArea(area); }, {}},
    };
    EXPECT_EQ(area.summarySnapshot(), PictureSummary{});
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.operation();
        EXPECT_EQ(area.summarySnapshot(), step.expected);
    }
}

// Unlike erasePoints, fillArea chooses no colour: a grey brush gives a grey area, and brush and
// pen stay as they were.
TEST(PointMarks, FillAreaUsesTheBrushItFinds)
{
    PlotSurface surface(surfaceWidth, surfaceHeight);
    surface.setBrushColour(clGray);
    surface.setPenColour(clRed);
    fillArea(surface);
    EXPECT_EQ(countOf(surface.snapshot(), clGray), surfaceWidth * surfaceHeight);
    EXPECT_EQ(surface.brushColour(), clGray);
    EXPECT_EQ(surface.penColour(), clRed);
}

TEST(PointMarks, DrawLineSetsItsColourAndStopsShortOfTheEnd)
{
    PlotSurface surface(surfaceWidth, surfaceHeight);
    // A different pen colour first, to show that drawLine replaces it and leaves its own colour
    // set.
    surface.setPenColour(clYellow);
    drawLine(surface, clGray, 5, 5, 15, 5);
    const QImage image = surface.snapshot();
    EXPECT_EQ(countOf(image, clGray, QRect(5, 5, 10, 1)), 10);
    EXPECT_EQ(image.pixel(15, 5), clBlack);
    EXPECT_EQ(surface.penColour(), clGray);
}

// A worker's steps and the user interface thread's steps on one surface never mix: each
// fill takes the colour its own step set, and every picture shows whole marks.
TEST(PointMarks, StepsFromTwoThreadsDoNotInterleave)
{
    PlotSurface surface(surfaceWidth, surfaceHeight);
    // a long worker step: many marks in the top band, one colour set for all of them
    PointList<Point> workerList;
    // Marks at x = 3 to 57 in steps of 2 overlap into columns 0 to 59, and those at y = 3 to 15 in
    // steps of 3 into rows 0 to 17. That gives one solid block of 60 * 18 = 1080 pixels.
    for (int y = 3; y <= 15; y += 3)
        for (int x = 3; x <= 57; x += 2)
            workerList.pushFront(Point{x, y});
    const QRect workerBand(0, 0, surfaceWidth, 19);
    const int workerMarksArea = surfaceWidth * 18;
    PointList<Point> ownList;
    // This mark covers rows 32 to 37, clear of the worker's band, so the two threads never paint
    // the same pixels except through repaint.
    ownList.pushFront(Point{40, 35});
    // Both ends are the same point, so the pair's line has no length and erasing touches the marks
    // alone.
    const SearchState<Point> workerState = pairOf<Point>({3, 3}, {3, 3});
    const SearchState<Point> ownPair = pairOf<Point>({40, 35}, {40, 35});

    std::thread worker([&] {
        for (int round = 0; round < 1000; ++round) {
            drawPoints(surface, workerList);
            erasePoints(surface, workerList, workerState);
        }
    });
    // joined however the checks below leave (std::jthread is missing from the browser build's library)
    struct JoinOnExit {
        // Declared after the worker and the data it uses, so it is destroyed first: the thread has
        // ended before any of them goes. A failed ASSERT returns early, and destroying a thread
        // that is still joinable would end the whole test program.
        std::thread& thread;
        ~JoinOnExit() { thread.join(); }
    } joinOnExit{worker};
    for (int round = 0; round < 1000; ++round) {
        highlightPair(surface, ownPair);
        const QImage image = surface.snapshot();
        // Had the worker set its red or black between this step's colour and its fill, the mark
        // would not be fully yellow.
        ASSERT_EQ(countOf(image, clYellow, markOf(40, 35)), 36);
        ASSERT_EQ(countOf(image, clYellow, workerBand), 0);
        const int workerRed = countOf(image, clRed, workerBand);
        // Zero follows an erase or a repaint, 1080 a finished drawPoints. Any count between them
        // means that the picture was taken in the middle of a step.
        ASSERT_TRUE(workerRed == 0 || workerRed == workerMarksArea) << workerRed;
        // Turns the own mark red again, so the next highlight has to paint it anew.
        drawPoints(surface, ownList);
        // Ten of the 1000 rounds also wipe the whole surface, the worker's marks included.
        if (round % 100 == 0)
            surface.repaint();
    }
}
