// SPDX-License-Identifier: MIT
// Faults injected into the running windows: a node that cannot be allocated, a worker thread
// that cannot be created, and exceptions thrown in a queued worker notification and a timer tick.

#include "support/ExerciserChecks.h"

#include "app/Layout.h"
#include "app/MovingPointField.h"
#include "app/kxCPThreads.h"
#include "app/kxClosestPair.h"
#include "app/kxSobre.h"
#include "support/PixelCounts.h"
#include "support/UiTestSupport.h"
#include "ui/KxApplication.h"
#include "ui/PaintBox.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"
#include "ui/TrackBar.h"

#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Track bar value for a race that should still be under way when its window is closed; the tests
// that wait for the end set 0 instead.
constexpr int kSlowSpeed = 1000;
constexpr int kWorkersEndMs = 5000;

// Closes every error box that opens while it lives and remembers what each one said.
class ErrorBoxes {
public:
    ErrorBoxes()
    {
        // The poller keeps ticking inside a modal box's own event loop, so a box that blocks the
        // code that opened it is still found and closed. Without that, a test would hang on the
        // first error shown.
        QObject::connect(&poller, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The cast gives null when no modal widget is active or when it is not a message box.
            // The visibility test keeps a box that has already been closed from being recorded a
            // second time.
            if (box == nullptr || !box->isVisible())
                return;
            texts.push_back(box->text());
            // The flag is sticky: one box with the wrong title or icon leaves it false, whatever
            // the later boxes look like.
            titlesRight = titlesRight && box->windowTitle() == QStringLiteral("Kalvex 2.0")
                && box->icon() == QMessageBox::Critical;
            box->close();
        });
        poller.start(uitest::pollIntervalMs);
    }

    std::vector<QString> texts;
    bool titlesRight = true;

private:
    // Declared last, so it is destroyed first: no tick can reach `texts` after that vector is
    // gone.
    QTimer poller;
};

QString badAllocText()
{
    // The wording of this message depends on the standard library, so it is asked for here rather
    // than written out as a literal.
    return QString::fromUtf8(std::bad_alloc().what());
}

class NodeAllocationFailure : public testing::Test {
protected:
    // The countdown is shared by the whole program. Setting it to 0 keeps one that a test left
    // unspent from failing a node in a later test.
    void TearDown() override { pointNodeAllocationFailsIn = 0; }
};

TEST_F(NodeAllocationFailure, ThreadsWindowShowsTheErrorKeepsItsListsWholeAndGoesOn)
{
    TkxCPThreadsF window(nullptr);
    window.show();
    // a click's node, and the seventh node of a batch (the fourth of cpList, the third of bfList)
    for (const int failingPush : {1, 7}) {
        SCOPED_TRACE(failingPush);
        // The second round starts from empty lists again, which the exact counts below depend on.
        window.SpeedButtonClearClick();
        window.PaintBox1MouseDown(20, 20);
        window.PaintBox2MouseDown(30, 30);
        ErrorBoxes boxes;
        // Armed after the two setup clicks, because those take nodes as well and would use up the
        // countdown. Here 1 fails the very next node, and 7 lets six nodes through first.
        pointNodeAllocationFailsIn = failingPush;
        if (failingPush == 1)
            window.PaintBox1MouseDown(40, 40);
        else
            window.SpeedButtonRandomClick();
        // The text is recorded by the poller, so events must run until the box has been seen; the
        // comparisons after it need the entry to exist.
        ASSERT_TRUE(uitest::waitUntil([&boxes] { return !boxes.texts.empty(); }));
        EXPECT_EQ(boxes.texts, std::vector<QString>{badAllocText()});
        EXPECT_TRUE(boxes.titlesRight);
        EXPECT_EQ(exerciser::listConsistent("cpList", *cpList), QString());
        EXPECT_EQ(exerciser::listConsistent("bfList", *bfList), QString());
        // With 1, the failed click adds nothing and the setup point remains. With 7, the six nodes
        // made before the failure went three to each list, so both hold 1 + 3 = 4 points. What was
        // added before the failure is kept, not rolled back.
        EXPECT_EQ(cpList->count, failingPush == 1 ? 1 : 4);
        EXPECT_EQ(bfList->count, failingPush == 1 ? 1 : 4);
        EXPECT_TRUE(window.isVisible());
        // the points that are in the lists still show, before any other action
        EXPECT_EQ(exerciser::marksAgree("left", window.cpArea().snapshot(), *cpList, {clBlack, clRed}, {clRed}),
                  QString());
        EXPECT_EQ(exerciser::marksAgree("right", window.bfArea().snapshot(), *bfList, {clBlack, clRed}, {clRed}),
                  QString());

        // the window goes on: the next click adds its point and every mark shows again
        window.PaintBox1MouseDown(60, 60);
        window.PaintBox2MouseDown(60, 60);
        EXPECT_EQ(exerciser::marksAgree("left", window.cpArea().snapshot(), *cpList, {clBlack, clRed}, {clRed}),
                  QString());
        EXPECT_EQ(exerciser::marksAgree("right", window.bfArea().snapshot(), *bfList, {clBlack, clRed}, {clRed}),
                  QString());
        // Still one box after two more clicks: the countdown fails a single node and does not fire
        // again.
        EXPECT_EQ(boxes.texts.size(), 1u);
    }
    window.close();
}

TEST_F(NodeAllocationFailure, ClosestPairWindowShowsTheErrorKeepsItsListWholeAndGoesOn)
{
    TkxClosestPairF window(nullptr);
    window.show();
    // Asks the shared field for its list on each call instead of holding a reference across the
    // operations.
    const auto list = []() -> const PointList<MovingPoint>& { return *movingPointField().list(); };
    for (const int failingPush : {1, 12}) {
        SCOPED_TRACE(failingPush);
        window.SpeedButtonClearClick();
        // Three points are enough for a closest pair, so a yellow pair is already on the surface
        // when the failure strikes.
        for (const int at : {20, 80, 140})
            window.PaintBox1MouseDown(at, at);
        ErrorBoxes boxes;
        pointNodeAllocationFailsIn = failingPush;
        if (failingPush == 1)
            window.PaintBox1MouseDown(200, 200);
        else
            window.SpeedButtonRandomClick();
        ASSERT_TRUE(uitest::waitUntil([&boxes] { return !boxes.texts.empty(); }));
        EXPECT_EQ(boxes.texts, std::vector<QString>{badAllocText()});
        EXPECT_TRUE(boxes.titlesRight);
        EXPECT_EQ(exerciser::listConsistent("movingList", list()), QString());
        // A failed click leaves the 3 setup points. In the batch the twelfth node fails after
        // eleven were made, so 3 + 11 = 14 stay, and the next click brings 15.
        EXPECT_EQ(list().count, failingPush == 1 ? 3 : 14);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(exerciser::marksAgree("area", window.PaintBox1->surface().snapshot(), list(),
                                        {clBlack, clRed, clYellow}, {clRed, clYellow}),
                  QString());

        window.PaintBox1MouseDown(300, 300);
        EXPECT_EQ(list().count, failingPush == 1 ? 4 : 15);
        EXPECT_EQ(exerciser::marksAgree("area", window.PaintBox1->surface().snapshot(), list(),
                                        {clBlack, clRed, clYellow}, {clRed, clYellow}),
                  QString());
        EXPECT_EQ(boxes.texts.size(), 1u);
    }
    window.close();
}

// A window whose lists cannot be created shows the error and stays inert: no handler touches a
// list, no race starts, and it still closes. Allocations 1 and 2 make cpList, 3 and 4 bfList.
TEST_F(NodeAllocationFailure, ThreadsWindowWhoseListsCannotBeMadeIsInert)
{
    for (const int failingNode : {1, 2, 3, 4}) {
        SCOPED_TRACE(failingNode);
        // Must exist before the window, since the constructor is what raises the error here.
        ErrorBoxes boxes;
        pointNodeAllocationFailsIn = failingNode;
        TkxCPThreadsF window(nullptr);
        ASSERT_TRUE(uitest::waitUntil([&boxes] { return !boxes.texts.empty(); }));
        EXPECT_EQ(boxes.texts, std::vector<QString>{badAllocText()});
        // Holds if at least one list is missing. When node 3 or 4 fails, cpList's two nodes have
        // already been allocated, so testing both pointers for null would be too strict.
        EXPECT_FALSE(cpList && bfList);
        window.show();
        window.PaintBox1MouseDown(10, 10);
        window.PaintBox2MouseDown(10, 10);
        window.SpeedButtonRandomClick();
        window.SpeedButtonClearClick();
        window.SpeedButtonAboutClick();
        window.SpeedButtonStartClick();
        EXPECT_FALSE(window.workerRuns());
        EXPECT_EQ(kxSobreF, nullptr);
        // A new surface of the same size is the reference for an area on which nothing was drawn.
        EXPECT_EQ(window.cpArea().snapshot(), PlotSurface(threadsAreaWidth, threadsAreaHeight).snapshot());
        window.SpeedButtonExitClick();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(boxes.texts.size(), 1u);
    }
}

TEST_F(NodeAllocationFailure, ClosestPairWindowWhoseListCannotBeMadeIsInert)
{
    ErrorBoxes boxes;
    pointNodeAllocationFailsIn = 1;
    TkxClosestPairF window(nullptr);
    ASSERT_TRUE(uitest::waitUntil([&boxes] { return !boxes.texts.empty(); }));
    EXPECT_FALSE(movingPointField().isOpen());
    window.show();
    window.PaintBox1MouseDown(10, 10);
    window.SpeedButtonRandomClick();
    // The tick handler is called directly, so the test covers it without depending on whether the
    // timer is running.
    window.Timer1Timer();
    EXPECT_EQ(movingPointField().list(), nullptr);
    EXPECT_EQ(window.PaintBox1->surface().snapshot(),
              PlotSurface(closestPairAreaWidth, closestPairAreaHeight).snapshot());
    window.SpeedButtonExitClick();
    EXPECT_EQ(boxes.texts.size(), 1u);
}

// Which workers fail to get a thread: 1 is the divide-and-conquer side, 2 the exhaustive side.
struct CreationCase {
    const char* name;
    // Launch numbers counted from 1 within one race; more than one may be listed.
    std::vector<int> failing;
};

class WorkerCreationFailure : public testing::TestWithParam<CreationCase> {
protected:
    void SetUp() override
    {
        window = std::make_unique<TkxCPThreadsF>(nullptr);
        window->show();
        // Both sides get the same three points, so the two workers race over equal input.
        for (const Point point : {Point{10, 10}, Point{50, 20}, Point{12, 40}}) {
            window->PaintBox1MouseDown(point.x, point.y);
            window->PaintBox2MouseDown(point.x, point.y);
        }
        const std::vector<int> failing = GetParam().failing;
        // The counter is shared through a pointer because the callback outlives SetUp and a
        // std::function may be copied; every copy must go on counting from the same number.
        auto launches = std::make_shared<int>(0);
        WorkerThread::injectCreationFailure([failing, launches](WorkerThread&) {
            const int launch = ++*launches;
            // True makes this launch fail. The divide-and-conquer side is launched first, so in
            // the first race launch numbers and side numbers coincide.
            return std::find(failing.begin(), failing.end(), launch) != failing.end();
        });
    }

    void TearDown() override
    {
        // The hook belongs to the class, not to one window, so it is emptied before other tests
        // launch workers.
        WorkerThread::injectCreationFailure({});
        window.reset();
        uitest::flushDeferredDeletes();
    }

    bool fails(int side) const
    {
        // Reads the same list as the injected callback, so the expectations follow the parameter
        // and one test body serves all three cases.
        const auto& failing = GetParam().failing;
        return std::find(failing.begin(), failing.end(), side) != failing.end();
    }

    std::unique_ptr<TkxCPThreadsF> window;
};

TEST_P(WorkerCreationFailure, TheFailedSideStaysStillTheOtherRacesAndStopResets)
{
    window->TrackBar1->setValue(0);
    // Both pictures are taken before the start. A failed side must match its picture exactly,
    // while a side that raced must differ from it.
    const QImage leftBefore = window->cpArea().snapshot();
    const QImage rightBefore = window->bfArea().snapshot();
    window->SpeedButtonStartClick();
    ASSERT_TRUE(uitest::waitUntil([this] { return !window->workerRuns(); }, kWorkersEndMs));
    const QImage leftAfter = window->cpArea().snapshot();
    const QImage rightAfter = window->bfArea().snapshot();
    EXPECT_EQ(leftAfter == leftBefore, fails(1));
    EXPECT_EQ(rightAfter == rightBefore, fails(2));
    EXPECT_EQ(hasColour(leftAfter, clYellow), !fails(1));
    EXPECT_EQ(hasColour(rightAfter, clYellow), !fails(2));
    EXPECT_EQ(window->ProgressBar1->value(), fails(1) ? 0 : 100);
    EXPECT_EQ(window->ProgressBar2->value(), fails(2) ? 0 : 100);
    // The end of the workers does not bring Start back; the window waits for Stop, even when
    // neither side got a thread.
    EXPECT_FALSE(window->SpeedButtonStart->isEnabled());
    EXPECT_TRUE(window->SpeedButtonStop->isEnabled());

    window->SpeedButtonStopClick();
    EXPECT_EQ(window->ProgressBar1->value(), 0);
    EXPECT_EQ(window->ProgressBar2->value(), 0);
    window->PaintBox1MouseDown(100, 100);
    // The three points from SetUp plus this click make 4, which shows that Stop kept the list and
    // made the window accept clicks again.
    EXPECT_EQ(cpList->count, 4);
}

TEST_P(WorkerCreationFailure, ClosingMidRaceNeitherWaitsForTheFailedSideNorHangs)
{
    window->TrackBar1->setValue(kSlowSpeed);
    window->SpeedButtonStartClick();
    // Gives a worker that did get its thread a moment to be in the middle of its work when Exit is
    // clicked.
    uitest::processEventsFor(20);
    window->SpeedButtonExitClick();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->workerRuns());
    // By the time the click returns the lists are gone, so no worker may still be running then.
    EXPECT_FALSE(cpList);
    EXPECT_FALSE(bfList);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sides, WorkerCreationFailure,
                         testing::Values(CreationCase{"DivideConquerSide", {1}},
                                         CreationCase{"ExhaustiveSide", {2}}, CreationCase{"BothSides", {1, 2}}),
                         [](const testing::TestParamInfo<CreationCase>& tested) { return std::string(tested.param.name); });

TEST(ThrowingNotification, AnExceptionInAWorkersEndIsShownOnceAndTheWorkerIsStillFreed)
{
    TkxCPThreadsF window(nullptr);
    window.show();
    window.TrackBar1->setValue(0);
    window.SpeedButtonRandomClick();
    ErrorBoxes boxes;
    window.SpeedButtonStartClick();
    // A QPointer turns null when its object is destroyed, so the freeing can be checked without
    // touching a dead worker.
    std::vector<QPointer<WorkerThread>> workers;
    for (WorkerThread* worker : window.findChildren<WorkerThread*>()) {
        workers.emplace_back(worker);
        // Connected before events are processed again, so the queued end notification cannot have
        // been delivered yet.
        QObject::connect(worker, &WorkerThread::ended, [] { throw std::runtime_error("Falha ao terminar"); });
    }
    ASSERT_EQ(workers.size(), 2u);
    // Two workers each throw once, so two boxes are due. Both conditions are needed because a
    // worker may be done before its box has been seen.
    ASSERT_TRUE(uitest::waitUntil([&window, &boxes] { return !window.workerRuns() && boxes.texts.size() == 2; },
                                  kWorkersEndMs));
    // Leaves time for a repeated box to turn up before the texts are compared.
    uitest::processEventsFor(20);
    EXPECT_EQ(boxes.texts, (std::vector<QString>{"Falha ao terminar", "Falha ao terminar"}));
    EXPECT_TRUE(boxes.titlesRight);
    uitest::flushDeferredDeletes();
    for (const auto& worker : workers)
        EXPECT_TRUE(worker.isNull());

    // the program goes on: a second race runs and ends
    window.SpeedButtonStopClick();
    // The throwing handlers were tied to the first pair of workers, so this race must add no box.
    window.SpeedButtonStartClick();
    EXPECT_TRUE(uitest::waitUntil([&window] { return !window.workerRuns(); }, kWorkersEndMs));
    EXPECT_EQ(window.ProgressBar2->value(), 100);
    EXPECT_EQ(boxes.texts.size(), 2u);
    window.close();
}

TEST(ThrowingTick, AnExceptionInATimerTickIsShownOnceAndTheTicksGoOn)
{
    Timer timer(nullptr, 1);
    int ticks = 0;
    QObject::connect(&timer, &Timer::timeout, [&ticks] {
        // The exception is caught inside the slot, since Qt does not support exceptions that pass
        // through its signal delivery.
        guarded([&ticks] {
            // The count goes up before the throw, so tick 4 does not throw again. Reaching 10 then
            // proves that the timer outlived the failure.
            if (++ticks == 3)
                throw std::runtime_error("Falha no relógio");
        });
    });
    ErrorBoxes boxes;
    timer.setEnabled(true);
    EXPECT_TRUE(uitest::waitUntil([&ticks] { return ticks >= 10; }));
    timer.setEnabled(false);
    EXPECT_EQ(boxes.texts, std::vector<QString>{"Falha no relógio"});
    EXPECT_TRUE(boxes.titlesRight);
}

} // namespace
