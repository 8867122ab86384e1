// SPDX-License-Identifier: MIT
#include "engine/ExhaustiveSearch.h"
#include "support/PointListHelpers.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks the exhaustive search step by step against traces worked out beforehand, then its
// handling of richer point records and of step totals that need 64 bits. Each point of the list in
// turn walks once around the ring and meets the other points and the sentinel, so n points take n²
// steps, of which n end at the sentinel without a candidate. The search only reads the links; the
// tests take the nodes before a run and expect the same nodes in the same order afterwards. The
// observer receives a candidate before the step that contains it.
struct WorkedExample {
    std::string name;
    std::vector<Point> pushed;
    double minDistance;
    Point closestA;
    Point closestB;
    std::vector<std::string> trace;
};

// closestA and closestB start as these, so that a run which finds no pair shows it left them alone
const Point earlierA{1, 2};
const Point earlierB{3, 4};

// each trace line pairs a probe with what it found
// clang-format off
const std::vector<WorkedExample> workedExamples{
    {"NoPoints", {}, 32766.0, earlierA, earlierB, {}},
    {"OnePointVisitsOnlyTheSentinel", {{4, 4}}, 32766.0, earlierA, earlierB, {"step 1/1"}},
    {"TwoPoints",
     {{1, 1}, {4, 5}},
     5.0,
     {4, 5},
     {1, 1},
     {"candidate (4,5) (1,1) min 5.0000", "step 1/4",
      "step 2/4",
      "step 3/4",
      "candidate (1,1) (4,5) min 5.0000", "step 4/4"}},
    {"Triangle",
     {{10, 10}, {50, 20}, {12, 40}},
     std::sqrt(904.0),
     {12, 40},
     {10, 10},
     {"candidate (12,40) (50,20) min 42.9418", "step 1/9",
      "candidate (12,40) (10,10) min 30.0666", "step 2/9",
      "step 3/9",
      "candidate (50,20) (10,10) min 30.0666", "step 4/9",
      "step 5/9",
      "candidate (50,20) (12,40) min 30.0666", "step 6/9",
      "step 7/9",
      "candidate (10,10) (12,40) min 30.0666", "step 8/9",
      "candidate (10,10) (50,20) min 30.0666", "step 9/9"}},
    {"RowWithEqualY",
     {{0, 0}, {10, 0}, {20, 0}, {30, 0}},
     10.0,
     {30, 0},
     {20, 0},
     {"candidate (30,0) (20,0) min 10.0000", "step 1/16",
      "candidate (30,0) (10,0) min 10.0000", "step 2/16",
      "candidate (30,0) (0,0) min 10.0000", "step 3/16",
      "step 4/16",
      "candidate (20,0) (10,0) min 10.0000", "step 5/16",
      "candidate (20,0) (0,0) min 10.0000", "step 6/16",
      "step 7/16",
      "candidate (20,0) (30,0) min 10.0000", "step 8/16",
      "candidate (10,0) (0,0) min 10.0000", "step 9/16",
      "step 10/16",
      "candidate (10,0) (30,0) min 10.0000", "step 11/16",
      "candidate (10,0) (20,0) min 10.0000", "step 12/16",
      "step 13/16",
      "candidate (0,0) (30,0) min 10.0000", "step 14/16",
      "candidate (0,0) (20,0) min 10.0000", "step 15/16",
      "candidate (0,0) (10,0) min 10.0000", "step 16/16"}},
    {"DuplicatePoint",
     {{5, 5}, {5, 5}, {40, 7}},
     0.0,
     {5, 5},
     {5, 5},
     {"candidate (40,7) (5,5) min 35.0571", "step 1/9",
      "candidate (40,7) (5,5) min 35.0571", "step 2/9",
      "step 3/9",
      "candidate (5,5) (5,5) min 0.0000", "step 4/9",
      "step 5/9",
      "candidate (5,5) (40,7) min 0.0000", "step 6/9",
      "step 7/9",
      "candidate (5,5) (40,7) min 0.0000", "step 8/9",
      "candidate (5,5) (5,5) min 0.0000", "step 9/9"}},
};
// clang-format on

void PrintTo(const WorkedExample& example, std::ostream* out)
{
    *out << example.name;
}

class ExhaustiveWorkedExample : public testing::TestWithParam<WorkedExample> {};

// For Triangle the nine steps hold six candidates, each pair once in either direction, and steps
// 3, 5 and 7 are the visits to the sentinel. Repeated distances do not move the stored pair, so
// the first closest pair in list order remains.
TEST_P(ExhaustiveWorkedExample, VisitsEveryOrderedPairInListOrderAndKeepsTheList)
{
    const WorkedExample& example = GetParam();
    PointList<Point> list;
    pushAll(list, example.pushed);
    const auto nodesBefore = walkNodes(list);
    // Starts from a minimum of 0.0, which no distance can undercut. Without a reset at the start
    // of the run the search would find nothing, and NoPoints would not end at 32766.
    SearchState<Point> state{1, 0.0, earlierA, earlierB};
    RecordingObserver<Point> observer(state);

    ExhaustiveSearch<Point>::run(list, state, &observer);

    EXPECT_EQ(observer.events, example.trace);
    EXPECT_EQ(state.minDistance, example.minDistance);
    EXPECT_EQ(state.closestA, example.closestA);
    EXPECT_EQ(state.closestB, example.closestB);
    // The pass number belongs to the divide-and-conquer search and has to stay as it was set
    // above.
    EXPECT_EQ(state.pass, 1);
    EXPECT_EQ(list.count, static_cast<std::int32_t>(example.pushed.size()));
    // Compares addresses in order, so even a swap of two nodes with equal coordinates would be
    // noticed.
    EXPECT_EQ(walkNodes(list), nodesBefore);
}

// These names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Engine, ExhaustiveWorkedExample, testing::ValuesIn(workedExamples),
                         [](const testing::TestParamInfo<WorkedExample>& example) { return example.param.name; });

// (12,40) was pushed last and so comes first in the list, which makes it closestA. Comparing whole
// records shows that dx and dy were copied with the coordinates.
TEST(ExhaustiveSearch, MovingPointSpeedsGoAlongIntoThePair)
{
    PointList<MovingPoint> list;
    pushAll(list, std::vector<MovingPoint>{{10, 10, 1, -1}, {50, 20, 2, 2}, {12, 40, -3, 4}});
    SearchState<MovingPoint> state;

    ExhaustiveSearch<MovingPoint>::run(list, state);

    EXPECT_EQ(state.closestA, (MovingPoint{12, 40, -3, 4}));
    EXPECT_EQ(state.closestB, (MovingPoint{10, 10, 1, -1}));
}

// Notes the first step and then ends the run by throwing: the whole run would take billions of steps.
class FirstStepObserver : public SearchObserver<Point> {
public:
    // A type of its own, so that the test can tell this deliberate end from any other exception.
    struct Enough {};

    // Stores both numbers before throwing, since nothing after the throw is executed and the test
    // reads them once the exception has been caught.
    void onStepDone(std::int64_t k, std::int64_t total) override
    {
        firstK = k;
        firstTotal = total;
        throw Enough{};
    }

    // Zero is not a valid step number, as steps count from 1, so a hook that was never called can
    // be recognised.
    std::int64_t firstK = 0;
    std::int64_t firstTotal = 0;
};

// The total is passed to the hook from the first step on, so one step is enough to check it.
TEST(ExhaustiveSearch, TotalStepsBeyond32BitsForLargeLists)
{
    // 46,341² = 2,147,488,281 is the first square above the 32-bit signed maximum
    constexpr std::int32_t pointCount = 46341;
    PointList<Point> list;
    // Lays the points out in rows of 500, so no two coincide; the last index, 46340, becomes
    // (340,92).
    for (std::int32_t index = 0; index < pointCount; ++index)
        list.pushFront({index % 500, index / 500});
    const auto nodesBefore = walkNodes(list);
    SearchState<Point> state;
    FirstStepObserver observer;

    // the search never relinks, so a run ended by a throwing hook leaves the list as it was
    EXPECT_THROW(ExhaustiveSearch<Point>::run(list, state, &observer), FirstStepObserver::Enough);

    EXPECT_EQ(observer.firstK, 1);
    // Squaring the count in 32 bits would wrap to -2147479015, so this value appears only if the
    // search widens the count before it multiplies.
    EXPECT_EQ(observer.firstTotal, std::int64_t{2'147'488'281});
    EXPECT_EQ(list.count, pointCount);
    EXPECT_EQ(walkNodes(list), nodesBefore);
}

} // namespace
