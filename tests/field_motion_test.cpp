// SPDX-License-Identifier: MIT
#include "app/Layout.h"
#include "app/MovingPointField.h"

#include "plot/PointMarks.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = closestPairAreaWidth;
constexpr int kHeight = closestPairAreaHeight;

enum class Component { Dx, Dy };

// one draw taken by the bounce rule: which component it sets, toward which side
struct BounceDraw {
    Component component;
    // The sign is multiplied by a draw of 0 to 3, so a bounce may also leave the component at 0.
    int sign;
};

constexpr BounceDraw kRight{Component::Dx, +1};
constexpr BounceDraw kLeft{Component::Dx, -1};
// y grows downward on the surface, so down is the positive direction.
constexpr BounceDraw kDown{Component::Dy, +1};
constexpr BounceDraw kUp{Component::Dy, -1};

// a seed whose first two draws give a click the speed (dx, dy)
std::uint32_t seedForClick(int dx, int dy)
{
    // Tries seeds in turn until one fits. Both speeds must lie in -4..4, the range of the formula
    // below; for any other value no seed matches and the search does not end.
    for (std::uint32_t seed = 1;; ++seed) {
        RandomSource probe;
        probe.seed(seed);
        // The first draw is dx and the second dy, the order in which a click takes them. A speed
        // of (3, -2), for example, needs remainders 7 and 2.
        const int firstDx = probe.next() % 9 - 4;
        const int firstDy = probe.next() % 9 - 4;
        if (firstDx == dx && firstDy == dy)
            return seed;
    }
}

// the picture a fresh surface shows for the field's points and pair
QImage freshPicture(const MovingPointField& field, int width, int height)
{
    PlotSurface fresh(width, height);
    drawPoints(fresh, *field.list());
    // With fewer than three points the search state may still hold the pair of an earlier set, so
    // it must not be drawn. The pair goes on after the points because its yellow has to cover
    // their red.
    if (field.list()->count >= 3)
        highlightPair(fresh, field.searchState());
    return fresh.snapshot();
}

class FieldMotionTest : public testing::Test {
protected:
    void open(int width = kWidth, int height = kHeight)
    {
        surface = std::make_unique<PlotSurface>(width, height);
        field.openField(*surface);
    }

    // click a point in with the given speed; `expected` is left where the field's source is
    void addPoint(int x, int y, int dx, int dy)
    {
        const std::uint32_t seed = seedForClick(dx, dy);
        source.seed(seed);
        // Both sources start from the same seed. The click uses two draws, so two are thrown away
        // below and the sources stand level again.
        expected.seed(seed);
        field.addPointAt(x, y);
        expected.next();
        expected.next();
    }

    // Declared before `field`, which is built on it and goes on drawing from it; reseeding it here
    // therefore steers the field.
    RandomSource source;
    RandomSource expected;
    MovingPointField field{source};
    std::unique_ptr<PlotSurface> surface;
};

} // namespace

TEST_F(FieldMotionTest, EachPointMovesThenTakesOneDrawPerBounceTestThatHolds)
{
    // The cases sit on and just past each margin line: x = 20 takes no draw and 19 takes one, 499
    // takes none and 500 takes one. A point exactly on a line is still inside.
    struct BounceCase {
        const char* name;
        int width, height;
        MovingPoint start;
        int movedX, movedY;
        // Listed in the order in which the field takes them; swapping two entries changes which
        // random value goes to which component.
        std::vector<BounceDraw> draws;
    };
    const BounceCase cases[] = {
        {"inside: no draw", kWidth, kHeight, {100, 100, 3, -2}, 103, 98, {}},
        {"at the left edge moving out", kWidth, kHeight, {0, 100, -4, 0}, -4, 100, {kRight}},
        {"lands on the left margin line", kWidth, kHeight, {24, 100, -4, 0}, 20, 100, {}},
        {"one short of the left margin line", kWidth, kHeight, {23, 100, -4, 0}, 19, 100, {kRight}},
        {"lands on the right margin line", kWidth, kHeight, {495, 100, 4, 0}, 499, 100, {}},
        {"past the right margin line", kWidth, kHeight, {496, 100, 4, 1}, 500, 101, {kLeft}},
        {"into the top margin", kWidth, kHeight, {200, 21, 0, -2}, 200, 19, {kDown}},
        {"lands on the bottom margin line", kWidth, kHeight, {200, 354, 0, 1}, 200, 355, {}},
        {"past the bottom margin line", kWidth, kHeight, {200, 353, 1, 3}, 201, 356, {kUp}},
        {"bottom-left corner: x first, then y", kWidth, kHeight, {2, 373, -1, 1}, 1, 374, {kRight, kUp}},
        {"top-right corner", kWidth, kHeight, {510, 5, 2, -3}, 512, 2, {kLeft, kDown}},
        {"narrow area: the later test of each axis stands", 30, 30, {15, 15, 0, 0}, 15, 15,
         {kRight, kLeft, kDown, kUp}},
    };
    for (const BounceCase& bounce : cases) {
        SCOPED_TRACE(bounce.name);
        open(bounce.width, bounce.height);
        addPoint(bounce.start.x, bounce.start.y, bounce.start.dx, bounce.start.dy);

        field.motionStep();

        // The move uses the speed the point had before the bounce: from 23 with dx -4 it lands on
        // 19, and only then is dx drawn anew.
        MovingPoint want{bounce.movedX, bounce.movedY, bounce.start.dx, bounce.start.dy};
        // A component named twice keeps the later value. In the 30 by 30 area a point at 15 is
        // short of the left line at 20 and also past the right line at 10, so dx is drawn twice
        // and the leftward one stands.
        for (const BounceDraw& draw : bounce.draws) {
            (draw.component == Component::Dx ? want.dx : want.dy) = draw.sign * (expected.next() % 4);
        }
        EXPECT_EQ(field.list()->sentinel->next->point, want);
        // One draw too many or too few would leave the two sources at different places, even if
        // the point itself looked right.
        EXPECT_EQ(source.next(), expected.next()) << "the same number of draws";
        // Released before the next case replaces the surface that the field draws on.
        field.releaseField();
    }
}

TEST_F(FieldMotionTest, PointOutsideTheLeftEdgeIsTurnedInwardAtEveryTickAndNeverPassesMinusFour)
{
    open();
    // Starts on the edge at full outward speed, so the first step gives the farthest reach, 0 - 4
    // = -4. From then on the redrawn dx is 0 to 3 while the point is in the margin.
    addPoint(0, 200, -4, 0);
    field.motionStep();
    EXPECT_EQ(field.list()->sentinel->next->point.x, -4);
    int lowest = -4;
    for (int tick = 0; tick < 400; ++tick) {
        field.motionStep();
        const MovingPoint& point = field.list()->sentinel->next->point;
        lowest = std::min(lowest, point.x);
        // Checked after the tick, when the bounce has already replaced dx; a value of 0 is allowed
        // and simply leaves the point where it is.
        if (point.x < BOUNCE_MARGIN) {
            ASSERT_GE(point.dx, 0);
        }
        ASSERT_LE(point.dx, 4);
    }
    EXPECT_GE(lowest, -4);
}

TEST_F(FieldMotionTest, AfterASearchTheTickWalksAndDrawsInAscendingY)
{
    open();
    // every point sits in the left margin and takes exactly one draw, for dx
    const int ys[] = {300, 60, 180, 240, 120, 330, 90, 270};
    // Speed 0 keeps y fixed during the tick, and the heights are all different, so y can identify
    // a point afterwards.
    for (const int y : ys)
        addPoint(5, y, 0, 0);
    std::vector<int> order;
    // Recorded before the tick, because the tick walks the list in the order left by the last
    // search.
    field.list()->forEach([&order](const MovingPoint& point) { order.push_back(point.y); });
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

    constexpr std::uint32_t tickSeed = 77;
    source.seed(tickSeed);
    expected.seed(tickSeed);
    std::vector<int> wantDx;
    // The first value drawn belongs to the first point in the list, so the wanted speeds follow
    // `order`.
    for (std::size_t point = 0; point < order.size(); ++point)
        wantDx.push_back(expected.next() % 4);
    field.motionStep();
    std::vector<int> gotDx;
    // Looks each point up by its y instead of trusting its position, so the check does not depend
    // on the list order after the tick.
    for (const int y : order)
        field.list()->forEach([&](const MovingPoint& point) {
            if (point.y == y)
                gotDx.push_back(point.dx);
        });
    EXPECT_EQ(gotDx, wantDx);
    EXPECT_EQ(source.next(), expected.next());
}

TEST_F(FieldMotionTest, PictureAfterEveryTickIsExactlyTheMarksAndThePair)
{
    struct AreaCase {
        const char* name;
        int width, height;
    };
    for (const AreaCase& area : {AreaCase{"window size", kWidth, kHeight}, AreaCase{"narrow", 30, 44}}) {
        SCOPED_TRACE(area.name);
        open(area.width, area.height);
        source.seed(2024);
        field.addRandomPoints();
        field.addRandomPoints();
        for (int tick = 0; tick < 150; ++tick) {
            field.motionStep();
            // Adds a point between two ticks, so the comparison below also covers a click in the
            // middle of the motion.
            if (tick == 50)
                field.addPointAt(area.width / 2, area.height / 2);
            // The field's own surface carries the result of many erasures and redraws, while the
            // reference is drawn once from nothing. A leftover pixel or a mark damaged by erasing
            // a neighbour would make them differ.
            ASSERT_EQ(surface->snapshot(), freshPicture(field, area.width, area.height)) << "tick " << tick;
        }
        field.releaseField();
    }
}

TEST_F(FieldMotionTest, FewerThanThreePointsMoveWithoutAPair)
{
    open();
    addPoint(100, 100, 2, 0);
    addPoint(300, 200, 0, 2);
    field.motionStep();
    const QImage image = surface->snapshot();
    EXPECT_EQ(image, freshPicture(field, kWidth, kHeight));
    // The first point moved from x = 100 to 102, and its mark reaches 3 pixels left and up, so
    // (99, 97) is its top-left corner.
    EXPECT_EQ(image.pixel(102 - 3, 100 - 3), clRed);
    EXPECT_EQ(image.pixel(300 - 3, 202 - 3), clRed);
    EXPECT_EQ(image.pixel(99 - 3, 100), clBlack);
}

TEST_F(FieldMotionTest, TicksAfterAClearDrawNothingAndALaterPointMovesAtTheNextTick)
{
    open();
    field.addRandomPoints();
    field.motionStep();
    field.clearPoints();
    // Reading the flag also resets it, so what is tested below is drawing done by the two ticks
    // alone.
    surface->takeChanged();
    field.motionStep();
    field.motionStep();
    EXPECT_FALSE(surface->takeChanged());

    addPoint(200, 200, 3, -1);
    field.motionStep();
    // Far from the margins no bounce applies: 200 + 3 = 203, 200 - 1 = 199, and the speed is
    // unchanged.
    EXPECT_EQ(field.list()->sentinel->next->point, (MovingPoint{203, 199, 3, -1}));
    EXPECT_EQ(surface->snapshot(), freshPicture(field, kWidth, kHeight));
}
