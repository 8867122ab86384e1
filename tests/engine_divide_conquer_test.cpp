// SPDX-License-Identifier: MIT
#include "engine/DivideConquerSearch.h"
#include "engine/ExhaustiveSearch.h"
#include "engine/RadixSortByX.h"
#include "engine/TestPair.h"
#include "support/PointListHelpers.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the divide-and-conquer search, its pair test and its x sort over small inputs and
// compares the answer, the links and the recorded trace with values worked out beforehand. Points
// go in through pushAll, which leaves the last one pushed at the front. A run then relinks the
// same nodes and writes its answer into a SearchState, which the attached observer also holds.
// Tables of cases feed the parameterised tests. The last tests vary the number of strip slots and
// hold the outcome against exhaustive and brute-force minima.
struct WorkedExample {
    std::string name;
    std::vector<Point> pushed;
    double minDistance;
    Point closestA;
    Point closestB;
    std::vector<int> orderAfter; // the list afterwards, as indices into `pushed`
    std::vector<std::string> trace;
};

// each trace line pairs a probe with what it found
// clang-format off
const std::vector<WorkedExample> workedExamples{
    {"Triangle",
     {{10, 10}, {50, 20}, {12, 40}},
     std::sqrt(904.0),
     {12, 40},
     {10, 10},
     {0, 1, 2},
     {"merge (12,40) (50,20)", "pass 1",
      "probe x7", "candidate (12,40) (50,20) min 42.9418",
      "probe x8", "candidate (50,20) (10,10) min 41.2311",
      "probe x3", "candidate (12,40) (10,10) min 30.0666",
      "probe x1", "candidate (12,40) (50,20) min 30.0666",
      "probe x1", "pass 2"}},
    {"RowWithEqualY",
     {{0, 0}, {10, 0}, {20, 0}, {30, 0}},
     10.0,
     {20, 0},
     {30, 0},
     {3, 2, 1, 0},
     {"merge (20,0) (10,0)", "pass 1",
      "probe x7", "candidate (20,0) (30,0) min 10.0000",
      "probe x5", "merge (10,0) (20,0)",
      "probe x4", "pass 2"}},
    {"ColumnWithEqualX",
     {{0, 0}, {0, 10}, {0, 20}, {0, 30}},
     10.0,
     {0, 30},
     {0, 20},
     {0, 1, 2, 3},
     {"merge (0,20) (0,10)", "pass 1",
      "probe x7", "candidate (0,30) (0,20) min 10.0000",
      "probe x8", "candidate (0,10) (0,0) min 10.0000",
      "probe x1", "merge (0,10) (0,20)",
      "probe x7", "candidate (0,10) (0,0) min 10.0000",
      "probe x3", "candidate (0,20) (0,0) min 10.0000",
      "probe x1", "candidate (0,20) (0,10) min 10.0000",
      "probe x2", "candidate (0,30) (0,0) min 10.0000",
      "probe x1", "candidate (0,30) (0,10) min 10.0000",
      "probe x1", "candidate (0,30) (0,20) min 10.0000",
      "probe x1", "pass 2"}},
    {"Square",
     {{5, 5}, {15, 5}, {5, 15}, {15, 15}},
     10.0,
     {15, 15},
     {15, 5},
     {1, 0, 3, 2},
     {"merge (5,15) (15,5)", "merge (15,15) (15,5)", "pass 1",
      "probe x7", "candidate (15,15) (15,5) min 10.0000",
      "probe x8", "candidate (5,15) (5,5) min 10.0000",
      "probe x1", "merge (5,5) (15,15)", "merge (5,15) (15,15)",
      "probe x7", "candidate (15,15) (15,5) min 10.0000",
      "probe x1", "pass 2"}},
    {"DuplicatePoint",
     {{5, 5}, {5, 5}, {40, 7}},
     0.0,
     {5, 5},
     {5, 5},
     {1, 0, 2},
     {"merge (40,7) (5,5)", "pass 1",
      "probe x7", "candidate (40,7) (5,5) min 35.0571",
      "probe x1", "merge (5,5) (40,7)",
      "probe x7", "candidate (5,5) (5,5) min 0.0000",
      "probe x1", "pass 2"}},
};
// clang-format on

void PrintTo(const WorkedExample& example, std::ostream* out)
{
    *out << example.name;
}

class DivideConquerWorkedExample : public testing::TestWithParam<WorkedExample> {};

// the nodes in the order their points were pushed
std::vector<const PointNode<Point>*> nodesInPushOrder(const PointList<Point>& list)
{
    // Pushing puts each node in front, so the walk read backwards is the push order. This holds
    // only until a search relinks the list.
    auto nodes = walkNodes(list);
    return {nodes.rbegin(), nodes.rend()};
}

// Compares node addresses, not just coordinates, so a search that copied points between nodes
// instead of relinking them would fail even with the right y order.
TEST_P(DivideConquerWorkedExample, ReportsPairTraceAndAscendingYOrder)
{
    const WorkedExample& example = GetParam();
    PointList<Point> list;
    pushAll(list, example.pushed);
    // Has to be taken before the run, because afterwards the links no longer tell which node was
    // pushed when.
    const auto pushedNodes = nodesInPushOrder(list);
    SearchState<Point> state;
    // The observer is built on `state`, so each candidate line shows the minimum after that pair
    // was judged: the first one in Triangle already reads 42.9418, its own distance, √(38² + 20²).
    RecordingObserver<Point> observer(state);

    DivideConquerSearch<Point>::run(list, state, &observer);

    EXPECT_EQ(observer.events, example.trace);
    // An exact comparison of doubles: √904 in the table has to be the very value that the search
    // stores.
    EXPECT_EQ(state.minDistance, example.minDistance);
    EXPECT_EQ(state.closestA, example.closestA);
    EXPECT_EQ(state.closestB, example.closestB);
    EXPECT_EQ(state.pass, 2);
    EXPECT_EQ(list.count, static_cast<std::int32_t>(example.pushed.size()));
    std::vector<const PointNode<Point>*> expectedNodes;
    // Turns the indices into nodes. In Square, {1, 0, 3, 2} stands for (15,5), (5,5), (15,15),
    // (5,15): y ascends, and the order within an equal y is pinned too.
    for (int index : example.orderAfter)
        expectedNodes.push_back(pushedNodes[static_cast<std::size_t>(index)]);
    EXPECT_EQ(walkNodes(list), expectedNodes);
    // The last node has to lead back to the sentinel, or the next walk would not end there. Taking
    // back() is allowed because no worked example is empty.
    EXPECT_EQ(walkNodes(list).back()->next, list.sentinel);
    EXPECT_EQ(list.sortHead->next, list.sentinel->next);
}

// The second run gets the list in the order the first one left, not in push order. Points with
// equal y may therefore come out differently, so the test asks only for ascending y and the same
// points, not for `orderAfter`.
TEST_P(DivideConquerWorkedExample, SecondRunStartsFromAscendingYAndKeepsIt)
{
    const WorkedExample& example = GetParam();
    PointList<Point> list;
    pushAll(list, example.pushed);
    SearchState<Point> state;
    DivideConquerSearch<Point>::run(list, state);
    const auto firstOrder = walk(list);

    DivideConquerSearch<Point>::run(list, state);

    EXPECT_EQ(state.minDistance, example.minDistance);
    const auto secondOrder = walk(list);
    // The comparison is strict, so neighbours with equal y count as sorted; RowWithEqualY, where
    // each y is 0, passes in any order.
    EXPECT_TRUE(std::is_sorted(secondOrder.begin(), secondOrder.end(),
                               [](const Point& a, const Point& b) { return a.y < b.y; }));
    EXPECT_EQ(list.count, static_cast<std::int32_t>(example.pushed.size()));
    // The form with both end iterators also fails when the two walks differ in length, so a lost
    // or doubled node shows up here.
    EXPECT_TRUE(std::is_permutation(firstOrder.begin(), firstOrder.end(), secondOrder.begin(), secondOrder.end()));
}

// The case name becomes part of the test name, so GoogleTest needs it to be unique within the
// table and made of letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Engine, DivideConquerWorkedExample, testing::ValuesIn(workedExamples),
                         [](const testing::TestParamInfo<WorkedExample>& example) { return example.param.name; });

// Below three points the search resets the minimum and returns. Even the two points (1,1) and
// (4,5), which lie 5 apart, are not reported as a pair.
TEST(DivideConquerSearch, FewerThanThreePointsChangeNothingButTheMinimum)
{
    const std::vector<std::vector<Point>> smallLists{{}, {{4, 4}}, {{1, 1}, {4, 5}}};
    for (const auto& points : smallLists) {
        SCOPED_TRACE(testing::Message() << points.size() << " points");
        PointList<Point> list;
        pushAll(list, points);
        const auto nodesBefore = walkNodes(list);
        // A null link works as a marker here: if a short run wrote to the sort head, the check
        // after the run would no longer find null.
        list.sortHead->next = nullptr; // must stay untouched as well
        // The values are pass, minimum, closestA and closestB. The minimum starts at 5.0 so that
        // the reset to 32766 can be seen; the other three have to survive the run.
        SearchState<Point> state{1, 5.0, {1, 2}, {3, 4}};
        RecordingObserver<Point> observer(state);

        DivideConquerSearch<Point>::run(list, state, &observer);

        EXPECT_TRUE(observer.events.empty());
        EXPECT_EQ(state.minDistance, 32766.0);
        EXPECT_EQ(state.pass, 1);
        EXPECT_EQ(state.closestA, (Point{1, 2}));
        EXPECT_EQ(state.closestB, (Point{3, 4}));
        EXPECT_EQ(walkNodes(list), nodesBefore);
        EXPECT_EQ(list.sortHead->next, nullptr);
        // Puts back the link that a new list starts with before the list is destroyed at the end
        // of the loop body.
        list.sortHead->next = list.sentinel;
    }
}

// Uses the coordinates of the Triangle example with speeds added, so the search has to behave the
// same and carry dx and dy along with each point.
TEST(DivideConquerSearch, MovingPointSpeedsGoAlongIntoThePair)
{
    PointList<MovingPoint> list;
    pushAll(list, std::vector<MovingPoint>{{10, 10, 1, -1}, {50, 20, 2, 2}, {12, 40, -3, 4}});
    SearchState<MovingPoint> state;
    RecordingObserver<MovingPoint> observer(state);

    DivideConquerSearch<MovingPoint>::run(list, state, &observer);

    EXPECT_EQ(state.closestA, (MovingPoint{12, 40, -3, 4}));
    EXPECT_EQ(state.closestB, (MovingPoint{10, 10, 1, -1}));
    // Relies on Triangle being the first entry of `workedExamples`; putting another example before
    // it breaks this check.
    EXPECT_EQ(observer.events, workedExamples.front().trace);
    EXPECT_EQ(walk(list), (std::vector<MovingPoint>{{10, 10, 1, -1}, {50, 20, 2, 2}, {12, 40, -3, 4}}));
}

// One call of testPair: the two points, the minimum it starts from and what has to come of it.
// `tested` says whether the observer hears of the pair at all, and `improves` whether the pair
// replaces the stored one.
struct PairCase {
    std::string name;
    Point p;
    Point q;
    double minimumBefore;
    bool tested;
    // Compared only when `improves` is true. In the other rows it just informs the reader, as with
    // 65536, which does not beat 32766.
    double distance;
    bool improves;
};

// clang-format off
const std::vector<PairCase> pairCases{
    {"PlainPair", {0, 0}, {3, 4}, 32766.0, true, 5.0, true},
    {"EqualDistanceKeepsStoredPair", {0, 0}, {3, 4}, 5.0, true, 5.0, false},
    {"SentinelYFirst", {1, SENTINEL_COORD}, {3, 4}, 32766.0, false, 0.0, false},
    {"SentinelYSecond", {1, 2}, {3, SENTINEL_COORD}, 32766.0, false, 0.0, false},
    // 60000² + 80000² leaves the 32-bit range; the distance is exactly 100000
    {"SquareBeyond32Bits", {-30000, -20000}, {30000, 60000}, 1e9, true, 100000.0, true},
    // 65536² wraps to 0 in 32 bits, which would pass for a new minimum
    {"SquareWrappingTo0In32Bits", {0, 0}, {65536, 0}, 32766.0, true, 65536.0, false},
    {"CoordinatesAtTheLimits",
     {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
     {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
     1e12, true, std::hypot(4294967295.0, 4294967295.0), true},
};
// clang-format on

void PrintTo(const PairCase& pairCase, std::ostream* out)
{
    *out << pairCase.name;
}

class TestPairCase : public testing::TestWithParam<PairCase> {};

// A pair with a sentinel y has to be dropped without an event. Any other pair is reported once,
// whether it improves the minimum or not; an equal distance, 5.0 against 5.0, leaves the stored
// pair in place.
TEST_P(TestPairCase, UpdatesOnlyOnStrictlySmallerDistance)
{
    const PairCase& pairCase = GetParam();
    // No case uses the points (7,7) and (8,8), so finding them afterwards proves that the pair was
    // left alone.
    SearchState<Point> state{2, pairCase.minimumBefore, {7, 7}, {8, 8}};
    RecordingObserver<Point> observer(state);

    testPair(pairCase.p, pairCase.q, state, &observer);

    EXPECT_EQ(observer.events.size(), pairCase.tested ? 1u : 0u);
    if (pairCase.improves) {
        // Allows a few units in the last place, since the table's std::hypot and the search may
        // round differently for large coordinates. The unchanged minimum in the other branch is
        // compared exactly.
        EXPECT_DOUBLE_EQ(state.minDistance, pairCase.distance);
        EXPECT_EQ(state.closestA, pairCase.p);
        EXPECT_EQ(state.closestB, pairCase.q);
    } else {
        EXPECT_EQ(state.minDistance, pairCase.minimumBefore);
        EXPECT_EQ(state.closestA, (Point{7, 7}));
        EXPECT_EQ(state.closestB, (Point{8, 8}));
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, TestPairCase, testing::ValuesIn(pairCases),
                         [](const testing::TestParamInfo<PairCase>& pairCase) { return pairCase.param.name; });

// The expected order comes from a stable standard sort of the reversed list. Points with equal x
// must then appear in push order, which shows as ascending y because y is the push number.
TEST(RadixSortByX, SortsAnySpanOfXWithTiesInReverseListOrder)
{
    // spans of one, two, three and four bytes, and the whole 32-bit range
    // clang-format off
    const std::vector<std::pair<std::int32_t, std::int32_t>> spans{
        {0, 0}, {-4, 200}, {-4, 522}, {-70000, 70000}, {-(1 << 23), 1 << 24},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}};
    // clang-format on
    std::mt19937 engine(77);
    for (const auto& [lowest, highest] : spans) {
        SCOPED_TRACE(testing::Message() << "x from " << lowest << " to " << highest);
        // Subtracting as unsigned keeps the widest span defined: from the smallest to the largest
        // 32-bit value it gives 4294967295, where a signed subtraction would overflow. The span
        // from -4 to 522 gives 526, which needs two bytes.
        const std::uint32_t width = static_cast<std::uint32_t>(highest) - static_cast<std::uint32_t>(lowest);
        // a few distinct x values, so that most of them repeat; y numbers the points to show ties
        std::vector<std::int32_t> values{lowest, highest};
        // Adds six values to the two ends, so 300 points share at most eight x values. A width of
        // 0 is caught first, as the remainder by zero is undefined.
        for (int index = 0; index < 6; ++index)
            values.push_back(
                static_cast<std::int32_t>(static_cast<std::uint32_t>(lowest) + (width == 0 ? 0 : engine() % width)));
        PointList<Point> list;
        for (std::int32_t number = 0; number < 300; ++number)
            list.pushFront({values[engine() % values.size()], number});
        // Taken before the sort, which changes the links that walk follows.
        std::vector<Point> expected = walk(list);
        std::reverse(expected.begin(), expected.end());
        std::stable_sort(expected.begin(), expected.end(), [](const Point& a, const Point& b) { return a.x < b.x; });

        // The sort works on the chain from the first node up to the given end node and returns the
        // new first node. The caller has to hang that node behind the sentinel, or the list would
        // still start at the old one.
        list.sentinel->next = radixSortByX(list.sentinel->next, list.sentinel);

        EXPECT_EQ(walk(list), expected);
        EXPECT_EQ(walkNodes(list).back()->next, list.sentinel);
    }
}

// How many strip slots the scan needs. The teacher's guide proves that three always suffice and
// shows four points on which two miss the closest pair; the program keeps four.

template <std::size_t slotCount>
SearchState<Point> searchWithSlots(const std::vector<Point>& pushed)
{
    // Each call builds its own list, so the order left by a search with one slot count cannot
    // influence the search with another.
    PointList<Point> list;
    pushAll(list, pushed);
    SearchState<Point> state;
    DivideConquerWithSlots<Point, slotCount>::run(list, state);
    return state;
}

// The left half holds (30,165) and (110,100), 103.08 apart, and the right half (130,190) and
// (215,130), 104.04 apart. The closest pair lies across the halves, so only the strip scan can
// find it.
TEST(StripSlots, TwoSlotsMissTheGuidesPairThatThreeAndFourFind)
{
    // clicked in this order; the last strip scans (110,100), (215,130), (30,165), (130,190), so
    // with two slots (110,100) has left them when (130,190) comes
    const std::vector<Point> clicked{{110, 100}, {130, 190}, {30, 165}, {215, 130}};
    const double closest = std::sqrt(8500.0); // (110,100)-(130,190), 92.20
    const double missed = std::sqrt(10625.0); // (110,100)-(30,165), 103.08
    PointList<Point> list;
    pushAll(list, clicked);
    SearchState<Point> exhaustive;
    ExhaustiveSearch<Point>::run(list, exhaustive);
    // An ASSERT, because the checks below mean nothing if these points do not have the closest
    // distance they were chosen for.
    ASSERT_DOUBLE_EQ(exhaustive.minDistance, closest);

    const SearchState<Point> two = searchWithSlots<2>(clicked);
    EXPECT_DOUBLE_EQ(two.minDistance, missed);
    // (130,190) and (30,165) are just as far apart, since 100² + 25² is also 10625, but an equal
    // distance does not replace the stored pair.
    EXPECT_EQ(two.closestA, (Point{30, 165}));
    EXPECT_EQ(two.closestB, (Point{110, 100}));
    for (const SearchState<Point>& state : {searchWithSlots<3>(clicked), searchWithSlots<4>(clicked)}) {
        EXPECT_DOUBLE_EQ(state.minDistance, closest);
        EXPECT_EQ(state.closestA, (Point{130, 190}));
        EXPECT_EQ(state.closestB, (Point{110, 100}));
    }
}

// The minimum over all unordered pairs, as the yardstick for the slot counts. Callers compare it
// with != and no tolerance, so it has to come out as the same double that the search computes. The
// coordinates are subtracted as 32-bit integers, which suits the small grids used here.
double closestDistance(const std::vector<Point>& points)
{
    // Also the result when there are fewer than two points, as the loops then find no pair.
    double best = SENTINEL_COORD;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            best = std::min(best, std::hypot(static_cast<double>(points[i].x - points[j].x),
                                             static_cast<double>(points[i].y - points[j].y)));
    return best;
}

// Every list of four points on a 5 x 5 grid, in every order and with repeats, and random lists
// of 5 to 9 points crowded on small grids, where ties in x and y and equal distances abound. Two
// slots must be seen to miss on some of them, or the search could not tell a miss at all.
TEST(StripSlots, BruteForceFindsNoListWhereThreeSlotsMiss)
{
    std::int64_t lists = 0;
    std::int64_t twoSlotMisses = 0;
    std::vector<std::vector<Point>> threeSlotMisses;
    const auto check = [&](const std::vector<Point>& points) {
        ++lists;
        const double closest = closestDistance(points);
        twoSlotMisses += searchWithSlots<2>(points).minDistance != closest;
        // Keeps at most five lists so that a failure stays readable; the search with three slots
        // still runs on each list.
        if (searchWithSlots<3>(points).minDistance != closest && threeSlotMisses.size() < 5)
            threeSlotMisses.push_back(points);
    };
    constexpr std::int32_t grid = 5;
    std::vector<Point> points(4);
    // Each code from 0 to 5⁸ - 1 = 390624 stands for one list, read as eight digits in base 5, two
    // for each point. Code 33 gives (3,1), then (1,0), then (0,0) twice.
    for (std::int32_t code = 0; code < grid * grid * grid * grid * grid * grid * grid * grid; ++code) {
        std::int32_t rest = code;
        for (Point& point : points) {
            point = {rest % grid, rest / grid % grid};
            rest /= grid * grid;
        }
        check(points);
    }
    std::mt19937 engine(2126);
    for (const std::uint32_t side : {6U, 12U, 40U}) {
        for (int index = 0; index < 40'000; ++index) {
            // Gives 5 to 9 points. The vector is reused, and the loop below overwrites whatever
            // the previous list left in it.
            points.resize(5 + engine() % 5);
            // Values in braces are evaluated from left to right, so x is drawn before y with any
            // compiler and the fixed seed gives the same lists.
            for (Point& point : points)
                point = {static_cast<std::int32_t>(engine() % side), static_cast<std::int32_t>(engine() % side)};
            check(points);
        }
    }

    EXPECT_GT(twoSlotMisses, 0) << "of " << lists << " lists";
    // Reports each kept list as a failure of its own, with its points in push order so that it can
    // be replayed.
    for (const std::vector<Point>& miss : threeSlotMisses)
        ADD_FAILURE() << "three slots miss the closest pair of " << testing::PrintToString(miss);
}

} // namespace
