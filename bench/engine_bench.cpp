// SPDX-License-Identifier: MIT
#include "app/Layout.h"
#include "engine/DivideConquerSearch.h"
#include "engine/ExhaustiveSearch.h"
#include "engine/PointList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

// Closest-pair searches on random points in the drawing area, against a plain vector sweep.
//
// Each benchmark cycles through many different point sets, so that no single input trains the
// branch predictor. Every iteration first loads the next set into one working structure, timed
// on both sides: the sweep copies it into its vector, the searches write it into the nodes of
// one list in list order, as the motion tick of the program moves every point before it
// searches again. The list is built once and searched once before timing, so its nodes lie in
// memory in an order unrelated to the list order, as after any search; each loaded set then
// starts in an order unrelated to its x and y.
//
// The ColdLists variant instead cycles through many pre-built lists whose nodes have left the
// caches by their next turn; each starts from the ascending y that its previous run left.

namespace {

// points fall where a user can click them: the Closest Pair window's drawing area
constexpr std::int32_t areaWidth = closestPairAreaWidth;
constexpr std::int32_t areaHeight = closestPairAreaHeight;
constexpr std::size_t mostInputSets = 64;
constexpr std::size_t fewestInputSets = 8;
constexpr std::size_t pointBudget = 4'000'000; // caps the memory of the largest sizes
constexpr std::uint32_t inputSeed = 20240;

std::size_t inputSetsFor(std::size_t pointCount)
{
    return std::clamp(pointBudget / pointCount, fewestInputSets, mostInputSets);
}

std::vector<std::vector<Point>> randomPointSets(std::size_t pointCount)
{
    std::mt19937 engine(inputSeed);
    std::vector<std::vector<Point>> sets(inputSetsFor(pointCount));
    for (auto& points : sets) {
        points.reserve(pointCount);
        for (std::size_t index = 0; index < pointCount; ++index)
            points.push_back(
                {static_cast<std::int32_t>(engine() % areaWidth), static_cast<std::int32_t>(engine() % areaHeight)});
    }
    return sets;
}

std::int64_t squaredDistance(const Point& a, const Point& b)
{
    const std::int64_t deltaX = std::int64_t{a.x} - b.x;
    const std::int64_t deltaY = std::int64_t{a.y} - b.y;
    return deltaX * deltaX + deltaY * deltaY;
}

// sort by x, then sweep a window of the points less than the best distance to the left
double vectorSweep(std::vector<Point>& points)
{
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    std::size_t windowStart = 0;
    for (std::size_t current = 0; current < points.size(); ++current) {
        const Point& point = points[current];
        while (windowStart < current) {
            const std::int64_t deltaX = std::int64_t{point.x} - points[windowStart].x;
            if (deltaX * deltaX < best)
                break;
            ++windowStart;
        }
        for (std::size_t other = windowStart; other < current; ++other) {
            const std::int64_t deltaY = std::int64_t{point.y} - points[other].y;
            if (deltaY * deltaY < best)
                best = std::min(best, squaredDistance(point, points[other]));
        }
    }
    return std::sqrt(static_cast<double>(best));
}

// give the nodes of the list the points of the set, in list order
void loadPoints(PointList<Point>& list, const std::vector<Point>& points)
{
    auto source = points.begin();
    list.forEach([&](Point& point) { point = *source++; });
}

// one list of pointCount nodes, searched once so that its order no longer follows memory
std::unique_ptr<PointList<Point>> workingList(const std::vector<Point>& points)
{
    auto list = std::make_unique<PointList<Point>>();
    for (const Point& point : points)
        list->pushFront(point);
    SearchState<Point> result;
    DivideConquerSearch<Point>::run(*list, result);
    return list;
}

template <typename Search>
void searchLoadedLists(benchmark::State& state)
{
    const auto sets = randomPointSets(static_cast<std::size_t>(state.range(0)));
    auto list = workingList(sets.front());
    SearchState<Point> result;
    std::size_t next = 0;
    for (auto _ : state) {
        loadPoints(*list, sets[next]);
        Search::run(*list, result);
        benchmark::DoNotOptimize(result.minDistance);
        next = (next + 1) % sets.size();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DivideConquerSilent(benchmark::State& state)
{
    searchLoadedLists<DivideConquerSearch<Point>>(state);
}

void BM_Exhaustive(benchmark::State& state)
{
    searchLoadedLists<ExhaustiveSearch<Point>>(state);
}

void BM_VectorSweep(benchmark::State& state)
{
    const auto sets = randomPointSets(static_cast<std::size_t>(state.range(0)));
    std::vector<Point> work;
    work.reserve(sets.front().size());
    std::size_t next = 0;
    for (auto _ : state) {
        work.assign(sets[next].begin(), sets[next].end());
        benchmark::DoNotOptimize(vectorSweep(work));
        next = (next + 1) % sets.size();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DivideConquerSilentColdLists(benchmark::State& state)
{
    std::vector<std::unique_ptr<PointList<Point>>> lists;
    for (const auto& points : randomPointSets(static_cast<std::size_t>(state.range(0))))
        lists.push_back(workingList(points));
    SearchState<Point> result;
    std::size_t next = 0;
    for (auto _ : state) {
        DivideConquerSearch<Point>::run(*lists[next], result);
        benchmark::DoNotOptimize(result.minDistance);
        next = (next + 1) % lists.size();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_DivideConquerSilent)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VectorSweep)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Exhaustive)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DivideConquerSilentColdLists)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
