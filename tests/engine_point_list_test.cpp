// SPDX-License-Identifier: MIT
#include "engine/DivideConquerSearch.h"
#include "engine/PointList.h"
#include "support/AllocationProbe.h"
#include "support/PointListHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// Checks the linked list that the searches work on: a ring closed by a sentinel node, with a
// separate sort head. The tests push, visit, clear and search, and after each action compare the
// count with the links, because the two have to change together. Allocation probes show that
// clearing frees the point nodes but keeps the sentinel and the sort head, and that a failed push
// changes nothing. The three shared points have distinct y values, so their order after a search
// is fully determined.
const std::vector<Point> threePoints{{10, 10}, {50, 20}, {12, 40}};

TEST(PointList, NewListIsEmptyAndClosedBySentinel)
{
    PointList<Point> list;
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.sentinel->next, list.sentinel);
    EXPECT_EQ(list.sortHead->next, list.sentinel);
    // The sentinel carries the reserved coordinate in both x and y, which lets the pair test
    // recognise it by its y.
    EXPECT_EQ(list.sentinel->point, (Point{SENTINEL_COORD, SENTINEL_COORD}));
    int visits = 0;
    list.forEach([&](const Point&) { ++visits; });
    EXPECT_EQ(visits, 0);
}

TEST(PointList, PushFrontPutsEachPointInFront)
{
    PointList<Point> list;
    pushAll(list, threePoints);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(walk(list), (std::vector<Point>{{12, 40}, {50, 20}, {10, 10}}));
    EXPECT_EQ(walkNodes(list).back()->next, list.sentinel);

    std::vector<Point> visited;
    list.forEach([&](const Point& point) { visited.push_back(point); });
    EXPECT_EQ(visited, walk(list));
}

TEST(PointList, SamePointPushedTwiceMakesTwoNodes)
{
    PointList<Point> list;
    list.pushFront({7, 9});
    list.pushFront({7, 9});
    EXPECT_EQ(list.count, 2);
    const auto nodes = walkNodes(list);
    ASSERT_EQ(nodes.size(), 2u);
    // Equal coordinates must not be merged: each push makes a node with its own address.
    EXPECT_NE(nodes[0], nodes[1]);
    EXPECT_EQ(nodes[0]->point, nodes[1]->point);
}

// forEach hands out references to the stored records, so (5,6) with speed (-1,-2) becomes (4,4) in
// place while its node keeps its position.
TEST(PointList, ForEachMayChangeRecordsButNotLinks)
{
    PointList<MovingPoint> list;
    list.pushFront({1, 2, 3, 4});
    list.pushFront({5, 6, -1, -2});
    const auto nodesBefore = walkNodes(list);
    list.forEach([](MovingPoint& point) {
        point.x += point.dx;
        point.y += point.dy;
    });
    EXPECT_EQ(walkNodes(list), nodesBefore);
    EXPECT_EQ(walk(list), (std::vector<MovingPoint>{{4, 4, -1, -2}, {4, 6, 3, 4}}));
}

TEST(PointList, ClearEmptiesTheListAndItTakesNewPointsAtOnce)
{
    PointList<Point> list;
    pushAll(list, threePoints);
    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.sentinel->next, list.sentinel);

    // Clearing an empty list has to be harmless, and the sentinel must still point to itself
    // afterwards.
    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.sentinel->next, list.sentinel);

    list.pushFront({3, 4});
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(walk(list), (std::vector<Point>{{3, 4}}));
}

using AllocationsAndFrees = std::pair<std::int64_t, std::int64_t>;

// counts the blocks that one action allocates and frees, with the counter off again before any check
template <typename Action>
AllocationsAndFrees allocationsAndFrees(Action&& action)
{
    // Counts for as long as it exists, so it is created right before the action. The returned pair
    // takes its numbers while the counter is still alive.
    AllocationCounter counter;
    action();
    return {counter.allocations(), counter.deallocations()};
}

TEST(PointList, ClearAndDestroyFreeEachNodeOnce)
{
    // Held by pointer so that the destruction can be run and counted as an action of its own.
    auto list = std::make_unique<PointList<Point>>();
    pushAll(*list, threePoints);
    // Three frees for three points: the sentinel and the sort head survive, which is why refilling
    // the list below allocates only three blocks.
    EXPECT_EQ(allocationsAndFrees([&] { list->clear(); }), AllocationsAndFrees(0, 3));
    EXPECT_EQ(allocationsAndFrees([&] { list->clear(); }), AllocationsAndFrees(0, 0));
    EXPECT_EQ(allocationsAndFrees([&] { pushAll(*list, threePoints); }), AllocationsAndFrees(3, 0));
    EXPECT_EQ(allocationsAndFrees([&] { list.reset(); }), AllocationsAndFrees(0, 6))
        << "three points, the sentinel, the sort head and the list object itself";
}

// After a search the sort head leads to the same first node as the sentinel. A push follows
// without any new sorting; (0,0) fits the y order only because its y is the smallest.
TEST(PointList, InsertionAfterSearchGoesInFrontOfAscendingY)
{
    PointList<Point> list;
    pushAll(list, threePoints);
    SearchState<Point> state;
    DivideConquerSearch<Point>::run(list, state);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(walk(list), (std::vector<Point>{{10, 10}, {50, 20}, {12, 40}}));
    EXPECT_EQ(list.sortHead->next, list.sentinel->next);

    list.pushFront({0, 0});
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(walk(list), (std::vector<Point>{{0, 0}, {10, 10}, {50, 20}, {12, 40}}));
}

TEST(PointList, MovingPointKeepsItsSpeedThroughSearches)
{
    PointList<MovingPoint> list;
    pushAll(list, std::vector<MovingPoint>{{10, 10, 1, -1}, {50, 20, 2, 3}, {12, 40, -4, 4}, {30, 5, 0, -2}});
    SearchState<MovingPoint> state;
    // From the second round on, each run starts from the order the previous one left. The y values
    // 5, 10, 20 and 40 are distinct, so the final order does not depend on the number of runs.
    for (int run = 0; run < 5; ++run)
        DivideConquerSearch<MovingPoint>::run(list, state);
    EXPECT_EQ(walk(list), (std::vector<MovingPoint>{{30, 5, 0, -2}, {10, 10, 1, -1}, {50, 20, 2, 3}, {12, 40, -4, 4}}));
}

TEST(PointList, FailedNodeAllocationLeavesListAsItWas)
{
    PointList<Point> list;
    pushAll(list, threePoints);
    const auto nodesBefore = walkNodes(list);
    {
        // The scope ends the forced failure before the checks, which need memory themselves for
        // the vectors that walkNodes returns.
        AllocationFailure failure;
        EXPECT_THROW(list.pushFront({1, 1}), std::bad_alloc);
    }
    // Holds only if pushFront allocates the node before it touches the count or a link.
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(walkNodes(list), nodesBefore);
    EXPECT_EQ(nodesBefore.back()->next, list.sentinel);

    // A push after the failure has to work normally, so the list is not merely unchanged but still
    // usable.
    list.pushFront({1, 1});
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(walk(list).front(), (Point{1, 1}));
}

} // namespace
