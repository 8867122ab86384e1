// SPDX-License-Identifier: MIT
#include "app/Layout.h"
#include "app/RaceObserver.h"

#include "engine/DivideConquerSearch.h"
#include "engine/ExhaustiveSearch.h"
#include "plot/PointMarks.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Trace = std::vector<std::string>;

std::string colourName(QRgb colour)
{
    switch (colour) {
    case clGray: return "gray";
    case clRed: return "red";
    case clYellow: return "yellow";
    case clBlack: return "black";
    default: return "other";
    }
}

// Stands in for the worker and the bar: logs, in order, each line that reached the area (by its
// colour and end point), each pause and each bar position. Pauses do not sleep.
class RaceRecorder final : public WorkerControl, public RaceProgress {
public:
    explicit RaceRecorder(PlotSurface& surface) : area(surface) {}

    void requestStop() override { stopped = true; }
    bool stopRequested() const override { return stopped; }
    void pause(int milliseconds) override
    {
        noteDrawing();
        trace.push_back("pause " + std::to_string(milliseconds));
        ++pauses;
        if (duringPause)
            duringPause(pauses);
    }
    void post(int position) override
    {
        noteDrawing();
        trace.push_back("bar " + std::to_string(position));
    }
    void noteDrawing()
    {
        if (!area.takeChanged())
            return;
        const QPoint end = area.penPosition();
        trace.push_back(colourName(area.penColour()) + " to " + std::to_string(end.x()) + "," +
                        std::to_string(end.y()));
    }

    PlotSurface& area;
    Trace trace;
    bool stopped = false;
    int pauses = 0;
    std::function<void(int pauseNumber)> duringPause;
};

class RaceObserverTest : public testing::Test {
protected:
    void push(std::initializer_list<Point> points)
    {
        for (const Point& point : points)
            list.pushFront(point);
    }

    template <template <class> class Search>
    Trace race()
    {
        area.takeChanged();
        runRaceSide<Search>(recorder, list, state, area, recorder, speed);
        recorder.noteDrawing();
        return recorder.trace;
    }

    QRgb pixel(int x, int y) { return area.snapshot().pixel(x, y); }

    std::vector<Point> listOrder() const
    {
        std::vector<Point> order;
        list.forEach([&order](const Point& point) { order.push_back(point); });
        return order;
    }

    PlotSurface area{threadsAreaWidth, threadsAreaHeight};
    RaceRecorder recorder{area};
    std::atomic<int> speed{100};
    PointList<Point> list;
    SearchState<Point> state;
};

TEST_F(RaceObserverTest, EmptyListDrawsPausesAndPostsNothing)
{
    EXPECT_THAT(race<DivideConquerSearch>(), ElementsAre());
    EXPECT_THAT(race<ExhaustiveSearch>(), ElementsAre());
    EXPECT_FALSE(area.takeChanged());
}

TEST_F(RaceObserverTest, TwoPointsExhaustiveDrawsTheSegmentBothWaysAndEndsYellow)
{
    push({{1, 1}, {4, 5}});
    EXPECT_THAT(race<ExhaustiveSearch>(),
                ElementsAre("red to 1,1", "pause 100", "bar 25", "pause 100", "bar 50", "pause 100",
                            "bar 75", "red to 4,5", "pause 100", "bar 100", "yellow to 1,1"));
    EXPECT_EQ(pixel(1, 1), clYellow);
    EXPECT_EQ(pixel(4, 5), clYellow);
}

TEST_F(RaceObserverTest, TwoPointsDivideConquerShowsNothing)
{
    push({{1, 1}, {4, 5}});
    EXPECT_THAT(race<DivideConquerSearch>(), ElementsAre());
    EXPECT_FALSE(area.takeChanged());
}

TEST_F(RaceObserverTest, OnePointExhaustivePausesOnceAndJumpsToOneHundred)
{
    push({{30, 30}});
    EXPECT_THAT(race<ExhaustiveSearch>(), ElementsAre("pause 100", "bar 100"));
    EXPECT_EQ(pixel(30, 30), clBlack);
}

TEST_F(RaceObserverTest, ThreePointsDivideConquerFullTrace)
{
    push({{10, 10}, {50, 20}, {12, 40}});
    Trace expected = {"gray to 50,20", "pause 10", "bar 50"};
    // pass 2 scans a strip of two points, then one of three; each strip point probes four
    // slots, oldest first, and a slot still holding the sentinel's copy draws nothing
    const std::vector<std::vector<std::string>> stripPoints = {
        {"pause 100", "pause 100", "pause 100", "pause 100"},
        {"pause 100", "pause 100", "pause 100", "red to 50,20", "pause 100"},
        {"pause 100", "pause 100", "pause 100", "pause 100"},
        {"pause 100", "pause 100", "pause 100", "red to 10,10", "pause 100"},
        {"pause 100", "pause 100", "red to 10,10", "pause 100", "red to 50,20", "pause 100"},
    };
    for (const auto& probes : stripPoints)
        expected.insert(expected.end(), probes.begin(), probes.end());
    expected.insert(expected.end(), {"bar 100", "yellow to 10,10"});

    EXPECT_THAT(race<DivideConquerSearch>(), ElementsAreArray(expected));
    EXPECT_EQ(recorder.pauses, 21);
    EXPECT_EQ(pixel(12, 40), clYellow);
    EXPECT_EQ(pixel(10, 10), clYellow);
    EXPECT_EQ(pixel(50, 20), clRed);
}

TEST_F(RaceObserverTest, ExhaustiveBarMovesOnlyWhenItsPositionChanges)
{
    for (int i = 0; i < 10; ++i)
        list.pushFront({i * 20, i * 30});
    speed = 0;
    std::vector<std::string> bars;
    for (const std::string& entry : race<ExhaustiveSearch>())
        if (entry.starts_with("bar "))
            bars.push_back(entry);
    EXPECT_EQ(recorder.pauses, 100);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front(), "bar 0");
    EXPECT_EQ(bars.back(), "bar 100");
    // 2 after step 3 and 4 after step 4: the bar never shows 3
    EXPECT_THAT(bars, testing::Contains("bar 2"));
    EXPECT_THAT(bars, testing::Not(testing::Contains("bar 3")));
    EXPECT_EQ(std::adjacent_find(bars.begin(), bars.end()), bars.end());
}

TEST_F(RaceObserverTest, PausesFollowTheSpeedAtEachPause)
{
    struct Case {
        int speed;
        int mergePause;
    };
    for (const Case& example : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{255, 25}, Case{1000, 100}}) {
        speed = example.speed;
        recorder.trace.clear();
        list.clear();
        push({{10, 10}, {50, 20}, {12, 40}});
        const Trace trace = race<DivideConquerSearch>();
        ASSERT_GE(trace.size(), 3u);
        EXPECT_EQ(trace[1], "pause " + std::to_string(example.mergePause)) << "speed " << example.speed;
        EXPECT_EQ(trace[4], "pause " + std::to_string(example.speed)) << "speed " << example.speed;
    }
}

TEST_F(RaceObserverTest, SliderMovedDuringARaceChangesTheNextPause)
{
    push({{1, 1}, {4, 5}});
    recorder.duringPause = [this](int pauseNumber) {
        if (pauseNumber == 1)
            speed = 1000;
    };
    const Trace trace = race<ExhaustiveSearch>();
    EXPECT_EQ(trace[1], "pause 100");
    EXPECT_EQ(trace[3], "pause 1000");
}

TEST_F(RaceObserverTest, StopRequestSilencesEveryFollowingHookAndTheHighlight)
{
    push({{10, 10}, {50, 20}, {12, 40}});
    // asked to stop during the pause after the first red line
    recorder.duringPause = [this](int pauseNumber) { recorder.stopped = pauseNumber == 9; };
    EXPECT_THAT(race<DivideConquerSearch>(),
                ElementsAre("gray to 50,20", "pause 10", "bar 50", "pause 100", "pause 100", "pause 100",
                            "pause 100", "pause 100", "pause 100", "pause 100", "red to 50,20",
                            "pause 100"));
    // the search ran on to its end: the list is whole and in ascending y
    EXPECT_THAT(listOrder(), ElementsAre(Point{10, 10}, Point{50, 20}, Point{12, 40}));
    EXPECT_NE(pixel(12, 40), clYellow);
}

TEST_F(RaceObserverTest, StopDuringAnExhaustiveStepPauseDropsThatStepsBarPosition)
{
    push({{1, 1}, {4, 5}});
    recorder.duringPause = [this](int pauseNumber) { recorder.stopped = pauseNumber == 2; };
    EXPECT_THAT(race<ExhaustiveSearch>(), ElementsAre("red to 1,1", "pause 100", "bar 25", "pause 100"));
    EXPECT_THAT(listOrder(), ElementsAre(Point{4, 5}, Point{1, 1}));
}

TEST_F(RaceObserverTest, StoppedBeforeTheRunDrawsNothing)
{
    push({{10, 10}, {50, 20}, {12, 40}});
    recorder.stopped = true;
    EXPECT_THAT(race<DivideConquerSearch>(), ElementsAre());
    EXPECT_THAT(race<ExhaustiveSearch>(), ElementsAre());
    EXPECT_FALSE(area.takeChanged());
}

// Stands in for a racing worker whose Stop lands at one chosen look at its stop request, as the
// window's Stop would: on its own thread, through stopBetweenSteps. The look answers what it read
// before. A Stop that finds the area free ends before the look returns; one that finds a drawing
// step holding the area waits for that step. Pauses do not sleep.
class StopLandingAtLook final : public WorkerControl {
public:
    StopLandingAtLook(PlotSurface& surface, int lookNumber) : area(surface), landingLook(lookNumber) {}
    ~StopLandingAtLook() override
    {
        if (stopper.joinable())
            stopper.join();
    }

    void requestStop() override { stopped = true; }
    bool stopRequested() const override
    {
        const bool before = stopped;
        if (++looks == landingLook)
            land();
        return before;
    }
    void pause(int) override {}

    // the area as it was when Stop returned
    QImage pictureAtStop() const
    {
        if (stopper.joinable())
            stopper.join();
        return atStop;
    }

private:
    void land() const
    {
        // asked from a thread of its own, which holds no drawing step
        const bool stepUnderWay = std::async(std::launch::async, [this] { return area.isHeld(); }).get();
        stopper = std::thread([this] {
            stopBetweenSteps(const_cast<StopLandingAtLook&>(*this), area);
            atStop = area.snapshot();
        });
        if (!stepUnderWay)
            stopper.join();
    }

    PlotSurface& area;
    const int landingLook;
    std::atomic<bool> stopped{false};
    mutable int looks = 0;
    mutable std::thread stopper;
    mutable QImage atStop;
};

// With two points the exhaustive side looks at its stop request before each of its two red lines
// (looks 1 and 8), twice per step, and before the yellow pair (look 11). A Stop that lands right
// after such a look must still find nothing drawn after it returns.
TEST(RaceStop, NothingIsDrawnAfterAStopThatLandsBetweenALookAndItsDrawing)
{
    struct Landing {
        const char* name;
        int look;
    };
    for (const Landing landing : {Landing{"first red line", 1}, Landing{"last red line", 8},
                                  Landing{"yellow pair", 11}}) {
        SCOPED_TRACE(landing.name);
        PlotSurface area(threadsAreaWidth, threadsAreaHeight);
        PointList<Point> list;
        list.pushFront({1, 1});
        list.pushFront({4, 5});
        SearchState<Point> state;
        std::atomic<int> speed{0};
        QProgressBar bar;
        ProgressChannel progress([&bar](int position) { bar.setValue(position); }, nullptr);
        StopLandingAtLook worker(area, landing.look);
        runRaceSide<ExhaustiveSearch>(worker, list, state, area, progress, speed);
        EXPECT_EQ(area.snapshot(), worker.pictureAtStop());
    }
}

TEST(ProgressChannel, PositionsArriveInOrderAndThoseOnTheirWayAtShutAreDropped)
{
    QProgressBar bar;
    bar.setRange(0, 100);
    ProgressChannel channel([&bar](int position) { bar.setValue(position); }, nullptr);
    std::vector<int> shown;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&shown](int position) { shown.push_back(position); });

    channel.open();
    std::thread worker([&channel] {
        for (int position : {25, 50, 75})
            channel.post(position);
    });
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_THAT(shown, ElementsAre(25, 50, 75));

    // a position already queued when Stop shuts the channel and resets the bar
    channel.post(100);
    channel.shut();
    bar.setValue(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.value(), 0);

    channel.open();
    channel.post(11);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.value(), 11);
}

} // namespace
