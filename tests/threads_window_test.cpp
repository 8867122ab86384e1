// SPDX-License-Identifier: MIT
#include "app/Layout.h"
#include "app/kxCPThreads.h"
#include "app/kxMenuPrinc.h"
#include "app/kxSobre.h"

#include "plot/PointMarks.h"
#include "support/PixelCounts.h"
#include "support/PointListHelpers.h"
#include "support/ButtonLayout.h"
#include "support/UiTestSupport.h"
#include "ui/PaintBox.h"
#include "ui/RandomSource.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"
#include "ui/TrackBar.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using testing::ElementsAreArray;

// Drives the threads window through its handlers and widgets, then checks the two global point
// lists, the pixels of both drawing areas and the controls. The fixture builds a window for each
// of its tests, and with it come cpList and bfList, so a test can read them at once. The left area
// goes with cpList and the right one with bfList. Handlers are mostly called directly, without
// waiting for timers or input; the last test opens the window from the menu instead.
class ThreadsWindowTest : public testing::Test {
protected:
    void SetUp() override { window = std::make_unique<TkxCPThreadsF>(nullptr); }

    void TearDown() override
    {
        // The window goes first, so that deletions queued while it is destroyed are flushed within
        // the same test.
        window.reset();
        uitest::flushDeferredDeletes();
    }

    // Each call takes a new snapshot, so it reads the area as it stands at that moment. To check
    // many pixels, keep one snapshot, as the clear test does.
    QRgb leftPixel(int x, int y) { return window->cpArea().snapshot().pixel(x, y); }
    QRgb rightPixel(int x, int y) { return window->bfArea().snapshot().pixel(x, y); }

    std::unique_ptr<TkxCPThreadsF> window;
};

// One row of the layout table. Widget and parent are found through plain function pointers that
// take the form, so a lambda in a row may not capture anything. The geometry is relative to the
// parent.
struct Placement {
    const char* name;
    QWidget* (*widget)(TkxCPThreadsF&);
    QWidget* (*parent)(TkxCPThreadsF&);
    QRect geometry;
};

TEST_F(ThreadsWindowTest, OpensWithTheFixedLayout)
{
    const auto self = [](TkxCPThreadsF& form) -> QWidget* { return &form; };
    const auto panel1 = [](TkxCPThreadsF& form) -> QWidget* { return form.Panel1; };
    const auto panel2 = [](TkxCPThreadsF& form) -> QWidget* { return form.Panel2; };
    const auto panel3 = [](TkxCPThreadsF& form) -> QWidget* { return form.Panel3; };
    const auto panel4 = [](TkxCPThreadsF& form) -> QWidget* { return form.Panel4; };
    // Panel1, Panel4 and Panel3 stand side by side, spanning 0 to 50, 50 to 302 and 302 to 554,
    // with Panel2 below them from 343 down. The numbering runs against the positions: the left
    // area, PaintBox1, is in Panel4 and the right one in Panel3. Each area starts at 1, 1 in its
    // panel, so the left one is at 51, 1 in the window and the right one at 303, 1.
    const Placement placements[] = {
        {"Panel1", panel1, self, {0, 0, 50, 343}},
        {"SpeedButtonExit", [](TkxCPThreadsF& f) -> QWidget* { return f.SpeedButtonExit; }, panel1, columnButtonGeometry(0)},
        {"SpeedButtonClear", [](TkxCPThreadsF& f) -> QWidget* { return f.SpeedButtonClear; }, panel1, columnButtonGeometry(1)},
        {"SpeedButtonRandom", [](TkxCPThreadsF& f) -> QWidget* { return f.SpeedButtonRandom; }, panel1, columnButtonGeometry(2)},
        {"SpeedButtonAbout", [](TkxCPThreadsF& f) -> QWidget* { return f.SpeedButtonAbout; }, panel1, columnButtonGeometry(3)},
        {"SpeedButtonStart", [](TkxCPThreadsF& f) -> QWidget* { return f.SpeedButtonStart; }, panel1, columnButtonGeometry(4)},
        {"SpeedButtonStop", [](TkxCPThreadsF& f) -> QWidget* { return f.SpeedButtonStop; }, panel1, columnButtonGeometry(5)},
        {"TrackBar1", [](TkxCPThreadsF& f) -> QWidget* { return f.TrackBar1; }, panel1, {sliderX, sliderY, sliderWidth, sliderHeight}},
        {"Panel2", panel2, self, {0, 343, threadsClientWidth, 41}},
        {"ProgressBar1", [](TkxCPThreadsF& f) -> QWidget* { return f.ProgressBar1; }, panel2, {54, 8, 241, 16}},
        {"ProgressBar2", [](TkxCPThreadsF& f) -> QWidget* { return f.ProgressBar2; }, panel2, {307, 8, 241, 16}},
        {"Panel3", panel3, self, {302, 0, 252, 343}},
        {"Shape2", [](TkxCPThreadsF& f) -> QWidget* { return f.Shape2; }, panel3, {1, 1, threadsAreaWidth, threadsAreaHeight}},
        {"PaintBox2", [](TkxCPThreadsF& f) -> QWidget* { return f.PaintBox2; }, panel3, {1, 1, threadsAreaWidth, threadsAreaHeight}},
        {"Panel4", panel4, self, {50, 0, 252, 343}},
        {"Shape1", [](TkxCPThreadsF& f) -> QWidget* { return f.Shape1; }, panel4, {1, 1, threadsAreaWidth, threadsAreaHeight}},
        {"PaintBox1", [](TkxCPThreadsF& f) -> QWidget* { return f.PaintBox1; }, panel4, {1, 1, threadsAreaWidth, threadsAreaHeight}},
    };
    for (const Placement& placement : placements) {
        QWidget* widget = placement.widget(*window);
        EXPECT_EQ(widget->parentWidget(), placement.parent(*window)) << placement.name;
        EXPECT_EQ(widget->geometry(), placement.geometry) << placement.name;
    }

    // the areas stand where the scripts and the desktop tests click them
    EXPECT_EQ(window->PaintBox1->mapTo(window.get(), QPoint(0, 0)), QPoint(threadsLeftAreaX, threadsAreaY));
    EXPECT_EQ(window->PaintBox2->mapTo(window.get(), QPoint(0, 0)), QPoint(threadsRightAreaX, threadsAreaY));

    EXPECT_EQ(window->windowTitle(), ".. Threads");
    EXPECT_EQ(window->size(), QSize(threadsClientWidth, threadsClientHeight));
    EXPECT_EQ(window->Label1->text(), "0000");
    EXPECT_EQ(window->Label1->pos(), QPoint(8, 16));
    EXPECT_EQ(window->TrackBar1->minimum(), 0);
    EXPECT_EQ(window->TrackBar1->maximum(), 1000);
    // Value, hint and speed must agree from the start, before the slider has been moved.
    EXPECT_EQ(window->TrackBar1->value(), 100);
    EXPECT_EQ(window->TrackBar1->hint(), "100");
    EXPECT_EQ(window->speed().load(), 100);
    for (QProgressBar* bar : {window->ProgressBar1, window->ProgressBar2}) {
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 100);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_FALSE(bar->isTextVisible());
    }
    // Nothing runs at opening: the clock is off, and Stop is the one button that is disabled.
    EXPECT_FALSE(window->Timer1->isEnabled());
    EXPECT_EQ(window->Timer1->interval(), 1000);
    EXPECT_FALSE(window->SpeedButtonStop->isEnabled());
    for (SpeedButton* button : {window->SpeedButtonExit, window->SpeedButtonClear, window->SpeedButtonRandom,
                                window->SpeedButtonAbout, window->SpeedButtonStart})
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    EXPECT_EQ(window->SpeedButtonClear->toolTip(), "");
    EXPECT_EQ(window->SpeedButtonStop->toolTip(), "Stop");
    EXPECT_EQ(window->cpArea().width(), threadsAreaWidth);
    EXPECT_EQ(window->cpArea().height(), threadsAreaHeight);
    EXPECT_EQ(leftPixel(125, 170), clBlack);
    EXPECT_EQ(rightPixel(125, 170), clBlack);
    // Stops the test here if a list is absent, because the next lines dereference both.
    ASSERT_TRUE(cpList && bfList);
    EXPECT_EQ(cpList->count, 0);
    EXPECT_EQ(bfList->count, 0);
}

TEST_F(ThreadsWindowTest, ClickAddsAPointToItsOwnSideOnly)
{
    window->PaintBox1MouseDown(40, 60);
    EXPECT_THAT(walk(*cpList), ElementsAreArray({Point{40, 60}}));
    EXPECT_EQ(bfList->count, 0);
    EXPECT_EQ(leftPixel(40, 60), clRed);
    // The same position on the other side is still black, so the click was not drawn in both
    // areas.
    EXPECT_EQ(rightPixel(40, 60), clBlack);

    // The corner 0, 0 is an ordinary point and must be stored and drawn like any other.
    window->PaintBox2MouseDown(0, 0);
    EXPECT_THAT(walk(*bfList), ElementsAreArray({Point{0, 0}}));
    EXPECT_EQ(rightPixel(0, 0), clRed);
    EXPECT_EQ(cpList->count, 1);
}

TEST_F(ThreadsWindowTest, RandomBatchPutsTheSameTwentyPointsIntoBothLists)
{
    // Both generators start from one seed, so expectedSource replays the numbers the handler takes
    // from the shared source.
    randomSource().seed(20261214);
    RandomSource expectedSource;
    expectedSource.seed(20261214);
    std::vector<Point> expected;
    for (int i = 0; i < 20; ++i) {
        // x takes its number before y. Swapping the two statements would give different points
        // from the same seed.
        const std::int32_t x = expectedSource.next() % threadsAreaWidth;
        const std::int32_t y = expectedSource.next() % threadsAreaHeight;
        // Walking a list gives the newest point first, so each point goes in at the front: A, B, C
        // drawn in that order are expected as C, B, A.
        expected.insert(expected.begin(), Point{x, y});
    }

    window->SpeedButtonRandomClick();

    EXPECT_THAT(walk(*cpList), ElementsAreArray(expected));
    EXPECT_THAT(walk(*bfList), ElementsAreArray(expected));
    EXPECT_EQ(cpList->count, 20);
    EXPECT_EQ(bfList->count, 20);
    for (const Point& point : expected) {
        EXPECT_EQ(leftPixel(point.x, point.y), clRed);
        EXPECT_EQ(rightPixel(point.x, point.y), clRed);
    }
    // exactly forty numbers were taken
    EXPECT_EQ(randomSource().next(), expectedSource.next());
}

TEST_F(ThreadsWindowTest, ClearEmptiesBothListsAndWipesEveryLine)
{
    window->SpeedButtonRandomClick();
    // These lines belong to no point and run from one corner region to the other, so removing the
    // marks alone would leave them visible. The right one is red like the marks, so the wipe
    // cannot depend on colour.
    drawLine(window->cpArea(), clGray, 0, 0, 249, 340);
    drawLine(window->bfArea(), clRed, 0, 340, 249, 0);

    window->SpeedButtonClearClick();

    EXPECT_EQ(cpList->count, 0);
    EXPECT_EQ(bfList->count, 0);
    const QImage left = window->cpArea().snapshot();
    const QImage right = window->bfArea().snapshot();
    // The size is checked before the scan, since black pixels in a smaller image would say nothing
    // about the whole area.
    ASSERT_EQ(left.size(), QSize(threadsAreaWidth, threadsAreaHeight));
    ASSERT_EQ(right.size(), QSize(threadsAreaWidth, threadsAreaHeight));
    EXPECT_TRUE(everyPixelIs(left, clBlack));
    EXPECT_TRUE(everyPixelIs(right, clBlack));
}

TEST_F(ThreadsWindowTest, AboutRedrawsOnlyTheMarks)
{
    window->PaintBox1MouseDown(100, 100);
    window->PaintBox2MouseDown(200, 200);
    drawLine(window->cpArea(), clGray, 0, 20, 249, 20);
    // The pair is drawn on the surface only and neither end is in bfList. A redraw from the list
    // therefore leaves both 10, 300 and the stretch between the ends, such as 30, 300, black.
    highlightPair(window->bfArea(), SearchState<Point>{0, 1.0, {10, 300}, {60, 300}});

    // Arranged before the click, because the modal window is already open by the time the click
    // handler's work can be waited for.
    uitest::closeModalSoon();
    uitest::untilOpenedModalEnds([this] { window->SpeedButtonAboutClick(); });

    EXPECT_EQ(leftPixel(100, 100), clRed);
    EXPECT_EQ(rightPixel(200, 200), clRed);
    EXPECT_EQ(leftPixel(30, 20), clBlack);
    EXPECT_EQ(rightPixel(10, 300), clBlack);
    EXPECT_EQ(rightPixel(30, 300), clBlack);
}

TEST_F(ThreadsWindowTest, SliderHintAndSpeedFollowThePosition)
{
    // Covers both ends of the range. Each position differs from the one before it, starting from
    // 100, so every setValue is a real change and emits valueChanged.
    for (int position : {250, 0, 1000}) {
        window->TrackBar1->setValue(position);
        EXPECT_EQ(window->TrackBar1->hint(), QString::number(position));
        EXPECT_EQ(window->speed().load(), position);
    }
}

TEST_F(ThreadsWindowTest, ClockCountsOnFromThePreviousOpening)
{
    window->Timer1Timer();
    window->Timer1Timer();
    // tickCounter outlives the window and may hold ticks from earlier tests, so its value is read
    // here instead of being taken as 2. If it is 2, the new window opens with 0000 and its first
    // tick shows 3.
    const std::int32_t count = tickCounter;
    EXPECT_EQ(window->Label1->text(), QString::number(count));

    // Destroyed explicitly first: assigning the new window directly would build it while the old
    // one was still alive, and both use the same global lists.
    window.reset();
    window = std::make_unique<TkxCPThreadsF>(nullptr);
    EXPECT_EQ(window->Label1->text(), "0000");
    window->Timer1Timer();
    EXPECT_EQ(window->Label1->text(), QString::number(count + 1));
}

// Once closed, the window's handlers, called directly or reached by input, leave the released
// lists alone: no point, no race, no About window.
TEST_F(ThreadsWindowTest, AfterClosingNoHandlerTouchesTheReleasedLists)
{
    window->show();
    window->SpeedButtonRandomClick();
    window->SpeedButtonExitClick();
    // Closing releases the lists while the fixture still holds the window object, so the handlers
    // below run with both lists null.
    ASSERT_FALSE(cpList || bfList);
    const QString clock = window->Label1->text();
    window->PaintBox1MouseDown(10, 10);
    window->PaintBox2MouseDown(10, 10);
    window->SpeedButtonRandomClick();
    window->SpeedButtonClearClick();
    window->SpeedButtonAboutClick();
    window->SpeedButtonStartClick();
    window->Timer1Timer();
    for (QWidget* target : std::initializer_list<QWidget*>{window->PaintBox1, window->PaintBox2,
                                                           window->SpeedButtonRandom, window->SpeedButtonAbout,
                                                           window->SpeedButtonStart})
        uitest::click(target);
    // Gives anything the clicks may have queued or started time to show itself before the checks.
    uitest::processEventsFor(20);
    EXPECT_FALSE(cpList || bfList);
    EXPECT_FALSE(window->workerRuns());
    EXPECT_EQ(kxSobreF, nullptr);
    EXPECT_EQ(window->Label1->text(), clock);
}

TEST(ThreadsWindowOpening, EachOpeningFromTheMenuIsANewWindowWithEmptyLists)
{
    TkxMenuPrincF menu(nullptr);
    std::vector<int> pointsAtOpening;
    for (int opening = 0; opening < 2; ++opening) {
        // Registered before the click, since it has to run while the window is open. The count is
        // taken before the random batch; that batch leaves twenty points in each list, so lists
        // carried over to the second opening would give 40 instead of 0.
        uitest::onNextModal([&pointsAtOpening](QWidget* shown) {
            EXPECT_EQ(shown, kxCPThreadsF);
            pointsAtOpening.push_back(cpList->count + bfList->count);
            kxCPThreadsF->SpeedButtonRandomClick();
            shown->close();
        });
        uitest::untilOpenedModalEnds([&menu] { menu.SpeedButtonThreadsClick(); });
        EXPECT_EQ(kxCPThreadsF, nullptr);
    }
    EXPECT_THAT(pointsAtOpening, ElementsAreArray({0, 0}));
    EXPECT_FALSE(cpList);
}

} // namespace
