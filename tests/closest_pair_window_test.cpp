// SPDX-License-Identifier: MIT
#include "app/kxClosestPair.h"

#include "app/Layout.h"

#include "app/MovingPointField.h"
#include "app/kxMenuPrinc.h"
#include "app/kxSobre.h"
#include "plot/PointMarks.h"
#include "support/ButtonLayout.h"
#include "support/UiTestSupport.h"
#include "ui/PaintBox.h"
#include "ui/RandomSource.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"
#include "ui/TrackBar.h"
#include "support/PixelCounts.h"

#include <QFrame>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kAreaWidth = closestPairAreaWidth;
constexpr int kAreaHeight = closestPairAreaHeight;
constexpr std::uint32_t kSeed = 31337;

// -1 stands for a field without a list, which keeps it apart from an open field with 0 points.
std::int32_t pointCount()
{
    const auto* list = movingPointField().list();
    return list == nullptr ? -1 : list->count;
}

// Copies the points in list order, so that two moments can be compared after the list has changed.
// No list and an empty list both give an empty vector.
std::vector<MovingPoint> points()
{
    std::vector<MovingPoint> all;
    if (const auto* list = movingPointField().list())
        list->forEach([&all](const MovingPoint& point) { all.push_back(point); });
    return all;
}

// the picture that the field's current points and pair make on a fresh area
QImage freshPicture()
{
    // The list is used without a null check, so the field must be open when this is called.
    PlotSurface fresh(kAreaWidth, kAreaHeight);
    drawPoints(fresh, *movingPointField().list());
    // A pair appears from three points on, as in the window. It is drawn after the red marks, so
    // yellow wins where marks overlap.
    if (pointCount() >= 3)
        highlightPair(fresh, movingPointField().searchState());
    return fresh.snapshot();
}

// Holds one shown window per test and the helpers that drive it. All windows share the one field
// behind movingPointField(), so the tests keep a single window at a time.
class ClosestPairWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        openWindow();
    }

    void openWindow()
    {
        // The old window must be gone before the new one is built. Assigning alone would construct
        // first and destroy afterwards, with both on the same field.
        window.reset();
        window = std::make_unique<TkxClosestPairF>(nullptr);
        window->show();
        // Seeded for each window, so the random points do not depend on what an earlier window
        // drew.
        randomSource().seed(kSeed);
    }

    void TearDown() override
    {
        // Destroy first, then flush, so that deletions deferred by the window's end are carried
        // out too.
        window.reset();
        uitest::flushDeferredDeletes();
    }

    PlotSurface& area() { return window->PaintBox1->surface(); }

    // moves the slider off its opening position and back, so the timer ticks every millisecond
    void fastestTicks()
    {
        // The slider already stands at 1 when the window opens, while the timer is set to 20 ms.
        // Setting 1 alone would change nothing, so it goes through 2.
        window->TrackBar1->setValue(2);
        window->TrackBar1->setValue(1);
    }

    // runs the event loop until the timer has ticked the given number of times
    void runTicks(int ticks)
    {
        int seen = 0;
        // A second connection counts beside the window's own handling of the tick. The timer must
        // be running, or the wait runs out and the assertion fails.
        const auto connection = QObject::connect(window->Timer1, &Timer::timeout, [&seen] { ++seen; });
        // Compares with >= because more than one tick may pass between two looks at the count.
        ASSERT_TRUE(uitest::waitUntil([&seen, ticks] { return seen >= ticks; }));
        QObject::disconnect(connection);
    }

    std::unique_ptr<TkxClosestPairF> window;
};

} // namespace

TEST_F(ClosestPairWindowTest, OpensWithTheFixedLayout)
{
    EXPECT_EQ(kxClosestPairF, window.get());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(".. Closest Pair"));
    EXPECT_EQ(window->size(), QSize(closestPairClientWidth, closestPairClientHeight));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());

    // The geometry is relative to the parent, so the parent is checked along with it.
    struct Placement {
        const char* name;
        QWidget* widget;
        QWidget* parent;
        QRect geometry;
    };
    const QRect area(closestPairAreaX, 0, closestPairAreaWidth, closestPairAreaHeight);
    const Placement placements[] = {
        {"PaintBox1", window->PaintBox1, window.get(), area},
        {"Shape1", window->Shape1, window.get(), area},
        {"Panel1", window->Panel1, window.get(), {0, 0, closestPairAreaX, closestPairClientHeight}},
        {"SpeedButtonExit", window->SpeedButtonExit, window->Panel1, columnButtonGeometry(0)},
        {"SpeedButtonClear", window->SpeedButtonClear, window->Panel1, columnButtonGeometry(1)},
        {"SpeedButtonMotion", window->SpeedButtonMotion, window->Panel1, columnButtonGeometry(2)},
        {"SpeedButtonStop", window->SpeedButtonStop, window->Panel1, columnButtonGeometry(3)},
        {"SpeedButtonRandom", window->SpeedButtonRandom, window->Panel1, columnButtonGeometry(4)},
        {"SpeedButtonAbout", window->SpeedButtonAbout, window->Panel1, columnButtonGeometry(5)},
        {"TrackBar1", window->TrackBar1, window->Panel1, {sliderX, sliderY, sliderWidth, sliderHeight}},
    };
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        EXPECT_EQ(placement.widget->parentWidget(), placement.parent);
        EXPECT_EQ(placement.widget->geometry(), placement.geometry);
    }
    // Shape1 and PaintBox1 have the same rectangle. childAt() returns the topmost child, which
    // must be the paint box for the clicks to reach it.
    EXPECT_EQ(window->childAt(300, 200), window->PaintBox1) << "the paint box lies above the shape";
    EXPECT_EQ(window->PaintBox1->surface().width(), kAreaWidth);
    EXPECT_EQ(window->PaintBox1->surface().height(), kAreaHeight);

    struct ButtonText {
        SpeedButton* button;
        const char* caption;
        bool showsHint;
    };
    const ButtonText buttons[] = {
        {window->SpeedButtonExit, "Sair", true},    {window->SpeedButtonClear, "Limpa", false},
        {window->SpeedButtonMotion, "Motion", true}, {window->SpeedButtonStop, "Stop", true},
        {window->SpeedButtonRandom, "N+=20", true},  {window->SpeedButtonAbout, "Sobre", true},
    };
    // Each button carries a hint equal to its caption, but the tool tip is filled just where the
    // hint is shown: "Limpa" has the hint and no tool tip.
    for (const ButtonText& expected : buttons) {
        SCOPED_TRACE(expected.caption);
        EXPECT_EQ(expected.button->text(), QString::fromUtf8(expected.caption));
        EXPECT_EQ(expected.button->hint(), QString::fromUtf8(expected.caption));
        EXPECT_EQ(expected.button->showsHint(), expected.showsHint);
        EXPECT_EQ(expected.button->toolTip().isEmpty(), !expected.showsHint);
        // The size is taken after dividing by the pixel ratio, so a 52 x 52 pixmap at ratio 2 also
        // counts as 26 x 26.
        EXPECT_EQ(expected.button->glyph().deviceIndependentSize().toSize(), QSize(26, 26));
    }

    EXPECT_EQ(window->TrackBar1->minimum(), 1);
    EXPECT_EQ(window->TrackBar1->maximum(), 1000);
    EXPECT_EQ(window->TrackBar1->value(), 1);
    // The hint tells the timer's real interval of 20 ms, not the slider's own position of 1.
    EXPECT_EQ(window->TrackBar1->hint(), QStringLiteral("20"));
    EXPECT_FALSE(window->Timer1->isEnabled());
    EXPECT_EQ(window->Timer1->interval(), 20);
    EXPECT_EQ(pointCount(), 0);
}

TEST_F(ClosestPairWindowTest, ThreeClicksBringTheYellowPairAndEveryButtonAddsAPoint)
{
    uitest::click(window->PaintBox1, {100, 100}, Qt::LeftButton);
    uitest::click(window->PaintBox1, {300, 250}, Qt::RightButton);
    QImage image = area().snapshot();
    // A mark is 6 x 6, so 36 red pixels mean that it is whole and nothing covers it.
    EXPECT_EQ(countOf(image, clRed, markOf(100, 100)), 36);
    EXPECT_EQ(countOf(image, clRed, markOf(300, 250)), 36);
    // With two points there is no highlight yet.
    EXPECT_EQ(countOf(image, clYellow, image.rect()), 0);

    uitest::click(window->PaintBox1, {108, 100}, Qt::MiddleButton);
    EXPECT_EQ(pointCount(), 3);
    image = area().snapshot();
    EXPECT_EQ(countOf(image, clYellow, markOf(100, 100)), 36);
    EXPECT_EQ(countOf(image, clYellow, markOf(108, 100)), 36);
    // The marks cover x from 97 to 102 and from 105 to 110, so 103 and 104 are the two pixels
    // where the line itself can be seen.
    EXPECT_EQ(countOf(image, clYellow, QRect(103, 100, 2, 1)), 2);
    EXPECT_EQ(countOf(image, clRed, markOf(300, 250)), 36);
}

TEST_F(ClosestPairWindowTest, ClickOnTheToolPanelAddsNothing)
{
    uitest::click(window->Panel1, {25, 340});
    uitest::click(window->Panel1, {25, 360}, Qt::RightButton);
    EXPECT_EQ(pointCount(), 0);
    // Clicks on the paint box do count, which shows that the zero above is not due to clicks that
    // never arrived.
    uitest::click(window->PaintBox1, {0, 0});
    uitest::click(window->PaintBox1, {518, 374});
    EXPECT_EQ(pointCount(), 2);
}

TEST_F(ClosestPairWindowTest, MotionTwiceLeavesOneRunningTimerAndStopStopsIt)
{
    // Stop on a timer that is not running must leave it stopped.
    uitest::click(window->SpeedButtonStop);
    EXPECT_FALSE(window->Timer1->isEnabled());

    uitest::click(window->SpeedButtonMotion);
    ASSERT_TRUE(window->Timer1->isEnabled());
    const int timerId = window->Timer1->timerId();
    uitest::click(window->SpeedButtonMotion);
    EXPECT_TRUE(window->Timer1->isEnabled());
    // An unchanged id means that the second press kept the running timer instead of starting it
    // anew.
    EXPECT_EQ(window->Timer1->timerId(), timerId);

    uitest::click(window->SpeedButtonStop);
    EXPECT_FALSE(window->Timer1->isEnabled());
}

TEST_F(ClosestPairWindowTest, SliderSetsIntervalAndHintButLeavesMotionAlone)
{
    uitest::click(window->SpeedButtonRandom);
    // Taken by value, so it keeps the old positions whatever happens to the list.
    const auto before = points();
    window->TrackBar1->setValue(500);
    EXPECT_EQ(window->Timer1->interval(), 500);
    EXPECT_EQ(window->TrackBar1->hint(), QStringLiteral("500"));
    EXPECT_FALSE(window->Timer1->isEnabled());
    uitest::processEventsFor(50);
    EXPECT_EQ(points(), before) << "nothing moves until Motion";

    uitest::click(window->SpeedButtonMotion);
    // The reverse case: a change of the slider during motion takes effect on the interval and must
    // not stop the timer.
    window->TrackBar1->setValue(1);
    EXPECT_EQ(window->Timer1->interval(), 1);
    EXPECT_EQ(window->TrackBar1->hint(), QStringLiteral("1"));
    EXPECT_TRUE(window->Timer1->isEnabled());
}

TEST_F(ClosestPairWindowTest, MovingPointsKeepAnExactPicture)
{
    // Two presses give 40 points, enough for marks and pair lines to cross one another while they
    // move.
    uitest::click(window->SpeedButtonRandom);
    uitest::click(window->SpeedButtonRandom);
    fastestTicks();
    const auto before = points();
    uitest::click(window->SpeedButtonMotion);
    runTicks(20);
    uitest::click(window->SpeedButtonStop);
    // Checked first, because the comparison of pictures would prove little about motion if no
    // point had moved.
    EXPECT_NE(points(), before);
    // Compares each pixel with a picture drawn from nothing, so a trail left by an old mark or a
    // hole torn into a neighbour fails the test.
    EXPECT_EQ(area().snapshot(), freshPicture());
}

TEST_F(ClosestPairWindowTest, ClearWhileMovingEmptiesTheAreaAndALaterClickMovesAtTheNextTick)
{
    uitest::click(window->SpeedButtonRandom);
    fastestTicks();
    uitest::click(window->SpeedButtonMotion);
    runTicks(3);

    uitest::click(window->SpeedButtonClear);
    EXPECT_EQ(pointCount(), 0);
    // Clear empties the field but leaves motion on, so the timer goes on ticking over an empty
    // list.
    EXPECT_TRUE(window->Timer1->isEnabled());
    EXPECT_EQ(countOf(area().snapshot(), clBlack, QRect(0, 0, kAreaWidth, kAreaHeight)), kAreaWidth * kAreaHeight);
    // These ticks find no points at all and must get through that.
    runTicks(3);

    // a point at rest never moves: add until one has some speed, then see it move
    MovingPoint added;
    // Adds points at one spot until one has a speed other than zero, with 20 points as the limit
    // so that the loop ends.
    do {
        uitest::click(window->PaintBox1, {250, 180});
        // Reads the point just after the sentinel, which this loop takes to be the newest one.
        added = movingPointField().list()->sentinel->next->point;
    } while (added.dx == 0 && added.dy == 0 && pointCount() < 20);
    const std::int32_t countBefore = pointCount();
    runTicks(1);
    EXPECT_EQ(pointCount(), countBefore);
    // All points were placed at (250, 180), so a single one elsewhere is proof of a move.
    bool moved = false;
    for (const MovingPoint& point : points())
        moved = moved || point.x != 250 || point.y != 180;
    EXPECT_TRUE(moved);
}

TEST_F(ClosestPairWindowTest, SobreKeepsTicksGoingAndRedrawsTheAreaAfterwards)
{
    uitest::click(window->SpeedButtonRandom);
    fastestTicks();
    uitest::click(window->SpeedButtonMotion);
    // a stray line that only a repaint removes
    drawLine(area(), clGray, 0, 370, 518, 370);

    int ticksBehindAbout = 0;
    // Counts a tick only while the global about window exists, which separates ticks behind it
    // from those before and after.
    const auto connection = QObject::connect(window->Timer1, &Timer::timeout, [&ticksBehindAbout] {
        if (kxSobreF != nullptr)
            ++ticksBehindAbout;
    });
    // Arranged before the click, because the click opens a modal window and the test goes on only
    // once that is closed.
    uitest::closeModalSoon(150);
    uitest::click(window->SpeedButtonAbout);
    QObject::disconnect(connection);
    uitest::click(window->SpeedButtonStop);

    EXPECT_EQ(kxSobreF, nullptr);
    EXPECT_GT(ticksBehindAbout, 0);
    EXPECT_TRUE(window->isVisible());
    const QImage image = area().snapshot();
    // No gray left means that the area was repainted as a whole, as moving marks would not wipe a
    // full line.
    EXPECT_EQ(countOf(image, clGray, image.rect()), 0);
    EXPECT_EQ(image, freshPicture());
}

TEST_F(ClosestPairWindowTest, EveryWayOutStopsTheTimerBeforeReleasingTheFieldAndNoTickFollows)
{
    struct WayOut {
        const char* name;
        std::function<void(TkxClosestPairF&)> close;
    };
    const WayOut waysOut[] = {
        {"Sair", [](TkxClosestPairF& form) { uitest::click(form.SpeedButtonExit); }},
        {"close box", [](TkxClosestPairF& form) { form.close(); }},
    };
    for (const WayOut& wayOut : waysOut) {
        SCOPED_TRACE(wayOut.name);
        // Each way out closes its window, so the next one needs a new window.
        openWindow();
        uitest::click(window->SpeedButtonRandom);
        fastestTicks();
        uitest::click(window->SpeedButtonMotion);
        // Makes sure that the timer is really ticking before the window is closed.
        runTicks(2);

        int ticksOnClosedField = 0;
        int ticksAfterClose = 0;
        bool closed = false;
        QObject::connect(window->Timer1, &Timer::timeout, [&] {
            // Counts a tick that comes when the field is already released; it stays 0 only if the
            // timer stops first.
            ticksOnClosedField += movingPointField().isOpen() ? 0 : 1;
            ticksAfterClose += closed ? 1 : 0;
        });
        wayOut.close(*window);
        // Set after the close has returned, so ticks during the close are not counted as ticks
        // after it.
        closed = true;
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->Timer1->isEnabled());
        EXPECT_FALSE(movingPointField().isOpen());
        // At an interval of 1 ms this would give a timer still running ample time to tick.
        uitest::processEventsFor(40);
        EXPECT_EQ(ticksAfterClose, 0);
        EXPECT_EQ(ticksOnClosedField, 0);
    }
}

// The menu makes a new window for every opening: whatever the last one did, the next starts
// empty, stopped, with the slider at 1 and the hint "20".
TEST(ClosestPairWindowOpening, EachOpeningFromTheMenuStartsAfresh)
{
    TkxMenuPrincF menu(nullptr);
    menu.show();

    bool firstSeen = false;
    uitest::onNextModal([&firstSeen](QWidget* modal) {
        auto* form = qobject_cast<TkxClosestPairF*>(modal);
        // The cast gives null for another kind of window, and the global must name this very form
        // while it is open.
        firstSeen = form != nullptr && form == kxClosestPairF;
        if (form == nullptr)
            return;
        // Leaves as much behind as possible: 21 points, the slider at 300 and the timer running
        // when the window closes.
        uitest::click(form->SpeedButtonRandom);
        uitest::click(form->PaintBox1, {20, 20});
        form->TrackBar1->setValue(300);
        uitest::click(form->SpeedButtonMotion);
        form->close();
    });
    uitest::click(menu.SpeedButtonClosestPair);
    EXPECT_TRUE(firstSeen);
    EXPECT_EQ(kxClosestPairF, nullptr);
    EXPECT_FALSE(movingPointField().isOpen());

    // Several starting values are the opposite of what is expected, such as -1 points and a
    // running timer, so a record that was not filled in cannot pass by chance.
    struct Opening {
        bool seen = false;
        std::int32_t count = -1;
        bool timerRuns = true;
        int interval = 0;
        int slider = 0;
        QString hint;
        int blackPixels = 0;
    } second;
    uitest::onNextModal([&second](QWidget* modal) {
        auto* form = qobject_cast<TkxClosestPairF*>(modal);
        if (form == nullptr)
            return;
        // The values follow the order of the members in Opening. They are read inside the handler,
        // because the window no longer exists after the menu click returns.
        second = {true,
                  pointCount(),
                  form->Timer1->isEnabled(),
                  form->Timer1->interval(),
                  form->TrackBar1->value(),
                  form->TrackBar1->hint(),
                  countOf(form->PaintBox1->surface().snapshot(), clBlack, QRect(0, 0, kAreaWidth, kAreaHeight))};
        uitest::click(form->SpeedButtonExit);
    });
    uitest::click(menu.SpeedButtonClosestPair);
    // Stops here if the handler never met the form, since the remaining checks would then judge
    // the starting values.
    ASSERT_TRUE(second.seen);
    EXPECT_EQ(second.count, 0);
    EXPECT_FALSE(second.timerRuns);
    EXPECT_EQ(second.interval, 20);
    EXPECT_EQ(second.slider, 1);
    EXPECT_EQ(second.hint, QStringLiteral("20"));
    EXPECT_EQ(second.blackPixels, kAreaWidth * kAreaHeight);
    // This test has no fixture to clean up after it, so it flushes the deferred deletions itself.
    uitest::flushDeferredDeletes();
}
