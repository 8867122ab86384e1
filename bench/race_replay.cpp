// SPDX-License-Identifier: MIT
#include "RaceReplay.h"

#include "engine/DivideConquerSearch.h"
#include "engine/ExhaustiveSearch.h"
#include "engine/PointList.h"
#include "engine/SearchState.h"

#include <cstdio>
#include <map>
#include <memory>

namespace {

// Replays both closest-pair searches over the same clicked points and prints the race as
// comma-separated tables. Each side runs the real search on a fresh list with a ReplayObserver
// attached, whose record holds timed lines, bar positions and probe ends. The printing code works
// from those records alone, rebuilding what a side shows at a given millisecond by going through
// its lines up to then. The strip table also needs scans traced separately by StripTracer, so
// printRace first checks them against the recorded search and prints nothing to standard output if
// they differ.
std::unique_ptr<PointList<Point>> listOf(const std::vector<Point>& clicked)
{
    auto list = std::make_unique<PointList<Point>>();
    for (const Point& point : clicked)
        list->pushFront(point);
    return list;
}

// The template parameter must be a template over the record type alone, so a search that also
// takes a slot count has to be wrapped first. List, state and observer are new for each call, so
// neither side sees an order or a best distance left by the other.
template <template <class> class Search>
RaceSideReplay replaySide(const std::vector<Point>& clicked, std::int64_t speedMs)
{
    auto list = listOf(clicked);
    SearchState<Point> state;
    ReplayObserver observer(speedMs);
    Search<Point>::run(*list, state, &observer);
    // A best distance that never came below SENTINEL_COORD counts as no pair, and the tables then
    // print none for points and distance.
    const bool found = state.minDistance < static_cast<double>(SENTINEL_COORD);
    return observer.finish(found, state.minDistance, state.closestA, state.closestB);
}

// the divide-and-conquer search with another number of strip slots, as one type parameter
template <std::size_t slotCount>
struct WithSlots {
    template <class Record>
    using Search = DivideConquerWithSlots<Record, slotCount>;
};

using PairKey = std::pair<std::pair<int, int>, std::pair<int, int>>;

// Puts the smaller point first, by x and then y, so that direction does not matter: a line from
// 5,1 to 2,9 and one from 2,9 to 5,1 share the key (2,9),(5,1).
PairKey unordered(const Point& a, const Point& b)
{
    std::pair<int, int> first{a.x, a.y};
    std::pair<int, int> second{b.x, b.y};
    return first < second ? PairKey{first, second} : PairKey{second, first};
}

double distanceOf(const Point& a, const Point& b)
{
    const double dx = static_cast<double>(a.x - b.x);
    const double dy = static_cast<double>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// What a side shows at a moment: lines drawn so far by colour, the red lines a student can count
// (one per pair of points whose latest line is red: a later line between the same two points
// covers an earlier one), the bar and the best distance found so far.
struct SideAtMoment {
    int grayLines = 0;
    int redLines = 0;
    int redPairsShowing = 0;
    int bar = 0;
    // Negative means no red line yet; zero cannot serve, as two points at the same place have
    // distance 0.
    double best = -1.0;
};

// Works for one moment from scratch, so moments may be asked for in any order. For a red line A-B,
// then a red B-A, then a gray A-B, it gives two red lines, one gray line and no red pair showing.
SideAtMoment sideAt(const RaceSideReplay& side, std::int64_t ms)
{
    SideAtMoment shown;
    std::map<PairKey, RaceColour> latest;
    for (const RaceLine& line : side.lines) {
        // Stopping here relies on the lines being stored in ascending time. A line stamped exactly
        // at the moment already counts as drawn.
        if (line.ms > ms)
            break;
        latest[unordered(line.from, line.to)] = line.colour;
        if (line.colour == RaceColour::gray)
            ++shown.grayLines;
        if (line.colour == RaceColour::red) {
            ++shown.redLines;
            const double distance = distanceOf(line.from, line.to);
            if (shown.best < 0.0 || distance < shown.best)
                shown.best = distance;
        }
    }
    for (const auto& entry : latest)
        shown.redPairsShowing += entry.second == RaceColour::red ? 1 : 0;
    // The last bar in stored order that is not later than the moment wins; before the first one
    // the bar stays at 0.
    for (const RaceBar& bar : side.bars)
        if (bar.ms <= ms)
            shown.bar = bar.position;
    return shown;
}

// when the test that found the side's final pair was drawn
std::int64_t pairFoundMs(const RaceSideReplay& side)
{
    double best = -1.0;
    std::int64_t at = 0;
    for (const RaceLine& line : side.lines) {
        if (line.colour != RaceColour::red)
            continue;
        const double distance = distanceOf(line.from, line.to);
        // Strictly less keeps the earliest of equal distances: 5, 3, 3 drawn at 100, 200 and 300
        // ms gives 200. With no red line the result stays 0.
        if (best < 0.0 || distance < best) {
            best = distance;
            at = line.ms;
        }
    }
    return at;
}

std::string pointText(const Point& point)
{
    // A colon rather than a comma, so that a point stays within one column.
    return std::to_string(point.x) + ":" + std::to_string(point.y);
}

std::string distanceText(double distance)
{
    if (distance < 0.0)
        return "none";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", distance);
    return text;
}

void printMoments(const std::vector<double>& momentSeconds, const RaceSideReplay& cp, const RaceSideReplay& bf)
{
    std::printf("moment_seconds,side,gray_lines,red_lines,red_pairs_showing,bar,best_distance,finished\n");
    for (const double seconds : momentSeconds) {
        // Rounds instead of cutting off, as a decimal fraction times 1000 can land just under the
        // whole millisecond and would miss lines drawn at that moment.
        const auto ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
        // Pairs hold pointers because the braced list copies its elements, which would otherwise
        // copy both full records for every moment.
        for (const auto& [name, side] : {std::pair{"cp", &cp}, std::pair{"bf", &bf}}) {
            const SideAtMoment shown = sideAt(*side, ms);
            std::printf("%g,%s,%d,%d,%d,%d,%s,%s\n", seconds, name, shown.grayLines, shown.redLines,
                        shown.redPairsShowing, shown.bar, distanceText(shown.best).c_str(),
                        side->endMs <= ms ? "yes" : "no");
        }
    }
}

void printEnds(const RaceSideReplay& cp, const RaceSideReplay& bf)
{
    std::printf("side,end_seconds,gray_lines,red_lines,red_pairs_showing,full_pauses,pair_found_seconds,"
                "closest_a,closest_b,distance\n");
    for (const auto& [name, side] : {std::pair{"cp", &cp}, std::pair{"bf", &bf}}) {
        const SideAtMoment shown = sideAt(*side, side->endMs);
        std::printf("%s,%g,%d,%d,%d,%lld,%g,%s,%s,%s\n", name, static_cast<double>(side->endMs) / 1000.0,
                    shown.grayLines, shown.redLines, shown.redPairsShowing, static_cast<long long>(side->pauses),
                    static_cast<double>(pairFoundMs(*side)) / 1000.0,
                    side->foundPair ? pointText(side->closestA).c_str() : "none",
                    side->foundPair ? pointText(side->closestB).c_str() : "none",
                    side->foundPair ? distanceText(side->distance).c_str() : "none");
    }
}

// The traced strips must test the pairs the engine tested, in its order, with one probe per slot
// and strip point: otherwise the strips printed would not be the search's.
bool stripsMatchTheEngine(const std::vector<StripScan>& scans, const RaceSideReplay& cp, std::size_t slotCount)
{
    // The red lines in drawing order are the engine's tests; gray lines are left out.
    std::vector<std::pair<Point, Point>> engineTests;
    for (const RaceLine& line : cp.lines)
        if (line.colour == RaceColour::red)
            engineTests.emplace_back(line.from, line.to);
    std::size_t testIndex = 0;
    std::size_t probes = 0;
    for (const StripScan& scan : scans) {
        probes += slotCount * scan.stripPoints.size();
        for (const auto& [p, q] : scan.tests) {
            // Direction counts here, unlike in the pair keys: the same two points the other way
            // round are a mismatch.
            if (testIndex >= engineTests.size() || !(engineTests[testIndex].first == p)
                || !(engineTests[testIndex].second == q))
                return false;
            ++testIndex;
        }
    }
    // Also fails if the engine made tests the scans lack. With 4 slots, strips of 3 and 5 points
    // need exactly 12 + 20 = 32 recorded probe ends.
    return testIndex == engineTests.size() && probes == cp.probeEnds.size();
}

// Call only after stripsMatchTheEngine has accepted the same scans and slot count, as probeEnds is
// indexed without a bounds check.
void printStrips(const std::vector<StripScan>& scans, const RaceSideReplay& cp, std::int64_t speedMs,
                 std::size_t slotCount)
{
    std::printf("scan,chain_points,middle_x,best_before,best_after,start_seconds,end_seconds,strip_points,passed_over,"
                "chain\n");
    // Index of the current scan's first probe. With 4 slots and 3 strip points a first scan takes
    // entries 0 to 11 and the next begins at 12.
    std::size_t probe = 0;
    int index = 0;
    for (const StripScan& scan : scans) {
        ++index;
        std::string points;
        for (const Point& point : scan.stripPoints)
            points += (points.empty() ? "" : " ") + pointText(point);
        std::string passed;
        for (const Point& point : scan.passedOver)
            passed += (passed.empty() ? "" : " ") + pointText(point);
        std::string chain;
        for (const Point& point : scan.chain)
            chain += (chain.empty() ? "" : " ") + pointText(point);
        const std::size_t probes = slotCount * scan.stripPoints.size();
        // A scan without strip points has no times; the lone comma leaves start and end empty and
        // keeps the later columns in place.
        std::string times = ",";
        if (probes > 0) {
            // Entries mark when a probe ended, so the start lies one pause earlier: a first end at
            // 700 ms with a 100 ms pause prints 0.6.
            const std::int64_t start = cp.probeEnds[probe] - speedMs;
            const std::int64_t end = cp.probeEnds[probe + probes - 1];
            char text[64];
            std::snprintf(text, sizeof text, "%g,%g", static_cast<double>(start) / 1000.0,
                          static_cast<double>(end) / 1000.0);
            times = text;
        }
        probe += probes;
        // A best of 32766 or more is passed on as -1, which prints as none.
        std::printf("%d,%zu,%g,%s,%s,%s,%s,%s,%s\n", index, scan.chain.size(), scan.middle,
                    distanceText(scan.bestBefore >= 32766.0 ? -1.0 : scan.bestBefore).c_str(),
                    distanceText(scan.bestAfter >= 32766.0 ? -1.0 : scan.bestAfter).c_str(), times.c_str(),
                    points.c_str(), passed.c_str(), chain.c_str());
    }
}

} // namespace

// Slot counts are template arguments, so each one offered needs its own case. Any number other
// than 2 or 3 runs DivideConquerSearch.
RaceSideReplay replayDivideConquer(const std::vector<Point>& clicked, std::int64_t speedMs, int slotCount)
{
    switch (slotCount) {
    case 2:
        return replaySide<WithSlots<2>::Search>(clicked, speedMs);
    case 3:
        return replaySide<WithSlots<3>::Search>(clicked, speedMs);
    default:
        return replaySide<DivideConquerSearch>(clicked, speedMs);
    }
}

RaceSideReplay replayExhaustive(const std::vector<Point>& clicked, std::int64_t speedMs)
{
    return replaySide<ExhaustiveSearch>(clicked, speedMs);
}

// Returns 0 or 1, which raceMain passes on as its own result. Blank lines separate the three
// tables, each with its own header.
int printRace(std::int64_t speedMs, const std::vector<double>& momentSeconds, const std::vector<Point>& clicked,
              int slotCount)
{
    const auto slots = static_cast<std::size_t>(slotCount);
    const RaceSideReplay cp = replayDivideConquer(clicked, speedMs, slotCount);
    const RaceSideReplay bf = replayExhaustive(clicked, speedMs);
    const std::vector<StripScan> scans = StripTracer(clicked, slots).scans();
    // Has to come before the first table, so that a mismatch leaves standard output empty.
    if (!stripsMatchTheEngine(scans, cp, slots)) {
        std::fputs("kalvex_growth: the traced strips test other pairs than the search does\n", stderr);
        return 1;
    }
    printMoments(momentSeconds, cp, bf);
    std::printf("\n");
    printEnds(cp, bf);
    std::printf("\n");
    printStrips(scans, cp, speedMs, slots);
    return 0;
}
