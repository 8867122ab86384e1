// SPDX-License-Identifier: MIT
#include "app/kxCPThreads.h"
#include "app/kxSobre.h"

#include "support/PixelCounts.h"
#include "support/PointListHelpers.h"
#include "support/UiTestSupport.h"
#include "ui/PaintBox.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"
#include "ui/TrackBar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using testing::ElementsAre;

constexpr int kSlowSpeed = 1000;
// far beyond any race of these tests at the slider's zero, and far below one paced race
constexpr int kPromptlyMs = 5000;
// N+=20 pressed this often: 2,000 points a side
constexpr int kLargeRaceBatches = 100;

class ThreadsRaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TkxCPThreadsF>(nullptr);
        window->TrackBar1->setValue(0);
        QObject::connect(window->ProgressBar1, &QProgressBar::valueChanged,
                         [this](int position) { leftBar.push_back(position); });
        QObject::connect(window->ProgressBar2, &QProgressBar::valueChanged,
                         [this](int position) { rightBar.push_back(position); });
    }

    void TearDown() override
    {
        WorkerThread::injectCreationFailure({});
        window.reset();
        uitest::flushDeferredDeletes();
    }

    void pushLeft(std::initializer_list<Point> points)
    {
        for (const Point& point : points)
            window->PaintBox1MouseDown(point.x, point.y);
    }
    void pushRight(std::initializer_list<Point> points)
    {
        for (const Point& point : points)
            window->PaintBox2MouseDown(point.x, point.y);
    }

    // start a race and serve events until both workers have ended
    void race()
    {
        window->SpeedButtonStartClick();
        ASSERT_TRUE(uitest::waitUntil([this] { return !window->workerRuns(); }));
    }

    // adds batches of random points to both areas, starts a slow race and lets it run a moment;
    // gives the race's workers
    QList<WorkerThread*> startSlowRace(int batches)
    {
        for (int i = 0; i < batches; ++i)
            window->SpeedButtonRandomClick();
        window->TrackBar1->setValue(kSlowSpeed);
        window->show();
        window->SpeedButtonStartClick();
        const QList<WorkerThread*> workers = window->findChildren<WorkerThread*>();
        uitest::processEventsFor(50);
        return workers;
    }

    std::vector<bool> enabledButtons() const
    {
        std::vector<bool> states;
        for (SpeedButton* button : {window->SpeedButtonExit, window->SpeedButtonClear, window->SpeedButtonRandom,
                                    window->SpeedButtonAbout, window->SpeedButtonStart, window->SpeedButtonStop})
            states.push_back(button->isEnabled());
        return states;
    }

    QImage left() { return window->cpArea().snapshot(); }
    QImage right() { return window->bfArea().snapshot(); }

    std::unique_ptr<TkxCPThreadsF> window;
    std::vector<int> leftBar;
    std::vector<int> rightBar;
};

TEST_F(ThreadsRaceTest, EmptyListsRaceShowsNothingWhileTheClockCounts)
{
    race();
    EXPECT_THAT(enabledButtons(), ElementsAre(true, false, false, false, false, true));
    EXPECT_TRUE(window->Timer1->isEnabled());
    EXPECT_TRUE(everyPixelIs(left(), clBlack));
    EXPECT_TRUE(everyPixelIs(right(), clBlack));
    EXPECT_THAT(leftBar, ElementsAre());
    EXPECT_THAT(rightBar, ElementsAre());

    window->SpeedButtonStopClick();
    EXPECT_THAT(enabledButtons(), ElementsAre(true, true, true, true, true, false));
    EXPECT_FALSE(window->Timer1->isEnabled());
}

TEST_F(ThreadsRaceTest, TwoPointsInBothListsOnlyTheExhaustiveSideDrawsAndHighlights)
{
    pushLeft({{20, 30}, {60, 30}});
    pushRight({{20, 30}, {60, 30}});
    race();

    EXPECT_THAT(leftBar, ElementsAre());
    EXPECT_THAT(rightBar, ElementsAre(25, 50, 75, 100));
    EXPECT_FALSE(hasColour(left(), clYellow));
    EXPECT_EQ(left().pixel(40, 30), clBlack);
    EXPECT_EQ(right().pixel(20, 30), clYellow);
    EXPECT_EQ(right().pixel(60, 30), clYellow);
    EXPECT_EQ(right().pixel(40, 30), clYellow);
    // finished: the buttons stay as Start set them, the bars keep their last positions
    EXPECT_THAT(enabledButtons(), ElementsAre(true, false, false, false, false, true));
    EXPECT_EQ(window->ProgressBar2->value(), 100);

    window->SpeedButtonStopClick();
    EXPECT_EQ(window->ProgressBar1->value(), 0);
    EXPECT_EQ(window->ProgressBar2->value(), 0);
}

TEST_F(ThreadsRaceTest, OnePointOnTheExhaustiveSideJumpsToOneHundredWithoutYellow)
{
    pushRight({{100, 100}});
    race();
    EXPECT_THAT(rightBar, ElementsAre(100));
    EXPECT_FALSE(hasColour(right(), clYellow));
    EXPECT_EQ(right().pixel(100, 100), clRed);
}

TEST_F(ThreadsRaceTest, ThreePointsOnTheDivideConquerSideEndInTheYellowPair)
{
    pushLeft({{10, 10}, {50, 20}, {12, 40}});
    race();
    EXPECT_THAT(leftBar, ElementsAre(50, 100));
    EXPECT_THAT(rightBar, ElementsAre());
    const QImage picture = left();
    EXPECT_EQ(picture.pixel(12, 40), clYellow);
    EXPECT_EQ(picture.pixel(10, 10), clYellow);
    EXPECT_EQ(picture.pixel(11, 25), clYellow);
    EXPECT_EQ(picture.pixel(50, 20), clRed);
    EXPECT_EQ(picture.pixel(31, 30), clRed);
    EXPECT_EQ(picture.pixel(30, 15), clRed);
}

TEST_F(ThreadsRaceTest, TwoRacesInARowRunOverTheOrderTheFirstLeft)
{
    pushLeft({{10, 10}, {50, 20}, {12, 40}});
    race();
    EXPECT_THAT(walk(*cpList), ElementsAre(Point{10, 10}, Point{50, 20}, Point{12, 40}));
    window->SpeedButtonStopClick();
    leftBar.clear();

    race();
    EXPECT_THAT(leftBar, ElementsAre(50, 100));
    EXPECT_EQ(cpSearchState.closestA, (Point{12, 40}));
    EXPECT_EQ(cpSearchState.closestB, (Point{10, 10}));
    EXPECT_EQ(left().pixel(11, 25), clYellow);
}

TEST_F(ThreadsRaceTest, StopMidRaceFreezesTheAreasAndHoldsTheBarsAtZero)
{
    for (int i = 0; i < 3; ++i)
        window->SpeedButtonRandomClick();
    window->TrackBar1->setValue(20);
    window->SpeedButtonStartClick();
    ASSERT_TRUE(uitest::waitUntil([this] { return window->ProgressBar2->value() > 0; }));

    window->SpeedButtonStopClick();
    EXPECT_THAT(enabledButtons(), ElementsAre(true, true, true, true, true, false));
    // stopping: the list handlers do nothing until both workers have ended
    window->PaintBox1MouseDown(5, 5);
    window->PaintBox2MouseDown(5, 5);
    ASSERT_TRUE(uitest::waitUntil([this] { return !window->workerRuns(); }));
    EXPECT_EQ(cpList->count, 60);
    EXPECT_EQ(bfList->count, 60);

    const QImage leftAfterStop = left();
    const QImage rightAfterStop = right();
    uitest::processEventsFor(100);
    EXPECT_EQ(left(), leftAfterStop);
    EXPECT_EQ(right(), rightAfterStop);
    EXPECT_FALSE(hasColour(leftAfterStop, clYellow));
    EXPECT_FALSE(hasColour(rightAfterStop, clYellow));
    EXPECT_EQ(window->ProgressBar1->value(), 0);
    EXPECT_EQ(window->ProgressBar2->value(), 0);
    // the searches ran on to their ends: both lists are whole
    EXPECT_EQ(walk(*cpList).size(), 60u);
    EXPECT_EQ(walk(*bfList).size(), 60u);

    window->PaintBox1MouseDown(5, 5);
    EXPECT_EQ(cpList->count, 61);
}

// Stopping: the buttons are enabled again, but until both end notifications have arrived the
// lists still belong to the workers. Nothing here serves events, so the ends stay queued.
TEST_F(ThreadsRaceTest, WhileStoppingStartSobreAndTheListActionsWaitForBothEnds)
{
    pushLeft({{10, 10}, {50, 20}, {12, 40}});
    pushRight({{10, 10}, {50, 20}, {12, 40}});
    window->TrackBar1->setValue(kSlowSpeed);
    window->SpeedButtonStartClick();
    window->SpeedButtonStopClick();
    EXPECT_THAT(enabledButtons(), ElementsAre(true, true, true, true, true, false));
    const QImage leftStopped = left();

    window->SpeedButtonStartClick();
    window->SpeedButtonAboutClick();
    window->SpeedButtonRandomClick();
    window->SpeedButtonClearClick();
    window->PaintBox1MouseDown(100, 100);
    window->PaintBox2MouseDown(100, 100);
    EXPECT_EQ(window->findChildren<WorkerThread*>().size(), 2);
    EXPECT_EQ(kxSobreF, nullptr);
    EXPECT_FALSE(window->Timer1->isEnabled());
    EXPECT_EQ(cpList->count, 3);
    EXPECT_EQ(bfList->count, 3);
    EXPECT_EQ(left(), leftStopped);

    ASSERT_TRUE(uitest::waitUntil([this] { return !window->workerRuns(); }));
    window->SpeedButtonStartClick();
    EXPECT_TRUE(window->workerRuns());
    window->SpeedButtonStopClick();
    ASSERT_TRUE(uitest::waitUntil([this] { return !window->workerRuns(); }));
}

TEST_F(ThreadsRaceTest, StopBeforeTheBodiesBeginRunsNothing)
{
    pushLeft({{10, 10}, {50, 20}, {12, 40}});
    pushRight({{10, 10}, {50, 20}, {12, 40}});
    const QImage leftBefore = left();
    const QImage rightBefore = right();
    // each worker is asked to stop as its thread is about to start
    WorkerThread::injectCreationFailure([](WorkerThread& worker) {
        worker.requestStop();
        return false;
    });
    race();
    EXPECT_EQ(left(), leftBefore);
    EXPECT_EQ(right(), rightBefore);
    EXPECT_THAT(leftBar, ElementsAre());
    EXPECT_THAT(rightBar, ElementsAre());
}

TEST_F(ThreadsRaceTest, ClicksDuringARaceAddNothing)
{
    pushRight({{10, 10}, {50, 20}});
    window->TrackBar1->setValue(kSlowSpeed);
    window->SpeedButtonStartClick();
    const QImage leftBefore = left();
    window->PaintBox1MouseDown(100, 100);
    window->PaintBox2MouseDown(100, 100);
    window->SpeedButtonRandomClick();
    window->SpeedButtonClearClick();
    EXPECT_EQ(cpList->count, 0);
    EXPECT_EQ(bfList->count, 2);
    EXPECT_EQ(left(), leftBefore);
    EXPECT_EQ(right().pixel(100, 100), clBlack);
    window->SpeedButtonStopClick();
    ASSERT_TRUE(uitest::waitUntil([this] { return !window->workerRuns(); }));
}

TEST_F(ThreadsRaceTest, ClosingMidRaceWaitsForBothWorkersBeforeReleasingTheLists)
{
    const QList<WorkerThread*> workers = startSlowRace(3);
    ASSERT_EQ(workers.size(), 2);
    // a second close request queued before the first close is ignored when it comes
    int secondCloses = 0;
    QTimer::singleShot(0, window.get(), [this, &secondCloses] {
        window->SpeedButtonExitClick();
        ++secondCloses;
    });

    QElapsedTimer clock;
    clock.start();
    window->SpeedButtonExitClick();
    EXPECT_LT(clock.elapsed(), kPromptlyMs);

    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->workerRuns());
    for (const WorkerThread* worker : workers)
        EXPECT_TRUE(worker->isFinished());
    EXPECT_FALSE(cpList);
    EXPECT_FALSE(bfList);
    const QImage leftAfterClose = left();
    const QImage rightAfterClose = right();
    uitest::processEventsFor(50);
    EXPECT_EQ(secondCloses, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(left(), leftAfterClose);
    EXPECT_EQ(right(), rightAfterClose);
}

// An exit request (a session ending) that comes while closing waits for the workers does not
// cut the wait short: the lists go only once both workers have ended. A list freed under a
// running worker is a use after free under AddressSanitizer.
TEST_F(ThreadsRaceTest, AnExitRequestDuringTheCloseWaitLeavesTheListsUntilBothWorkersHaveEnded)
{
    // enough points that the stopped exhaustive worker takes a while over the rest of its search
    const QList<WorkerThread*> workers = startSlowRace(kLargeRaceBatches);
    ASSERT_EQ(workers.size(), 2);
    bool exitRequested = false;
    QTimer::singleShot(0, [&exitRequested] {
        exitRequested = true;
        QCoreApplication::exit(0);
    });

    window->SpeedButtonExitClick();

    for (const WorkerThread* worker : workers)
        EXPECT_TRUE(worker->isFinished());
    EXPECT_FALSE(cpList);
    EXPECT_FALSE(bfList);
    // the request still to come ends a loop of its own, so that the loops of later tests run
    if (!exitRequested)
        QCoreApplication::exec();
}

TEST_F(ThreadsRaceTest, ClosingWhileIdleReleasesTheListsAtOnce)
{
    window->SpeedButtonRandomClick();
    window->show();
    window->SpeedButtonExitClick();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(cpList);
    EXPECT_FALSE(bfList);
}

TEST_F(ThreadsRaceTest, AWorkerWhoseThreadCannotBeCreatedStaysStillAndCountsAsEnded)
{
    pushLeft({{10, 10}, {50, 20}, {12, 40}});
    pushRight({{10, 10}, {50, 20}});
    // the divide-and-conquer worker is created first
    int launches = 0;
    WorkerThread::injectCreationFailure([&launches](WorkerThread&) { return ++launches == 1; });
    const QImage leftBefore = left();
    race();
    EXPECT_EQ(left(), leftBefore);
    EXPECT_THAT(leftBar, ElementsAre());
    EXPECT_THAT(rightBar, ElementsAre(25, 50, 75, 100));
    EXPECT_TRUE(hasColour(right(), clYellow));
    EXPECT_THAT(enabledButtons(), ElementsAre(true, false, false, false, false, true));
}

} // namespace
