// SPDX-License-Identifier: MIT
#include "app/Layout.h"
#include "engine/DivideConquerSearch.h"
#include "engine/ExhaustiveSearch.h"
#include "support/AllocationProbe.h"
#include "support/PointListHelpers.h"
#include "support/RecordingObserver.h"
#include "support/ReferenceSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Compares both searches with simple independent calculations on many generated lists. A seeded
// Draw feeds makePoints, which builds lists of six shapes rich in ties, duplicates and points on a
// line. For each list the tests compute the smallest squared distance in whole numbers, run a
// search and check the answer, the links and the allocations. A further test compares the trace of
// the divide-and-conquer search with that of a plain reference search. Each test starts again from
// the seed of its shape, so the traced lists are the first ones of the longer tests.
constexpr int listsPerShape = 600;
constexpr int tracedListsPerShape = 50;
// Must not go below 3: with fewer points the divide-and-conquer search reports no pair, and the
// comparison with brute force would fail.
constexpr std::uint32_t smallestList = 3;
constexpr std::uint32_t largestList = 200;
// Taken from the program's layout, so a change of the area also changes the generated lists.
constexpr std::int32_t areaWidth = closestPairAreaWidth;
constexpr std::int32_t areaHeight = closestPairAreaHeight;
// How far Scattered points may lie outside the area on each side: x runs from -4 to areaWidth + 3.
constexpr std::int32_t overshoot = 4;

enum class Shape { Scattered, Crowded, SharedX, SharedY, Clusters, Collinear };

struct ShapeCase {
    std::string name;
    Shape shape;
    std::uint32_t seed;
};

void PrintTo(const ShapeCase& shapeCase, std::ostream* out)
{
    *out << shapeCase.name;
}

// Deterministic values from a fixed-seed engine; the reduction by remainder is the same everywhere.
class Draw {
public:
    // The standard fixes the output of std::mt19937 for a given seed, so a failing list number can
    // be reproduced on another platform.
    explicit Draw(std::uint32_t seed) : engine(seed) {}

    // a value from first to last, both included
    std::int32_t between(std::int32_t first, std::int32_t last)
    {
        // `last` must not be less than `first`. For -3 to 3 the remainder by 7 gives 0 to 6, which
        // is then shifted down by 3.
        return first + static_cast<std::int32_t>(engine() % static_cast<std::uint32_t>(last - first + 1));
    }

private:
    std::mt19937 engine;
};

// The result depends on the number and order of the draws. One more or one fewer, even of a value
// that the shape does not use, changes the rest of this list and the lists that follow from the
// same Draw.
std::vector<Point> makePoints(Draw& draw, Shape shape)
{
    const auto count = static_cast<std::size_t>(draw.between(smallestList, largestList));
    const std::int32_t right = areaWidth - 1 + overshoot;
    const std::int32_t bottom = areaHeight - 1 + overshoot;
    std::vector<Point> points;
    // One to four centres. They are drawn for each shape, though only Clusters and Collinear read
    // them.
    std::vector<Point> centres(static_cast<std::size_t>(draw.between(1, 4)));
    for (Point& centre : centres)
        centre = {draw.between(0, areaWidth - 1), draw.between(0, areaHeight - 1)};
    // Both parts can be 0, and then a Collinear list consists of a single point repeated.
    const Point step{draw.between(-3, 3), draw.between(-3, 3)};
    const std::int32_t sharedSpacing = draw.between(1, 40);
    // Runs until the list is full, so each shape has to add a point per round; a new shape without
    // a case here would loop for ever.
    while (points.size() < count) {
        switch (shape) {
        case Shape::Scattered:
            points.push_back({draw.between(-overshoot, right), draw.between(-overshoot, bottom)});
            break;
        case Shape::Crowded:
            // Only 64 different places, so a list of more than 64 points is certain to hold
            // duplicates.
            points.push_back({draw.between(0, 7), draw.between(0, 7)});
            break;
        case Shape::SharedX:
            // At most five different x values: a spacing of 12 gives 0, 12, 24, 36 and 48.
            points.push_back({sharedSpacing * draw.between(0, 4), draw.between(0, areaHeight - 1)});
            break;
        case Shape::SharedY:
            points.push_back({draw.between(0, areaWidth - 1), sharedSpacing * draw.between(0, 4)});
            break;
        case Shape::Clusters: {
            // The remainder keeps the index valid when there are fewer than four centres. With
            // three, a draw of 3 falls back to the first centre.
            const Point centre = centres[static_cast<std::size_t>(draw.between(0, 3)) % centres.size()];
            // Each centre has 25 places around it, so even four centres offer at most 100, and
            // longer lists repeat points.
            points.push_back({centre.x + draw.between(-2, 2), centre.y + draw.between(-2, 2)});
            break;
        }
        case Shape::Collinear: {
            // Counts steps along the line: 10 steps of (2,-1) lead to the centre moved by
            // (20,-10). With 61 possible values, long lists repeat points here too.
            const std::int32_t along = draw.between(0, 60);
            points.push_back({centres[0].x + along * step.x, centres[0].y + along * step.y});
            break;
        }
        }
    }
    return points;
}

std::int64_t squaredDistance(const Point& a, const Point& b)
{
    // Widened before the subtraction, so the difference cannot overflow 32 bits. Staying in whole
    // numbers makes equal distances compare equal without rounding.
    const std::int64_t deltaX = std::int64_t{a.x} - b.x;
    const std::int64_t deltaY = std::int64_t{a.y} - b.y;
    return deltaX * deltaX + deltaY * deltaY;
}

// the smallest squared distance over all unordered pairs
std::int64_t bruteForceMinimum(const std::vector<Point>& points)
{
    // Larger than any distance of these lists, and returned unchanged if there is no pair; the
    // lists here have at least three points.
    std::int64_t smallest = INT64_MAX;
    for (std::size_t first = 0; first < points.size(); ++first)
        for (std::size_t second = first + 1; second < points.size(); ++second)
            smallest = std::min(smallest, squaredDistance(points[first], points[second]));
    return smallest;
}

// the first ordered pair at the smallest distance when each point meets the others around the circle
std::pair<Point, Point> firstClosestAroundCircle(const std::vector<Point>& inListOrder, std::int64_t smallest)
{
    // Follows the visiting order of the exhaustive search. For three points the index pairs are
    // 0-1, 0-2, 1-2, 1-0, 2-0, 2-1.
    const std::size_t size = inListOrder.size();
    for (std::size_t outer = 0; outer < size; ++outer)
        for (std::size_t offset = 1; offset < size; ++offset) {
            // The remainder leads from the end of the list back to its start: with three points,
            // outer 2 and offset 1 give index 0.
            const Point& inner = inListOrder[(outer + offset) % size];
            if (squaredDistance(inListOrder[outer], inner) == smallest)
                return {inListOrder[outer], inner};
        }
    // Reached only if no pair has the distance `smallest`, so callers have to pass the minimum of
    // the same points.
    return {};
}

// Takes a copy because it removes the first match. A closest pair of equal points is then accepted
// only if the list really holds that point twice.
bool holdsBoth(std::vector<Point> records, const Point& a, const Point& b)
{
    auto found = std::find(records.begin(), records.end(), a);
    if (found == records.end())
        return false;
    records.erase(found);
    return std::find(records.begin(), records.end(), b) != records.end();
}

bool ascendingY(const std::vector<Point>& records)
{
    return std::is_sorted(records.begin(), records.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
}

// the list is linked, counted and holds exactly the given nodes
::testing::AssertionResult holdsNodes(const PointList<Point>& list, std::vector<const PointNode<Point>*> expected)
{
    auto nodes = walkNodes(list);
    if (static_cast<std::int32_t>(nodes.size()) != list.count)
        return ::testing::AssertionFailure() << "walk " << nodes.size() << " nodes, count " << list.count;
    // Sorting both sides by address makes the order irrelevant, while a node that is missing,
    // foreign or linked twice still gives a difference.
    std::sort(nodes.begin(), nodes.end());
    std::sort(expected.begin(), expected.end());
    if (nodes != expected)
        return ::testing::AssertionFailure() << "the nodes are not the ones the list held before";
    return ::testing::AssertionSuccess();
}

// Counts the hooks without allocating, so an observed run can be checked for allocations too.
class CountingObserver : public SearchObserver<Point> {
public:
    void onMergeStep(const Point&, const Point&) override { ++mergeSteps; }
    void onCandidate(const Point&, const Point&) override { ++candidates; }
    void onProbeDone() override { ++probes; }
    void onPassDone(std::int32_t) override { ++passes; }
    void onStepDone(std::int64_t k, std::int64_t total) override
    {
        // Keeps the last arguments as well, so that the final step number can be compared with the
        // announced total.
        ++steps;
        lastK = k;
        lastTotal = total;
    }

    std::int64_t mergeSteps = 0;
    std::int64_t candidates = 0;
    std::int64_t probes = 0;
    std::int64_t passes = 0;
    std::int64_t steps = 0;
    std::int64_t lastK = 0;
    std::int64_t lastTotal = 0;
};

template <typename Search>
std::int64_t allocationsDuring(PointList<Point>& list, SearchState<Point>& state, SearchObserver<Point>* observer)
{
    // Created after the list, state and observer exist, so only allocations made by the run itself
    // are counted.
    AllocationCounter counter;
    Search::run(list, state, observer);
    return counter.allocations();
}

class RandomLists : public testing::TestWithParam<ShapeCase> {};

// Runs the search on two equal lists, one without an observer and one with, then once more on the
// first list in the order it was left in.
TEST_P(RandomLists, DivideConquerAgreesWithBruteForce)
{
    Draw draw(GetParam().seed);
    // Stops after the first failing list, so that one fault does not fill the output with hundreds
    // of messages.
    for (int listIndex = 0; listIndex < listsPerShape && !HasFailure(); ++listIndex) {
        const std::vector<Point> points = makePoints(draw, GetParam().shape);
        const std::int64_t smallest = bruteForceMinimum(points);
        PointList<Point> list;
        PointList<Point> observedList;
        pushAll(list, points);
        pushAll(observedList, points);
        const auto nodesBefore = walkNodes(list);
        SearchState<Point> state;
        SearchState<Point> observedState;
        CountingObserver observer;

        EXPECT_EQ(allocationsDuring<DivideConquerSearch<Point>>(list, state, nullptr), 0) << "list " << listIndex;
        EXPECT_EQ(allocationsDuring<DivideConquerSearch<Point>>(observedList, observedState, &observer), 0)
            << "list " << listIndex;

        const auto after = walk(list);
        // Compared exactly: the squared distance is a whole number that a double holds without
        // loss, so the root has to match to the last bit.
        EXPECT_EQ(state.minDistance, std::sqrt(static_cast<double>(smallest))) << "list " << listIndex;
        // Checks the distance of the pair, not its points, since several pairs of a list may be
        // equally close.
        EXPECT_EQ(squaredDistance(state.closestA, state.closestB), smallest) << "list " << listIndex;
        EXPECT_GE(state.closestA.y, state.closestB.y) << "list " << listIndex << ": closestA is the later in y";
        EXPECT_TRUE(holdsBoth(after, state.closestA, state.closestB)) << "list " << listIndex;
        // The same nodes must be there in whatever order; the y order is checked separately below.
        EXPECT_TRUE(holdsNodes(list, nodesBefore)) << "list " << listIndex;
        EXPECT_TRUE(ascendingY(after)) << "list " << listIndex;
        EXPECT_EQ(list.sortHead->next, list.sentinel->next) << "list " << listIndex;

        // From here on the observed run has to equal the plain one, which shows that attaching an
        // observer does not influence the search.
        EXPECT_EQ(observedState.minDistance, state.minDistance) << "list " << listIndex;
        EXPECT_EQ(observedState.closestA, state.closestA) << "list " << listIndex;
        EXPECT_EQ(observedState.closestB, state.closestB) << "list " << listIndex;
        EXPECT_EQ(walk(observedList), after) << "list " << listIndex;
        EXPECT_EQ(observer.passes, 2) << "list " << listIndex;

        // Reuses `state` with the previous answer still in it and a list that is already in
        // ascending y order.
        EXPECT_EQ(allocationsDuring<DivideConquerSearch<Point>>(list, state, nullptr), 0) << "list " << listIndex;
        EXPECT_EQ(state.minDistance, std::sqrt(static_cast<double>(smallest))) << "second run, list " << listIndex;
        EXPECT_TRUE(holdsNodes(list, nodesBefore)) << "second run, list " << listIndex;
        EXPECT_TRUE(ascendingY(walk(list))) << "second run, list " << listIndex;
    }
}

// The visiting order of this search is fixed, so unlike the test above it can demand the exact
// pair, also where several pairs are equally close.
TEST_P(RandomLists, ExhaustiveAgreesWithBruteForce)
{
    Draw draw(GetParam().seed);
    for (int listIndex = 0; listIndex < listsPerShape && !HasFailure(); ++listIndex) {
        const std::vector<Point> points = makePoints(draw, GetParam().shape);
        const std::int64_t smallest = bruteForceMinimum(points);
        PointList<Point> list;
        pushAll(list, points);
        const auto nodesBefore = walkNodes(list);
        const auto [expectedA, expectedB] = firstClosestAroundCircle(walk(list), smallest);
        SearchState<Point> state;
        CountingObserver observer;

        EXPECT_EQ(allocationsDuring<ExhaustiveSearch<Point>>(list, state, &observer), 0) << "list " << listIndex;

        // Copied into 64 bits so that the products below are computed at that width.
        const std::int64_t count = list.count;
        EXPECT_EQ(state.minDistance, std::sqrt(static_cast<double>(smallest))) << "list " << listIndex;
        EXPECT_EQ(state.closestA, expectedA) << "list " << listIndex;
        EXPECT_EQ(state.closestB, expectedB) << "list " << listIndex;
        EXPECT_EQ(walkNodes(list), nodesBefore) << "list " << listIndex;
        // Each point meets each other point once, and the steps add one sentinel visit per point:
        // 200 points give 39800 candidates in 40000 steps.
        EXPECT_EQ(observer.candidates, count * (count - 1)) << "list " << listIndex;
        EXPECT_EQ(observer.steps, count * count) << "list " << listIndex;
        EXPECT_EQ(observer.lastK, count * count) << "list " << listIndex;
        EXPECT_EQ(observer.lastTotal, count * count) << "list " << listIndex;
    }
}

TEST_P(RandomLists, DivideConquerStepsMatchThePlainSearch)
{
    Draw draw(GetParam().seed);
    for (int listIndex = 0; listIndex < tracedListsPerShape && !HasFailure(); ++listIndex) {
        const std::vector<Point> points = makePoints(draw, GetParam().shape);
        PointList<Point> list;
        PointList<Point> referenceList;
        pushAll(list, points);
        pushAll(referenceList, points);
        SearchState<Point> state;
        SearchState<Point> referenceState;
        RecordingObserver<Point> observer(state);
        RecordingObserver<Point> referenceObserver(referenceState);

        // Both lists keep their order from the first round, so the second round compares the
        // searches on input already sorted by y.
        for (int run = 1; run <= 2; ++run) {
            DivideConquerSearch<Point>::run(list, state, &observer);
            ReferenceSearch::run(referenceList, referenceState, referenceObserver);
            // Demands the same events in the same order, which is stricter than the same answer:
            // another order of merges or candidates fails even if the closest pair agrees.
            EXPECT_EQ(observer.events, referenceObserver.events) << "list " << listIndex << ", run " << run;
            EXPECT_EQ(state.minDistance, referenceState.minDistance) << "list " << listIndex << ", run " << run;
            EXPECT_EQ(state.closestA, referenceState.closestA) << "list " << listIndex << ", run " << run;
            EXPECT_EQ(state.closestB, referenceState.closestB) << "list " << listIndex << ", run " << run;
            EXPECT_EQ(walk(list), walk(referenceList)) << "list " << listIndex << ", run " << run;
        }
    }
}

// The seed belongs to the shape and is used by all three tests above, so changing one gives each
// of them new lists for that shape.
INSTANTIATE_TEST_SUITE_P(Engine, RandomLists,
                         testing::Values(ShapeCase{"Scattered", Shape::Scattered, 1001},
                                         ShapeCase{"CrowdedWithDuplicates", Shape::Crowded, 1002},
                                         ShapeCase{"SharedX", Shape::SharedX, 1003},
                                         ShapeCase{"SharedY", Shape::SharedY, 1004},
                                         ShapeCase{"TightClusters", Shape::Clusters, 1005},
                                         ShapeCase{"Collinear", Shape::Collinear, 1006}),
                         [](const testing::TestParamInfo<ShapeCase>& shapeCase) { return shapeCase.param.name; });

} // namespace
