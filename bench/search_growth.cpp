// SPDX-License-Identifier: MIT
#include "RaceReplay.h"
#include "app/Layout.h"

#include "engine/DivideConquerSearch.h"
#include "engine/ExhaustiveSearch.h"
#include "engine/PointList.h"
#include "engine/SearchObserver.h"
#include "engine/SearchState.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

// How the two searches grow with the number of points: counts the hooks each search calls on a
// few seeded random lists in the Threads window's area, times the silent searches, and writes one
// CSV row per size and search to standard output (progress goes to standard error).
//
//   kalvex_growth                      every size, counts and median processor times
//   kalvex_growth --counts-only        every size, counts only (no time column)
//   kalvex_growth --points X,Y ...     counts for one list, the points pushed in the order given
//   kalvex_growth --race MS [--at S,S...] X,Y ...
//                                      the race over these points clicked in this order at slider MS,
//                                      replayed from the pause rules: what shows at S seconds, the
//                                      ends, the strips
//   kalvex_growth --durations          how long races over random points take, by slider position:
//                                      percentiles over many random sets per size
//   kalvex_growth --turn               for 4 to 16 random points, how often the divide-and-conquer
//                                      side of a race finishes first
//   kalvex_growth --slots N --points|--race ...
//                                      the same with N strip slots (2, 3 or 4; the program has 4), to
//                                      see a scan with too few slots miss the closest pair

namespace {

// the Threads window's drawing area
constexpr std::int32_t areaWidth = threadsAreaWidth;
constexpr std::int32_t areaHeight = threadsAreaHeight;
constexpr std::array<std::int32_t, 11> sizes{5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
constexpr std::array<std::uint32_t, 5> seeds{20261, 20262, 20263, 20264, 20265};
constexpr int timedRoundsPerSeed = 5;
// the race durations: numbers of points N+=20 gives, and slider positions in milliseconds
constexpr std::array<std::int32_t, 4> durationSizes{20, 40, 60, 100};
// random sets per size for the race durations, enough that the 5th and 95th percentiles a class
// meets move by well under a second between two choices of seeds
constexpr std::int32_t durationSets = 2000;
constexpr std::uint32_t durationSeedBase = 30000;
// positions a drag reaches on the 48-pixel slider at scale 1 (steps of 1000 / 33 ms), and the opening 100
constexpr std::array<std::int64_t, 5> durationSpeeds{30, 61, 100, 303, 1000};
// each timed round runs a search over this many points (divide and conquer) or pairs (exhaustive)
// spread over as many lists as it takes, so that short runs are timed in bulk
constexpr std::int64_t divideConquerPointsPerRound = 200'000;
constexpr std::int64_t exhaustiveVisitsPerRound = 2'000'000;

using Points = std::vector<Point>;

// every timed result is written here, so that no silent run can be left out as unused
volatile double keptResult = 0.0;

struct HookCounts {
    std::int64_t mergeSteps = 0;
    std::int64_t candidates = 0;
    std::int64_t probes = 0;
    std::int64_t visits = 0;
};

// counts every hook a search calls
class CountingObserver : public SearchObserver<Point> {
public:
    void onMergeStep(const Point&, const Point&) override { ++counts.mergeSteps; }
    void onCandidate(const Point&, const Point&) override { ++counts.candidates; }
    void onProbeDone() override { ++counts.probes; }
    void onStepDone(std::int64_t, std::int64_t) override { ++counts.visits; }

    HookCounts counts;
};

template <std::size_t slotCount = 4>
struct DivideConquer {
    static constexpr const char* name = "divide_conquer";
    static void run(PointList<Point>& list, SearchState<Point>& state, SearchObserver<Point>* observer)
    {
        DivideConquerWithSlots<Point, slotCount>::run(list, state, observer);
    }
    static std::int64_t listsPerRound(std::int64_t n)
    {
        return std::max<std::int64_t>(1, divideConquerPointsPerRound / n);
    }
};

struct Exhaustive {
    static constexpr const char* name = "exhaustive";
    static void run(PointList<Point>& list, SearchState<Point>& state, SearchObserver<Point>* observer)
    {
        ExhaustiveSearch<Point>::run(list, state, observer);
    }
    static std::int64_t listsPerRound(std::int64_t n)
    {
        return std::max<std::int64_t>(1, exhaustiveVisitsPerRound / (n * n));
    }
};

// random points anywhere in the area, duplicates allowed, the same on every machine
Points randomPoints(std::int32_t count, std::uint32_t seed)
{
    std::mt19937 engine(seed);
    Points points;
    points.reserve(static_cast<std::size_t>(count));
    for (std::int32_t index = 0; index < count; ++index) {
        const auto x = static_cast<std::int32_t>(engine() % areaWidth);
        const auto y = static_cast<std::int32_t>(engine() % areaHeight);
        points.push_back({x, y});
    }
    return points;
}

// a list holding the points pushed in the order given, as the Threads window adds them
std::unique_ptr<PointList<Point>> listOf(const Points& points)
{
    auto list = std::make_unique<PointList<Point>>();
    for (const Point& point : points)
        list->pushFront(point);
    return list;
}

template <typename Search>
HookCounts countHooks(const Points& points)
{
    auto list = listOf(points);
    SearchState<Point> state;
    CountingObserver observer;
    Search::run(*list, state, &observer);
    return observer.counts;
}

// give the nodes of the list the points again, in list order, so that every timed run starts
// from the same random order whatever the run before it left
void reload(PointList<Point>& list, const Points& points)
{
    auto source = points.rbegin();
    list.forEach([&](Point& point) { point = *source++; });
}

// processor seconds per silent run, one sample per timed round: processor time rather than
// clock time, as other programs on the machine stretch the clock time of a run
template <typename Search>
void timeSilentRuns(const Points& points, std::vector<double>& samples)
{
    const std::int64_t listCount = Search::listsPerRound(static_cast<std::int64_t>(points.size()));
    std::vector<std::unique_ptr<PointList<Point>>> lists;
    for (std::int64_t index = 0; index < listCount; ++index)
        lists.push_back(listOf(points));
    SearchState<Point> state;
    for (int round = 0; round <= timedRoundsPerSeed; ++round) {
        for (auto& list : lists)
            reload(*list, points);
        const std::clock_t start = std::clock();
        for (auto& list : lists) {
            Search::run(*list, state, nullptr);
            keptResult = state.minDistance;
        }
        const double elapsed = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        if (round > 0) // the first round only warms up
            samples.push_back(elapsed / static_cast<double>(listCount));
    }
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
}

// a mean count of a few lists, exact for five lists: whole numbers print without a fraction
std::string formatMean(std::int64_t total, std::size_t listCount)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", static_cast<double>(total) / static_cast<double>(listCount));
    return text;
}

void writeRow(std::int64_t n, const char* search, const HookCounts& total, std::size_t listCount)
{
    std::printf("%lld,%s,%s,%s,%s,%s", static_cast<long long>(n), search,
                formatMean(total.mergeSteps, listCount).c_str(), formatMean(total.candidates, listCount).c_str(),
                formatMean(total.probes, listCount).c_str(), formatMean(total.visits, listCount).c_str());
}

void writeHeader(bool withTime)
{
    std::printf("n,search,merge_steps,candidates,probes,visits%s\n", withTime ? ",median_cpu_seconds" : "");
}

template <typename Search>
void measureSize(std::int32_t n, bool withTime)
{
    HookCounts total;
    std::vector<double> samples;
    for (const std::uint32_t seed : seeds) {
        const Points points = randomPoints(n, seed);
        const HookCounts counts = countHooks<Search>(points);
        total.mergeSteps += counts.mergeSteps;
        total.candidates += counts.candidates;
        total.probes += counts.probes;
        total.visits += counts.visits;
        if (withTime)
            timeSilentRuns<Search>(points, samples);
    }
    writeRow(n, Search::name, total, seeds.size());
    if (withTime)
        std::printf(",%.4g", median(samples));
    std::printf("\n");
    std::fflush(stdout);
}

void measureEverySize(bool withTime)
{
    writeHeader(withTime);
    for (const std::int32_t n : sizes) {
        std::fprintf(stderr, "kalvex_growth: %d points\n", n);
        measureSize<DivideConquer<>>(n, withTime);
        measureSize<Exhaustive>(n, withTime);
    }
}

bool parsePoint(const char* text, Point& point)
{
    int x = 0;
    int y = 0;
    int used = 0;
    if (std::sscanf(text, "%d,%d%n", &x, &y, &used) != 2 || text[used] != '\0')
        return false;
    if (x < 0 || y < 0 || x >= SENTINEL_COORD || y >= SENTINEL_COORD)
        return false;
    point = {x, y};
    return true;
}

template <typename Search>
void writeCountsOfOneList(const Points& points)
{
    writeRow(static_cast<std::int64_t>(points.size()), Search::name, countHooks<Search>(points), 1);
    std::printf("\n");
}

// the counts of one list by a divide-and-conquer search with this many strip slots
void writeDivideConquerCounts(const Points& points, int slotCount)
{
    switch (slotCount) {
    case 2:
        writeCountsOfOneList<DivideConquer<2>>(points);
        break;
    case 3:
        writeCountsOfOneList<DivideConquer<3>>(points);
        break;
    default:
        writeCountsOfOneList<DivideConquer<>>(points);
    }
}

int usage()
{
    std::fputs("usage: kalvex_growth [--counts-only | [--slots N] --points X,Y ... | "
               "[--slots N] --race MS [--at S,S...] X,Y ... | --durations | --turn]\n",
               stderr);
    return 2;
}

// the seconds of a race side, at a tenth of a second
double seconds(std::int64_t ms)
{
    return static_cast<double>(ms) / 1000.0;
}

// the value below which this share of the sorted samples lies (nearest rank)
std::int64_t percentile(const std::vector<std::int64_t>& sorted, int percent)
{
    const auto rank = (static_cast<std::size_t>(percent) * sorted.size() + 99) / 100;
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

// Race durations over many seeded random sets, as N+=20 presses give them: the exhaustive side
// takes n x n pauses whatever the points; the divide-and-conquer side's pauses depend on them, so
// its shortest, 5th percentile, median, 95th percentile and longest are given.
void printDurations()
{
    std::printf("points,slider_ms,sets,exhaustive_seconds,divide_conquer_shortest_seconds,divide_conquer_p5_seconds,"
                "divide_conquer_median_seconds,divide_conquer_p95_seconds,divide_conquer_longest_seconds\n");
    for (const std::int32_t n : durationSizes) {
        std::vector<Points> lists;
        for (std::int32_t set = 0; set < durationSets; ++set)
            lists.push_back(randomPoints(n, durationSeedBase + static_cast<std::uint32_t>(n * durationSets + set)));
        for (const std::int64_t speed : durationSpeeds) {
            std::vector<std::int64_t> ends;
            for (const Points& points : lists)
                ends.push_back(replayDivideConquer(points, speed).endMs);
            std::sort(ends.begin(), ends.end());
            std::printf("%d,%lld,%d,%g,%g,%g,%g,%g,%g\n", n, static_cast<long long>(speed), durationSets,
                        seconds(replayExhaustive(lists.front(), speed).endMs), seconds(ends.front()),
                        seconds(percentile(ends, 5)), seconds(percentile(ends, 50)), seconds(percentile(ends, 95)),
                        seconds(ends.back()));
        }
    }
}

// Where the race turns: for each small number of random points, over many seeded sets, the
// divide-and-conquer side's median time and the share of sets in which it ends before the
// exhaustive side, at the slider's opening 100 ms (the shares hardly depend on the slider).
void printTurn()
{
    constexpr std::int64_t openingSpeed = 100;
    std::printf("points,sets,exhaustive_seconds,divide_conquer_median_seconds,divide_conquer_first_percent\n");
    for (std::int32_t n = 4; n <= 16; ++n) {
        std::vector<std::int64_t> ends;
        std::int64_t exhaustiveMs = 0;
        int first = 0;
        for (std::int32_t set = 0; set < durationSets; ++set) {
            const Points points = randomPoints(n, durationSeedBase + static_cast<std::uint32_t>(n * durationSets + set));
            exhaustiveMs = replayExhaustive(points, openingSpeed).endMs;
            ends.push_back(replayDivideConquer(points, openingSpeed).endMs);
            first += ends.back() < exhaustiveMs ? 1 : 0;
        }
        std::sort(ends.begin(), ends.end());
        std::printf("%d,%d,%g,%g,%.0f\n", n, durationSets, seconds(exhaustiveMs), seconds(percentile(ends, 50)),
                    100.0 * first / durationSets);
    }
}

bool parseNumbers(const char* text, std::vector<double>& numbers)
{
    std::string rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string number = rest.substr(0, comma);
        char* end = nullptr;
        numbers.push_back(std::strtod(number.c_str(), &end));
        if (number.empty() || *end != '\0')
            return false;
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
    return true;
}

int raceMain(int argc, char** argv, int slotCount)
{
    if (argc < 3)
        return usage();
    char* end = nullptr;
    const long speed = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || speed < 0 || speed > 1000)
        return usage();
    int index = 3;
    std::vector<double> moments;
    if (index + 1 < argc && std::strcmp(argv[index], "--at") == 0) {
        if (!parseNumbers(argv[index + 1], moments))
            return usage();
        index += 2;
    }
    Points points;
    for (; index < argc; ++index) {
        Point point;
        if (!parsePoint(argv[index], point))
            return usage();
        points.push_back(point);
    }
    return printRace(speed, moments, points, slotCount);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 1) {
        measureEverySize(true);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--counts-only") == 0) {
        measureEverySize(false);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--durations") == 0) {
        printDurations();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--turn") == 0) {
        printTurn();
        return 0;
    }
    // --slots N before --points or --race: the divide-and-conquer search with N strip slots
    int slotCount = 4;
    if (std::strcmp(argv[1], "--slots") == 0) {
        if (argc < 4 || std::strlen(argv[2]) != 1 || !replayableSlotCount(argv[2][0] - '0'))
            return usage();
        slotCount = argv[2][0] - '0';
        argc -= 2;
        argv += 2;
    }
    if (std::strcmp(argv[1], "--race") == 0)
        return raceMain(argc, argv, slotCount);
    if (std::strcmp(argv[1], "--points") != 0)
        return usage();
    Points points;
    for (int index = 2; index < argc; ++index) {
        Point point;
        if (!parsePoint(argv[index], point))
            return usage();
        points.push_back(point);
    }
    writeHeader(false);
    writeDivideConquerCounts(points, slotCount);
    writeCountsOfOneList<Exhaustive>(points);
    return 0;
}
