// SPDX-License-Identifier: MIT
#include "app/MovingPointField.h"
#include "app/kxCPThreads.h"
#include "app/kxClosestPair.h"
#include "app/kxMenuPrinc.h"
#include "support/UiTestSupport.h"
#include "ui/PaintBox.h"
#include "ui/RandomSource.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"
#include "ui/TrackBar.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using testing::AnyOf;
using testing::Eq;
using testing::IsEmpty;

// Seeding with a fixed number gives the same random points on each run, so a failure can be
// repeated.
constexpr std::uint32_t kSeed = 4242;
// a race side with two points ends after a few paces, one with many points takes many more
constexpr int kRacePaceMs = 200;
// The longest a wait for the race may take, in milliseconds; a wait ends earlier as soon as its
// condition holds.
constexpr int kRaceTimeoutMs = 20000;

// Qt keeps and owns the interface, so callers must not delete it. The helpers below use the result
// without a null check and therefore need an object that has an interface.
QAccessibleInterface* accessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// every interface below root, depth first, as a screen reader walks the window
std::vector<QAccessibleInterface*> walk(QAccessibleInterface* root)
{
    // A child goes in before its own descendants and the root is left out: a root with children A
    // and C, where A holds B, gives A, B, C.
    std::vector<QAccessibleInterface*> all;
    for (int index = 0; index < root->childCount(); ++index) {
        QAccessibleInterface* child = root->child(index);
        // child() may return null for an index, and such a gap is skipped rather than walked into.
        if (child == nullptr)
            continue;
        all.push_back(child);
        const std::vector<QAccessibleInterface*> below = walk(child);
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

// The names come in the order of the walk, so a test that compares the whole vector also checks
// the order in which the parts are met.
std::vector<std::string> namesWithRole(QWidget* window, QAccessible::Role role)
{
    std::vector<std::string> names;
    for (QAccessibleInterface* part : walk(accessibleOf(window)))
        if (part->role() == role)
            names.push_back(part->text(QAccessible::Name).toStdString());
    return names;
}

std::string description(QObject* object)
{
    return accessibleOf(object)->text(QAccessible::Description).toStdString();
}

std::string name(QObject* object)
{
    return accessibleOf(object)->text(QAccessible::Name).toStdString();
}

// Needs an object with a value, such as a slider or progress bar, because valueInterface() is null
// for others.
double currentValue(QObject* object)
{
    return accessibleOf(object)->valueInterface()->currentValue().toDouble();
}

// the description of a picture with count points and the pair either way round
template <class Record>
testing::Matcher<std::string> describesPair(int count, const SearchState<Record>& state)
{
    // Both strings are built before the function returns and the matcher keeps them, so a later
    // change of the state does not alter what is expected. The distance is rounded to two
    // decimals: sqrt(904) = 30.066... becomes 30.07.
    const auto text = [count, &state](const Record& a, const Record& b) {
        return QStringLiteral("%1 points; closest pair (%2, %3) and (%4, %5), distance %6")
            .arg(count)
            .arg(a.x)
            .arg(a.y)
            .arg(b.x)
            .arg(b.y)
            .arg(state.minDistance, 0, 'f', 2)
            .toStdString();
    };
    // Which point of the pair is A and which is B is left open, so either order passes.
    return AnyOf(Eq(text(state.closestA, state.closestB)), Eq(text(state.closestB, state.closestA)));
}

// What one window must expose. The buttons are compared in walk order, the areas in any order.
struct WindowCase {
    const char* window;
    std::function<std::unique_ptr<QWidget>()> open;
    std::vector<std::string> buttons;
    std::vector<std::string> areas;
};

// The table is built on the first call and stores functions, not windows, so no widget exists
// until a test calls open.
const std::vector<WindowCase>& windowCases()
{
    static const std::vector<WindowCase> cases{
        {"menu", [] { return std::make_unique<TkxMenuPrincF>(nullptr); },
         {"Closest Pair", "Threads", "Sobre o Kalvex 2.0", "Sair"}, {}},
        {"Closest Pair", [] { return std::make_unique<TkxClosestPairF>(nullptr); },
         {"Sair", "Limpa", "Motion", "Stop", "N+=20", "Sobre"}, {"Drawing area"}},
        {"Threads", [] { return std::make_unique<TkxCPThreadsF>(nullptr); },
         {"Sair", "Limpa", "N+=20", "Sobre", "Start", "Stop"}, {"Divide and conquer", "Exhaustive search"}},
    };
    return cases;
}

class WindowsAccessibilityTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Runs after the test body, when the windows local to it are gone, so that what they left
        // for deferred deletion does not reach into the next test.
        uitest::flushDeferredDeletes();
    }
};

TEST_F(WindowsAccessibilityTest, EveryButtonIsNamedByItsHintAndEveryAreaIsANamedImageWithoutAFiller)
{
    for (const WindowCase& expected : windowCases()) {
        SCOPED_TRACE(expected.window);
        const std::unique_ptr<QWidget> window = expected.open();
        // The vectors must be equal, so a missing, extra, unnamed or reordered button fails here.
        EXPECT_EQ(namesWithRole(window.get(), QAccessible::Button), expected.buttons);
        EXPECT_THAT(namesWithRole(window.get(), QAccessible::Graphic),
                    testing::UnorderedElementsAreArray(expected.areas));
        // the shape under each area is no part of its own, and nothing is left an unnamed filler
        EXPECT_THAT(namesWithRole(window.get(), QAccessible::Client), IsEmpty());
        // qobject_cast gives null for anything that is not a Shape, also for a part without an
        // object, so a failure means that a Shape is in the tree.
        for (QAccessibleInterface* part : walk(accessibleOf(window.get())))
            EXPECT_EQ(qobject_cast<Shape*>(part->object()), nullptr);
    }
}

TEST_F(WindowsAccessibilityTest, SlidersGiveTheirPositionAndTheirHintInMilliseconds)
{
    TkxClosestPairF closestPair(nullptr);
    TrackBar* ticks = closestPair.TrackBar1;
    EXPECT_EQ(name(ticks), "Time between moves (ms)");
    const QAccessibleValueInterface* tickValue = accessibleOf(ticks)->valueInterface();
    EXPECT_EQ(tickValue->minimumValue().toInt(), 1);
    EXPECT_EQ(tickValue->maximumValue().toInt(), 1000);
    EXPECT_EQ(currentValue(ticks), 1);
    // until first moved the slider rests at 1 while the points move every 20 ms, as its hint says
    EXPECT_EQ(description(ticks), "20 ms");
    // Once the slider has moved, its value and its description agree, unlike at opening.
    ticks->setValue(350);
    EXPECT_EQ(currentValue(ticks), 350);
    EXPECT_EQ(description(ticks), "350 ms");

    TkxCPThreadsF threads(nullptr);
    TrackBar* pause = threads.TrackBar1;
    EXPECT_EQ(name(pause), "Pause between steps (ms)");
    // This slider goes down to 0, a race without pauses, while the one in the other window stops
    // at 1.
    EXPECT_EQ(accessibleOf(pause)->valueInterface()->minimumValue().toInt(), 0);
    EXPECT_EQ(accessibleOf(pause)->valueInterface()->maximumValue().toInt(), 1000);
    EXPECT_EQ(currentValue(pause), 100);
    EXPECT_EQ(description(pause), "100 ms");
    pause->setValue(0);
    EXPECT_EQ(currentValue(pause), 0);
    EXPECT_EQ(description(pause), "0 ms");
}

TEST_F(WindowsAccessibilityTest, ProgressBarsGiveTheirValueAndTheClockItsText)
{
    TkxCPThreadsF threads(nullptr);
    EXPECT_EQ(name(threads.ProgressBar1), "Divide and conquer progress");
    EXPECT_EQ(name(threads.ProgressBar2), "Exhaustive search progress");
    EXPECT_EQ(currentValue(threads.ProgressBar1), 0);
    // The bars are set directly, without a race, and to different values, so a mix-up of the two
    // would show.
    threads.ProgressBar1->setValue(50);
    threads.ProgressBar2->setValue(100);
    EXPECT_EQ(currentValue(threads.ProgressBar1), 50);
    EXPECT_EQ(currentValue(threads.ProgressBar2), 100);

    EXPECT_EQ(name(threads.Label1), "0000");
    // The counter is a global. Putting it at 41 and calling the handler once must give 42, without
    // waiting for a real timer tick.
    tickCounter = 41;
    threads.Timer1Timer();
    EXPECT_EQ(name(threads.Label1), "42");
    EXPECT_EQ(description(threads.Label1), "Seconds of racing");
}

class ClosestPairAreaTest : public WindowsAccessibilityTest {
protected:
    void SetUp() override
    {
        // The window is already built as a member when this runs; it is shown here so that the
        // tests can send it real clicks.
        window->show();
        randomSource().seed(kSeed);
    }

    std::string area() { return description(window->PaintBox1); }

    std::unique_ptr<TkxClosestPairF> window = std::make_unique<TkxClosestPairF>(nullptr);
};

TEST_F(ClosestPairAreaTest, DescribesThePointsAndThePairAfterEveryClickButtonAndTick)
{
    EXPECT_EQ(area(), "No points");
    uitest::click(window->PaintBox1, {10, 10});
    EXPECT_EQ(area(), "1 point");
    uitest::click(window->PaintBox1, {40, 12}, Qt::RightButton);
    // Two points are not yet described as a pair in this window; the third click brings the first
    // pair.
    EXPECT_EQ(area(), "2 points");
    uitest::click(window->PaintBox1, {100, 100});
    // From (10, 10) to (40, 12) is sqrt(30² + 2²) = 30.07, while (100, 100) is more than 100 away
    // from both.
    EXPECT_THAT(area(), AnyOf(Eq("3 points; closest pair (40, 12) and (10, 10), distance 30.07"),
                              Eq("3 points; closest pair (10, 10) and (40, 12), distance 30.07")));

    uitest::click(window->SpeedButtonClear);
    EXPECT_EQ(area(), "No points");

    uitest::click(window->SpeedButtonRandom);
    // The area was cleared just before, so the 20 new points are the whole count.
    EXPECT_THAT(area(), describesPair(20, movingPointField().searchState()));
    for (int tick = 0; tick < 30; ++tick) {
        // The handler is called directly, so each description is compared with the search state of
        // that very tick.
        window->Timer1Timer();
        EXPECT_THAT(area(), describesPair(20, movingPointField().searchState()));
    }
}

class RaceAreasTest : public WindowsAccessibilityTest {
protected:
    void TearDown() override
    {
        // The window must go before the base class flushes. Left to the member's destructor it
        // would be destroyed after TearDown, and its deferred deletions would miss the flush.
        window.reset();
        WindowsAccessibilityTest::TearDown();
    }

    // Spreads the points: x grows by 11 each time, so no two coincide, and y wraps at 300. Index 1
    // gives (21, 47), and index 9 gives (109, 43), because 333 % 300 = 33.
    void pushLeft(int count)
    {
        for (int index = 0; index < count; ++index)
            window->PaintBox1MouseDown(10 + 11 * index, 10 + (index * 37) % 300);
    }

    std::string left() { return description(window->PaintBox1); }
    std::string right() { return description(window->PaintBox2); }

    std::unique_ptr<TkxCPThreadsF> window = std::make_unique<TkxCPThreadsF>(nullptr);
};

TEST_F(RaceAreasTest, EachSideNamesItsPairOnceItsSearchHasFinishedUntilItsPointsChange)
{
    // No pause between steps, so the race is over quickly.
    window->TrackBar1->setValue(0);
    for (const Point& point : {Point{10, 10}, Point{50, 20}, Point{12, 40}})
        window->PaintBox1MouseDown(point.x, point.y);
    for (const Point& point : {Point{100, 100}, Point{103, 104}, Point{200, 10}, Point{30, 300}})
        window->PaintBox2MouseDown(point.x, point.y);
    // Three points name no pair here, unlike in the closest pair window: the description waits for
    // the search to finish.
    EXPECT_EQ(left(), "3 points");
    EXPECT_EQ(right(), "4 points");

    window->SpeedButtonStartClick();
    ASSERT_TRUE(uitest::waitUntil([this] { return !window->workerRuns(); }, kRaceTimeoutMs));
    // The left pair is 2 across and 30 down, 30.07 apart; the other two distances are above 41. On
    // the right, 3 across and 4 down make exactly 5.
    EXPECT_THAT(left(), AnyOf(Eq("3 points; closest pair (12, 40) and (10, 10), distance 30.07"),
                              Eq("3 points; closest pair (10, 10) and (12, 40), distance 30.07")));
    EXPECT_THAT(right(), AnyOf(Eq("4 points; closest pair (100, 100) and (103, 104), distance 5.00"),
                               Eq("4 points; closest pair (103, 104) and (100, 100), distance 5.00")));

    window->SpeedButtonStopClick();
    // A new point on the left makes that result stale, so its pair is dropped while the right side
    // keeps its own.
    window->PaintBox1MouseDown(60, 60);
    EXPECT_EQ(left(), "4 points");
    EXPECT_THAT(right(), testing::HasSubstr("closest pair"));
    window->SpeedButtonClearClick();
    EXPECT_EQ(left(), "No points");
    EXPECT_EQ(right(), "No points");
}

// A side that has finished is described while the other still searches; a side stopped before
// the end of its search draws no pair, so none is described although its search state holds one.
TEST_F(RaceAreasTest, AFinishedSideIsDescribedDuringTheRaceAndAStoppedSideNamesNoPair)
{
    window->TrackBar1->setValue(kRacePaceMs);
    // Twenty points against two at a slow pace: the right side finishes while the left is still
    // far from its end.
    pushLeft(20);
    window->PaintBox2MouseDown(20, 30);
    window->PaintBox2MouseDown(60, 30);

    window->SpeedButtonStartClick();
    ASSERT_TRUE(uitest::waitUntil([this] { return right().find("closest pair") != std::string::npos; },
                                  kRaceTimeoutMs));
    EXPECT_THAT(right(), AnyOf(Eq("2 points; closest pair (20, 30) and (60, 30), distance 40.00"),
                               Eq("2 points; closest pair (60, 30) and (20, 30), distance 40.00")));
    // The worker still running shows that the right side was described during the race and not
    // after it.
    EXPECT_TRUE(window->workerRuns());
    EXPECT_EQ(left(), "20 points");

    window->SpeedButtonStopClick();
    ASSERT_TRUE(uitest::waitUntil([this] { return !window->workerRuns(); }, kRaceTimeoutMs));
    // A distance below the sentinel shows that the left search had found a candidate, so the plain
    // "20 points" is not for lack of a pair.
    EXPECT_LT(cpSearchState.minDistance, SENTINEL_COORD);
    EXPECT_EQ(left(), "20 points");
}

// A screen reader's press (AT-SPI's action, UI Automation's Invoke: both reach the button's
// press action) clicks a button that takes mouse clicks, and does nothing to a button of a
// window that a modal window blocks.
TEST(BlockedButtonPressTest, APressActsOnlyWhereAMouseClickWould)
{
    // long enough for a press that animates its click first
    constexpr int pressSettleMs = 200;
    // Comes to 1000 ms, longer than the four presses made behind the modal window, which take 4 ×
    // 200 = 800 ms.
    constexpr int strayWatchMs = 5 * pressSettleMs;
    const auto menu = std::make_unique<TkxMenuPrincF>(nullptr);
    menu->show();
    // Presses through the accessibility action instead of a mouse event, then lets events run so
    // that the effect can appear before the next press.
    const auto press = [](SpeedButton* button) {
        accessibleOf(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        uitest::processEventsFor(pressSettleMs);
    };
    std::vector<QString> opened;
    uitest::onNextModal([&](QWidget* about) {
        opened.push_back(about->windowTitle());
        // a window that a blocked button opened is recorded and closed
        uitest::onNextModal(
            [&opened](QWidget* stray) {
                opened.push_back(stray->windowTitle());
                stray->close();
            },
            0, strayWatchMs);
        // These presses happen while the about window is open, so the menu behind it is blocked
        // and none of them may act.
        for (SpeedButton* button :
             {menu->SpeedButtonClosestPair, menu->SpeedButtonThreads, menu->SpeedButtonAbout, menu->SpeedButton1})
            press(button);
        about->close();
    });
    press(menu->SpeedButtonAbout);
    // Events run on for a while so that a window which opens late is still recorded before the
    // check.
    uitest::processEventsFor(strayWatchMs);
    // Exactly one title: the first press, made before anything was blocked, opened the about
    // window and nothing followed.
    EXPECT_THAT(opened, testing::ElementsAre(QStringLiteral(".. Sobre o Kalvex")));
    EXPECT_TRUE(menu->isVisible());
}

} // namespace
