// SPDX-License-Identifier: MIT
#include "app/Layout.h"
#include "app/RaceSide.h"
#include "app/RaceWorkers.h"

#include "plot/PlotSurface.h"
#include "support/PixelCounts.h"
#include "support/UiTestSupport.h"
#include "ui/WorkerThread.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// slow enough that a stop always lands mid-race, fast enough that the first step comes soon
constexpr int racePauseMs = 40;

// One race side as the window has it, without the window: a surface, a recorded progress display
// and the worker field, over three points that the exhaustive worker visits in nine paced steps.
class RaceSideTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const Point point : {Point{10, 10}, Point{50, 20}, Point{12, 40}})
            list->pushFront(point);
        side = std::make_unique<RaceSide>(
            list, state, area, [this](int position) { shown.push_back(position); }, worker, speed);
    }

    void TearDown() override
    {
        WorkerThread::injectCreationFailure({});
        side.reset();
        uitest::flushDeferredDeletes();
    }

    std::unique_ptr<PointList<Point>> list = std::make_unique<PointList<Point>>();
    SearchState<Point> state;
    PlotSurface area{threadsAreaWidth, threadsAreaHeight};
    std::vector<int> shown;
    WorkerThread* worker = nullptr;
    std::atomic<int> speed{racePauseMs};
    std::unique_ptr<RaceSide> side;
};

// The close wait: after a stop, the wait returns only once the worker's end has cleared the
// field, and nothing the worker draws or posts after the stop shows.
TEST_F(RaceSideTest, StopThenTheCloseWaitEndsWithTheFieldClearAndNothingAfterTheStop)
{
    side->start<TBFThread>();
    QPointer<WorkerThread> running(worker);
    ASSERT_TRUE(side->racing());
    ASSERT_TRUE(uitest::waitUntil([this] { return !shown.empty(); }));

    side->stop();
    const QImage atStop = area.snapshot();
    const std::vector<int> shownAtStop = shown;
    side->joinWorker();

    EXPECT_FALSE(side->racing());
    EXPECT_EQ(worker, nullptr);
    uitest::processEventsFor(2 * racePauseMs);
    EXPECT_EQ(area.snapshot(), atStop);
    EXPECT_FALSE(hasColour(atStop, clYellow));
    EXPECT_EQ(shown, shownAtStop);
    // the search ran on to its end unseen, leaving the list whole
    EXPECT_EQ(list->count, 3);
    uitest::flushDeferredDeletes();
    EXPECT_TRUE(running.isNull());
}

// a worker whose thread cannot be created counts as ended: the wait does not hang on it
TEST_F(RaceSideTest, TheCloseWaitEndsForAWorkerWhoseThreadCouldNotBeCreated)
{
    WorkerThread::injectCreationFailure([](WorkerThread&) { return true; });
    const QImage before = area.snapshot();
    side->start<TBFThread>();
    ASSERT_TRUE(side->racing());
    side->joinWorker();
    EXPECT_FALSE(side->racing());
    EXPECT_EQ(area.snapshot(), before);
    EXPECT_TRUE(shown.empty());
}

// a side that goes in mid-race (its window destroyed without closing) stops and joins its worker
// before the list and the area go
TEST_F(RaceSideTest, ASideDestroyedMidRaceJoinsItsWorkerFirst)
{
    side->start<TBFThread>();
    ASSERT_TRUE(uitest::waitUntil([this] { return !shown.empty(); }));
    side.reset();
    EXPECT_EQ(worker, nullptr);
    const QImage atEnd = area.snapshot();
    list.reset();
    uitest::processEventsFor(2 * racePauseMs);
    EXPECT_EQ(area.snapshot(), atEnd);
}

} // namespace
