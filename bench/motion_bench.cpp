// SPDX-License-Identifier: MIT
#include "app/Layout.h"
#include "app/MovingPointField.h"
#include "plot/PlotSurface.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int areaWidth = closestPairAreaWidth;
constexpr int areaHeight = closestPairAreaHeight;
constexpr std::uint32_t fieldSeed = 20240601;

// One timer tick of the Closest Pair window over N points on a real window-sized surface:
// erase, move with the bounce rule, draw, search and highlight.
void BM_MotionTick(benchmark::State& state)
{
    const auto points = static_cast<int>(state.range(0));
    PlotSurface surface(areaWidth, areaHeight);
    RandomSource source;
    MovingPointField field(source);
    field.openField(surface);
    source.seed(fieldSeed);
    for (int added = 0; added < points; added += RANDOM_BATCH)
        field.addRandomPoints();

    for (auto _ : state)
        field.motionStep();

    benchmark::DoNotOptimize(field.searchState().minDistance);
    state.SetItemsProcessed(state.iterations() * points);
    field.releaseField();
}

} // namespace

BENCHMARK(BM_MotionTick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
