// SPDX-License-Identifier: MIT
#pragma once

#include "app/RacePace.h"
#include "app/StepPercentage.h"
#include "engine/Point.h"
#include "engine/SearchObserver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A race replayed on paper: every hook answered as the Threads window answers it (a gray line and
// a tenth of the slider's pause per merge step, a red line per pair test, the slider's pause per
// strip probe and per exhaustive visit, the bar's positions), with each pause added to a clock
// instead of waited for. What the window shows at any moment is read back from the events.

enum class RaceColour { gray, red, yellow };

struct RaceLine {
    std::int64_t ms; // time after Start at which the line is drawn
    RaceColour colour;
    Point from;
    Point to;
};

struct RaceBar {
    std::int64_t ms;
    int position;
};

struct RaceSideReplay {
    std::vector<RaceLine> lines;
    std::vector<RaceBar> bars;
    std::vector<std::int64_t> probeEnds; // when each strip probe's pause ends
    std::int64_t endMs = 0;              // when the side's worker ends (after its yellow pair)
    std::int64_t pauses = 0;             // probes and visits: the pauses of the slider's full length
    bool foundPair = false;
    double distance = 0.0;
    Point closestA{};
    Point closestB{};
};

// Answers the hooks with a clock instead of pauses. Not thread-aware: one search, one thread.
class ReplayObserver final : public SearchObserver<Point> {
public:
    explicit ReplayObserver(std::int64_t speedMs) : speed(speedMs) {}

    void onMergeStep(const Point& a, const Point& b) override
    {
        side.lines.push_back({clock, RaceColour::gray, a, b});
        clock += race_pace::mergeStepPause(speed);
    }
    void onCandidate(const Point& p, const Point& q) override { side.lines.push_back({clock, RaceColour::red, p, q}); }
    void onProbeDone() override
    {
        clock += race_pace::fullPause(speed);
        ++side.pauses;
        side.probeEnds.push_back(clock);
    }
    void onPassDone(std::int32_t pass) override { side.bars.push_back({clock, race_pace::passBarPosition(pass)}); }
    void onStepDone(std::int64_t k, std::int64_t total) override
    {
        clock += race_pace::fullPause(speed);
        ++side.pauses;
        const int position = stepPercentage(k, total);
        if (side.bars.empty() || side.bars.back().position != position)
            side.bars.push_back({clock, position});
    }

    // the search has returned with this result: the yellow pair, then the worker ends
    RaceSideReplay finish(bool foundPair, double distance, const Point& a, const Point& b)
    {
        side.foundPair = foundPair;
        if (foundPair) {
            side.distance = distance;
            side.closestA = a;
            side.closestB = b;
            side.lines.push_back({clock, RaceColour::yellow, a, b});
        }
        side.endMs = clock;
        return side;
    }

private:
    std::int64_t speed;
    std::int64_t clock = 0;
    RaceSideReplay side;
};

// One strip scan of the divide-and-conquer search's second pass: the chain it scans, the dividing
// line, the best distance when it begins and ends, and the points judged to lie in the strip.
struct StripScan {
    std::vector<Point> chain;
    double middle = 0.0;
    double bestBefore = 0.0;
    double bestAfter = 0.0;
    std::vector<Point> stripPoints;
    // within bestBefore of the line but passed over, as the best distance had shrunk by their turn
    std::vector<Point> passedOver;
    std::vector<std::pair<Point, Point>> tests; // each pair tested, scanned point first
};

// The divide-and-conquer search's splits and strips written out on a vector, to name what the
// hooks alone do not tell: where each dividing line lies and which points fall in each strip.
// The same rules as the engine: halves of n / 2 and the rest, the second half sorted first, equal
// keys taken from the second chain, as many slots as the search traced has (the program's four
// unless told). Its tests must come out in the engine's order.
class StripTracer {
public:
    // points in the order they were clicked (pushed); the list holds them in reverse
    explicit StripTracer(const std::vector<Point>& clicked, std::size_t stripSlots = 4)
        : order(clicked.rbegin(), clicked.rend()), slotCount(stripSlots)
    {
    }

    std::vector<StripScan> scans()
    {
        if (order.size() < 3)
            return {};
        best = 32766.0;
        std::vector<Point> byX = sorted(order, false);
        sorted(byX, true);
        return found;
    }

private:
    static std::int32_t key(const Point& point, bool byY) { return byY ? point.y : point.x; }

    std::vector<Point> sorted(const std::vector<Point>& chain, bool secondPass)
    {
        if (chain.size() == 1)
            return chain;
        const std::size_t half = chain.size() / 2;
        const std::vector<Point> first(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(half));
        const std::vector<Point> second(chain.begin() + static_cast<std::ptrdiff_t>(half), chain.end());
        const double middle = second.front().x;
        const std::vector<Point> sortedSecond = sorted(second, secondPass);
        const std::vector<Point> sortedFirst = sorted(first, secondPass);
        std::vector<Point> merged;
        std::size_t a = 0;
        std::size_t b = 0;
        while (a < sortedFirst.size() || b < sortedSecond.size()) {
            const bool takeFirst =
                b == sortedSecond.size()
                || (a < sortedFirst.size() && key(sortedFirst[a], secondPass) < key(sortedSecond[b], secondPass));
            merged.push_back(takeFirst ? sortedFirst[a++] : sortedSecond[b++]);
        }
        if (secondPass)
            scan(merged, middle);
        return merged;
    }

    void scan(const std::vector<Point>& chain, double middle)
    {
        StripScan strip{chain, middle, best, best, {}, {}, {}};
        std::vector<Point> slots; // the real points in the slots, oldest first
        for (const Point& point : chain) {
            const double offLine = std::fabs(static_cast<double>(point.x) - middle);
            if (!(offLine < best)) {
                if (offLine < strip.bestBefore)
                    strip.passedOver.push_back(point);
                continue;
            }
            strip.stripPoints.push_back(point);
            for (const Point& slot : slots) {
                strip.tests.emplace_back(point, slot);
                const double dx = static_cast<double>(point.x - slot.x);
                const double dy = static_cast<double>(point.y - slot.y);
                best = std::min(best, std::sqrt(dx * dx + dy * dy));
            }
            slots.push_back(point);
            if (slots.size() > slotCount)
                slots.erase(slots.begin());
        }
        strip.bestAfter = best;
        found.push_back(strip);
    }

    std::vector<Point> order;
    std::size_t slotCount;
    double best = 0.0;
    std::vector<StripScan> found;
};

// the strip slot counts a replay can be given: the program's four, and the two and three of the
// guide's exercise on how many a scan needs
inline bool replayableSlotCount(int slotCount)
{
    return slotCount >= 2 && slotCount <= 4;
}

// each side of a race over these points, clicked in this order, at this slider position; the
// divide-and-conquer side with the program's four strip slots or another replayable count
RaceSideReplay replayDivideConquer(const std::vector<Point>& clicked, std::int64_t speedMs, int slotCount = 4);
RaceSideReplay replayExhaustive(const std::vector<Point>& clicked, std::int64_t speedMs);

// the race of kalvex_growth --race: what each side shows at the given moments, how each ends and
// every strip scan; returns the program's exit status
int printRace(std::int64_t speedMs, const std::vector<double>& momentSeconds, const std::vector<Point>& clicked,
              int slotCount = 4);
