// SPDX-License-Identifier: MIT
#include "app/Layout.h"
#include "app/MovingPointField.h"

#include "plot/PointMarks.h"
#include "support/PixelCounts.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

constexpr int kWidth = closestPairAreaWidth;
constexpr int kHeight = closestPairAreaHeight;
// Any fixed value would do for the tests that foretell the draws, since both sources are given the
// same one.
constexpr std::uint32_t kSeed = 4242;

std::vector<MovingPoint> pointsOf(const PointList<MovingPoint>& list)
{
    std::vector<MovingPoint> points;
    list.forEach([&points](const MovingPoint& point) { points.push_back(point); });
    return points;
}

// A search reorders the list, so batches are compared as sorted copies. All four fields take part
// in the order, which means that points left tied are equal and their relative place does not
// matter.
std::vector<MovingPoint> sorted(std::vector<MovingPoint> points)
{
    std::sort(points.begin(), points.end(), [](const MovingPoint& a, const MovingPoint& b) {
        return std::tie(a.x, a.y, a.dx, a.dy) < std::tie(b.x, b.y, b.dx, b.dy);
    });
    return points;
}

// A field on a real surface, opened and then seeded so that every draw can be foretold by a
// second source seeded the same.
class FieldTest : public testing::Test {
protected:
    void open(int width = kWidth, int height = kHeight)
    {
        surface = std::make_unique<PlotSurface>(width, height);
        field.openField(*surface);
        source.seed(kSeed);
        expected.seed(kSeed);
    }

    // The field returns a null list while closed, so this may be called only between opening and
    // release.
    const PointList<MovingPoint>& list() const { return *field.list(); }

    RandomSource source;
    RandomSource expected;
    MovingPointField field{source};
    std::unique_ptr<PlotSurface> surface;
};

} // namespace

TEST_F(FieldTest, IsClosedUntilOpenedAndAfterReleaseAndThenIgnoresEveryOperation)
{
    EXPECT_FALSE(field.isOpen());
    EXPECT_EQ(field.list(), nullptr);

    open();
    ASSERT_TRUE(field.isOpen());
    EXPECT_EQ(list().count, 0);
    EXPECT_EQ(list().sentinel->point.x, SENTINEL_COORD);
    EXPECT_EQ(list().sentinel->point.y, SENTINEL_COORD);
    // The list is circular: when it is empty, the sentinel is its own successor.
    EXPECT_EQ(list().sentinel->next, list().sentinel);
    EXPECT_EQ(countOf(surface->snapshot(), clBlack, surface->snapshot().rect()), kWidth * kHeight);

    field.releaseField();
    EXPECT_FALSE(field.isOpen());
    // Resets the change flag left by earlier drawing, so the check after the six calls sees only
    // what they did.
    surface->takeChanged();
    field.addPointAt(10, 10);
    field.addRandomPoints();
    field.motionStep();
    field.clearPoints();
    field.redrawAll();
    field.recompute();
    EXPECT_FALSE(surface->takeChanged());
    EXPECT_EQ(source.next(), expected.next()) << "a closed field takes no draw";
}

TEST_F(FieldTest, ClicksShowRedMarksAtOnceAndTheThirdBringsTheYellowPair)
{
    open();
    field.addPointAt(100, 100);
    QImage image = surface->snapshot();
    // A mark is 6 by 6 pixels, hence 36.
    EXPECT_EQ(countOf(image, clRed, markOf(100, 100)), 36);
    EXPECT_EQ(countOf(image, clRed), 36);

    field.addPointAt(300, 200);
    image = surface->snapshot();
    EXPECT_EQ(countOf(image, clRed), 2 * 36);
    // Two points do not make a pair yet; the search result is shown from the third point on.
    EXPECT_EQ(countOf(image, clYellow), 0);

    // Placed 10 pixels from the first point and much farther from the second, so which pair is
    // closest is beyond doubt.
    field.addPointAt(110, 100);
    image = surface->snapshot();
    EXPECT_EQ(countOf(image, clYellow, markOf(100, 100)), 36);
    EXPECT_EQ(countOf(image, clYellow, markOf(110, 100)), 36);
    // The mark at 100 covers x from 97 to 102 and the one at 110 covers 107 to 112, which leaves
    // 103 to 106 for the line to show.
    EXPECT_EQ(countOf(image, clYellow, QRect(103, 100, 4, 1)), 4) << "the line between the marks";
    EXPECT_EQ(countOf(image, clYellow), 2 * 36 + 4);
    EXPECT_EQ(countOf(image, clRed, markOf(300, 200)), 36);
    EXPECT_EQ(countOf(image, clRed), 36);
    EXPECT_DOUBLE_EQ(field.searchState().minDistance, 10.0);
    EXPECT_EQ(list().count, 3);
}

TEST_F(FieldTest, ClickTakesDxThenDyAndPutsThePointInFront)
{
    open();
    // Two clicks stay below the three points that start a search, so the list is not reordered and
    // the newest point can be read right after the sentinel.
    const std::vector<std::pair<int, int>> clicks = {{5, 6}, {250, 370}};
    for (const auto& [x, y] : clicks) {
        field.addPointAt(x, y);
        const int dx = expected.next() % 9 - 4;
        const int dy = expected.next() % 9 - 4;
        EXPECT_EQ(list().sentinel->next->point, (MovingPoint{x, y, dx, dy}));
    }
    // Equal next values show that the clicks took two draws apiece and no more.
    EXPECT_EQ(source.next(), expected.next());
}

TEST_F(FieldTest, TwoClicksOnOnePixelMakeThePairAtDistanceZero)
{
    open();
    field.addPointAt(200, 150);
    field.addPointAt(60, 60);
    field.addPointAt(60, 60);
    // Points that coincide are a valid pair. The distance is compared exactly because the root of
    // 0 involves no rounding.
    EXPECT_EQ(field.searchState().minDistance, 0.0);
    EXPECT_EQ(field.searchState().closestA.x, 60);
    EXPECT_EQ(field.searchState().closestA.y, 60);
    EXPECT_EQ(field.searchState().closestB.x, 60);
    EXPECT_EQ(field.searchState().closestB.y, 60);
    const QImage image = surface->snapshot();
    // The two marks of the pair lie on top of each other, so 36 yellow pixels are seen rather than
    // 72.
    EXPECT_EQ(countOf(image, clYellow), 36);
    EXPECT_EQ(countOf(image, clRed), 36);
}

TEST_F(FieldTest, RandomBatchDrawsXYThenDyThenDxForEachPointAndShowsThePair)
{
    open();
    field.addRandomPoints();
    std::vector<MovingPoint> made;
    for (int point = 0; point < RANDOM_BATCH; ++point) {
        MovingPoint next;
        next.x = expected.next() % kWidth;
        next.y = expected.next() % kHeight;
        // The batch draws dy before dx, the reverse of a click. Changing either order in the field
        // would give the points different speeds for the same seed.
        next.dy = expected.next() % 9 - 4;
        next.dx = expected.next() % 9 - 4;
        made.push_back(next);
    }
    EXPECT_EQ(source.next(), expected.next());
    ASSERT_EQ(list().count, RANDOM_BATCH);
    EXPECT_EQ(sorted(pointsOf(list())), sorted(made));

    const QImage image = surface->snapshot();
    const auto& state = field.searchState();
    // The distance must have dropped below the sentinel's coordinate, which shows that a real pair
    // was found.
    EXPECT_LT(state.minDistance, SENTINEL_COORD);
    EXPECT_EQ(countOf(image, clYellow, markOf(state.closestA.x, state.closestA.y)), 36);
    EXPECT_EQ(countOf(image, clYellow, markOf(state.closestB.x, state.closestB.y)), 36);
    EXPECT_GT(countOf(image, clRed), 0);
}

TEST_F(FieldTest, RandomBatchOnAnEmptySideTakesNoDrawForIt)
{
    struct SideCase {
        const char* name;
        int width, height;
    };
    for (const SideCase& side : {SideCase{"no width", 0, kHeight}, SideCase{"no height", kWidth, 0}}) {
        SCOPED_TRACE(side.name);
        open(side.width, side.height);
        field.addRandomPoints();
        std::vector<MovingPoint> made;
        for (int point = 0; point < RANDOM_BATCH; ++point) {
            MovingPoint next;
            // An empty side gives coordinate 0 without a draw, since a remainder by 0 is
            // undefined. A point then uses three draws instead of four, and the speeds that follow
            // shift accordingly.
            next.x = side.width == 0 ? 0 : expected.next() % side.width;
            next.y = side.height == 0 ? 0 : expected.next() % side.height;
            next.dy = expected.next() % 9 - 4;
            next.dx = expected.next() % 9 - 4;
            made.push_back(next);
        }
        EXPECT_EQ(source.next(), expected.next());
        EXPECT_EQ(sorted(pointsOf(list())), sorted(made));
    }
}

TEST_F(FieldTest, ClearErasesEverythingKeepsThePairAndDrawsNothingWhenEmpty)
{
    open();
    field.addRandomPoints();
    // Copied by value before the clear, so the later comparison is not made against the state
    // itself.
    const MovingPoint pairA = field.searchState().closestA;
    const MovingPoint pairB = field.searchState().closestB;

    field.clearPoints();
    EXPECT_EQ(list().count, 0);
    EXPECT_EQ(list().sentinel->next, list().sentinel);
    EXPECT_EQ(countOf(surface->snapshot(), clBlack), kWidth * kHeight);
    // Clearing removes the points but leaves the search state alone, so whoever draws the pair
    // must look at the point count first.
    EXPECT_EQ(field.searchState().closestA, pairA);
    EXPECT_EQ(field.searchState().closestB, pairB);

    // Forgets the drawing of the first clear; the second clear and the redraw then work on an
    // empty list.
    surface->takeChanged();
    field.clearPoints();
    field.redrawAll();
    EXPECT_FALSE(surface->takeChanged()) << "an empty field draws nothing, not even the pair line";
}

TEST_F(FieldTest, RedrawAllAfterARepaintRestoresTheSamePicture)
{
    open();
    field.addPointAt(40, 40);
    field.addPointAt(480, 330);
    // Lies 5 across and 12 down from (40, 40), a distance of 13, which makes these two the closest
    // pair.
    field.addPointAt(45, 52);
    field.addPointAt(250, 10);
    const QImage before = surface->snapshot();
    surface->repaint();
    field.redrawAll();
    EXPECT_EQ(surface->snapshot(), before);
    // Makes sure that the picture being compared does contain a highlighted pair, so the test
    // covers the pair as well as the marks.
    EXPECT_EQ(countOf(before, clYellow, markOf(45, 52)), 36);
}

TEST_F(FieldTest, ReopeningStartsEmptyButKeepsTheLastPair)
{
    open();
    field.addPointAt(10, 300);
    field.addPointAt(200, 100);
    // Both points of this pair, 5 apart, have y = 100. The checks below therefore hold whichever
    // of the two is stored as closestA.
    field.addPointAt(205, 100);
    field.releaseField();

    PlotSurface second(kWidth, kHeight);
    field.openField(second);
    EXPECT_EQ(field.list()->count, 0);
    EXPECT_EQ(field.searchState().closestA.y, 100);
    EXPECT_EQ(field.searchState().closestB.y, 100);
    // `second` is local and is destroyed before the fixture's field, so the field has to let go of
    // it here.
    field.releaseField();
}
