// SPDX-License-Identifier: MIT
// A seeded random user: drives the real windows in-process with a stream of pseudo-random
// clicks, button presses, slider moves and closings, and after every action checks what a user
// would notice broken. KALVEX_EXERCISER_SEED and KALVEX_EXERCISER_ACTIONS choose the seed and
// the length of the run; without them a short pass with a fixed seed runs.

#include "support/ExerciserChecks.h"
#include "support/ExerciserWatchdog.h"

#include "app/MovingPointField.h"
#include "app/kxCPThreads.h"
#include "app/kxClosestPair.h"
#include "app/kxMenuPrinc.h"
#include "app/kxSobre.h"
#include "support/UiTestSupport.h"
#include "ui/PaintBox.h"
#include "ui/RandomSource.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"
#include "ui/TrackBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr std::uint64_t defaultSeed = 20261214;
constexpr std::int64_t defaultActions = 4000;
// full picture checks of the moving points window come this often, besides after Limpa and Sobre
constexpr int pictureCheckEvery = 40;

struct Settings {
    std::uint64_t seed = defaultSeed;
    std::int64_t actions = defaultActions;
};

Settings settingsFromEnvironment()
{
    Settings settings;
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("KALVEX_EXERCISER_SEED").toULongLong(&ok);
    if (ok)
        settings.seed = seed;
    const qlonglong actions = qEnvironmentVariable("KALVEX_EXERCISER_ACTIONS").toLongLong(&ok);
    if (ok && actions > 0)
        settings.actions = actions;
    return settings;
}

// What one action did with the user's request.
enum class Delivery { Injected, Dropped };

// One row of an action table: the action and how often it comes, against the other rows' weights.
template <typename Action>
struct Weighted {
    int weight;
    Action action;
};

class RandomUser {
public:
    explicit RandomUser(const Settings& chosen) : settings(chosen), random(chosen.seed), watchdog(chosen.seed)
    {
        QObject::connect(&pump, &QTimer::timeout, [this] { offerAction(); });
        pump.start(0);
    }

    // runs until every action has been requested or a check failed; the menu is started again
    // whenever the user ends the program
    void run()
    {
        QElapsedTimer clock;
        clock.start();
        while (!windingDown) {
            menu = std::make_unique<TkxMenuPrincF>(nullptr);
            menu->show();
            programEnding = false;
            QApplication::exec();
            checkProgramEnded();
            menu.reset();
            uitest::flushDeferredDeletes();
            ++programRuns;
        }
        pump.stop();
        elapsedSeconds = static_cast<double>(clock.elapsed()) / 1000.0;
        std::printf("random user: seed %llu, actions requested %lld, injected %lld, dropped %lld, "
                    "program runs %d, windows opened %d, races %d, elapsed %.1f s, outcome %s\n",
                    static_cast<unsigned long long>(settings.seed), static_cast<long long>(requested),
                    static_cast<long long>(injected), static_cast<long long>(dropped), programRuns, windowsOpened,
                    races, elapsedSeconds, failure.isEmpty() ? "passed" : "FAILED");
        std::fflush(stdout);
    }

    const QString& failed() const { return failure; }

private:
    // the top of the window stack: the active modal window, else the menu
    QWidget* topWindow() const
    {
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        return menu && menu->isVisible() ? menu.get() : nullptr;
    }

    // posts one action unless one is waiting or an action on the same window is still under way
    void offerAction()
    {
        if (actionPosted)
            return;
        actionPosted = true;
        QMetaObject::invokeMethod(
            &pump, [this] { act(); }, Qt::QueuedConnection);
    }

    void act()
    {
        actionPosted = false;
        QWidget* top = topWindow();
        // a closing still waiting for its workers takes no user input
        for (QWidget* busy : windowsInAction)
            if (busy == top)
                return;
        if (windingDown || requested >= settings.actions) {
            windDown(top);
            return;
        }
        if (top == nullptr) {
            // the menu is gone but the program still runs: end it as the platform would
            if (!programEnding)
                fail(QStringLiteral("the menu closed but the program did not end"));
            QCoreApplication::quit();
            return;
        }
        if (programEnding)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            fail(QStringLiteral("an exception was shown: %1").arg(box->text()));
            box->close();
            return;
        }
        ++requested;
        watchdog.setAction(requested);
        reseedNewWindows();
        windowsInAction.push_back(top);
        const Delivery delivery = actOn(top);
        windowsInAction.pop_back();
        if (delivery == Delivery::Injected)
            ++injected;
        else
            ++dropped;
        if (failure.isEmpty())
            checkInvariants();
    }

    // every demonstration seeds its points from the clock; reseed from the user's stream so a seed replays
    void reseedNewWindows()
    {
        if (kxClosestPairF != nullptr && kxClosestPairF != seenClosestPair) {
            seenClosestPair = kxClosestPairF;
            randomSource().seed(static_cast<std::uint32_t>(random()));
            ++windowsOpened;
        }
        if (kxCPThreadsF != nullptr && kxCPThreadsF != seenThreads) {
            seenThreads = kxCPThreadsF;
            randomSource().seed(static_cast<std::uint32_t>(random()));
            ++windowsOpened;
        }
    }

    Delivery actOn(QWidget* top)
    {
        if (chance(4))
            return actBehindTheTop(top);
        if (top == menu.get())
            return actOnMenu();
        if (top == kxClosestPairF)
            return actOnClosestPair();
        if (top == kxCPThreadsF)
            return actOnThreads();
        if (top == kxSobreF)
            return actOnAbout();
        fail(QStringLiteral("an unknown window is on top: %1").arg(top->windowTitle()));
        top->close();
        return Delivery::Dropped;
    }

    // a click on a window that a modal window covers: the platform must block it
    Delivery actBehindTheTop(QWidget* top)
    {
        std::vector<QWidget*> covered;
        for (QWidget* window : {static_cast<QWidget*>(menu.get()), static_cast<QWidget*>(kxClosestPairF),
                                static_cast<QWidget*>(kxCPThreadsF)})
            if (window != nullptr && window != top && window->isVisible())
                covered.push_back(window);
        if (covered.empty())
            return clickAnywhere(top);
        QWidget* target = covered[below(covered.size())];
        const auto buttons = target->findChildren<SpeedButton*>();
        if (!buttons.isEmpty())
            uitest::click(buttons[static_cast<qsizetype>(below(static_cast<std::size_t>(buttons.size())))]);
        return Delivery::Dropped;
    }

    Delivery actOnMenu()
    {
        using Action = Delivery (*)(RandomUser&);
        static constexpr Weighted<Action> actions[] = {
            {6, [](RandomUser& user) { return user.openWindow(user.menu->SpeedButtonClosestPair); }},
            {7, [](RandomUser& user) { return user.openWindow(user.menu->SpeedButtonThreads); }},
            {2, [](RandomUser& user) { return user.openWindow(user.menu->SpeedButtonAbout); }},
            {1, [](RandomUser& user) { return user.endProgram([&user] { uitest::click(user.menu->SpeedButton1); }); }},
            {1, [](RandomUser& user) { return user.endProgram([&user] { user.menu->close(); }); }},
            {1, [](RandomUser& user) { return user.pressEscape(user.menu.get()); }},
            {2, [](RandomUser& user) { return user.clickAnywhere(user.menu.get()); }},
        };
        return pick(actions)(*this);
    }

    // a way of ending the program: the menu's event loop is expected to end after it
    template <typename Ending>
    Delivery endProgram(Ending ending)
    {
        programEnding = true;
        ending();
        return Delivery::Injected;
    }

    Delivery pressEscape(QWidget* window)
    {
        uitest::pressKey(window, Qt::Key_Escape);
        return Delivery::Injected;
    }

    // Escape is no way out of a demonstration: only Sair and the close box close it
    Delivery pressEscapeExpectingItStaysOpen(QWidget* window)
    {
        pressEscape(window);
        if (!window->isVisible())
            fail(QStringLiteral("Escape closed %1").arg(window->windowTitle()));
        return Delivery::Injected;
    }

    // a menu button that opens a window modally; returns once that window has closed again
    Delivery openWindow(SpeedButton* button)
    {
        uitest::click(button);
        uitest::flushDeferredDeletes();
        checkAllDemonstrationsGone();
        return Delivery::Injected;
    }

    // the About window stays a random while, taking clicks, until it is closed
    Delivery actOnAbout()
    {
        using Action = Delivery (*)(RandomUser&);
        static constexpr Weighted<Action> actions[] = {
            {2, [](RandomUser&) { kxSobreF->close(); return Delivery::Injected; }},
            {1, [](RandomUser& user) { return user.pressEscape(kxSobreF); }},
            {5, [](RandomUser& user) { return user.clickAnywhere(kxSobreF); }},
        };
        return pick(actions)(*this);
    }

    // what an action on the moving points window did, and what it asks of the checks afterwards
    struct ClosestPairStep {
        Delivery delivery = Delivery::Injected;
        bool checkPicture = false;
        bool windowMayClose = false;
    };

    Delivery actOnClosestPair()
    {
        using Step = ClosestPairStep;
        using Action = Step (*)(RandomUser&, TkxClosestPairF&);
        static constexpr Weighted<Action> actions[] = {
            {10, [](RandomUser& user, TkxClosestPairF& window) { return Step{user.clickArea(window.PaintBox1)}; }},
            {4, [](RandomUser& user, TkxClosestPairF& window) { return Step{user.press(window.SpeedButtonRandom)}; }},
            {2, [](RandomUser& user, TkxClosestPairF& window) {
                 return Step{user.press(window.SpeedButtonClear), true};
             }},
            {4, [](RandomUser& user, TkxClosestPairF& window) { return Step{user.press(window.SpeedButtonMotion)}; }},
            {3, [](RandomUser& user, TkxClosestPairF& window) { return Step{user.press(window.SpeedButtonStop)}; }},
            {1, [](RandomUser& user, TkxClosestPairF& window) {
                 return Step{user.press(window.SpeedButtonAbout), true};
             }},
            {4, [](RandomUser& user, TkxClosestPairF& window) { user.moveSlider(window.TrackBar1); return Step{}; }},
            {1, [](RandomUser& user, TkxClosestPairF& window) {
                 return Step{user.press(window.SpeedButtonExit), false, true};
             }},
            {1, [](RandomUser&, TkxClosestPairF& window) {
                 window.close();
                 return Step{Delivery::Injected, false, true};
             }},
            {1, [](RandomUser& user, TkxClosestPairF& window) {
                 return Step{user.pressEscapeExpectingItStaysOpen(&window)};
             }},
            // time passes: the tick a running motion timer would deliver next
            {4, [](RandomUser&, TkxClosestPairF& window) {
                 if (!window.Timer1->isEnabled())
                     return Step{Delivery::Dropped};
                 window.Timer1Timer();
                 return Step{Delivery::Injected, true};
             }},
            {5, [](RandomUser& user, TkxClosestPairF& window) { return Step{user.clickAnywhere(&window)}; }},
        };
        ++closestPairActions;
        const bool checkEveryFew = closestPairActions % pictureCheckEvery == 0;
        const Step step = pick(actions)(*this, *kxClosestPairF);
        if (step.windowMayClose)
            return step.delivery;
        if ((step.checkPicture || checkEveryFew) && kxClosestPairF != nullptr && failure.isEmpty())
            checkClosestPairPicture();
        return step.delivery;
    }

    Delivery actOnThreads()
    {
        // whether the race window was idle before the action, for the picture checks after Limpa and Sobre
        using Action = Delivery (*)(RandomUser&, TkxCPThreadsF&, bool idleBefore);
        static constexpr Weighted<Action> actions[] = {
            {6, [](RandomUser& user, TkxCPThreadsF& window, bool) { return user.clickArea(window.PaintBox1); }},
            {6, [](RandomUser& user, TkxCPThreadsF& window, bool) { return user.clickArea(window.PaintBox2); }},
            {3, [](RandomUser& user, TkxCPThreadsF& window, bool) { return user.press(window.SpeedButtonRandom); }},
            {2, [](RandomUser& user, TkxCPThreadsF& window, bool idleBefore) {
                 const Delivery delivery = user.press(window.SpeedButtonClear);
                 if (delivery == Delivery::Injected && idleBefore)
                     user.checkThreadsPictureAfterClear();
                 return delivery;
             }},
            {1, [](RandomUser& user, TkxCPThreadsF& window, bool idleBefore) {
                 const Delivery delivery = user.press(window.SpeedButtonAbout);
                 if (delivery == Delivery::Injected && idleBefore && kxCPThreadsF != nullptr)
                     user.checkThreadsPictureAfterAbout();
                 return delivery;
             }},
            {6, [](RandomUser& user, TkxCPThreadsF& window, bool) { return user.startRace(window); }},
            {5, [](RandomUser& user, TkxCPThreadsF& window, bool) { return user.press(window.SpeedButtonStop); }},
            {2, [](RandomUser& user, TkxCPThreadsF& window, bool) {
                 const Delivery delivery = user.startRace(window);
                 if (delivery == Delivery::Injected)
                     user.press(window.SpeedButtonStop);
                 return delivery;
             }},
            {5, [](RandomUser& user, TkxCPThreadsF& window, bool) {
                 user.moveSlider(window.TrackBar1);
                 return Delivery::Injected;
             }},
            {1, [](RandomUser& user, TkxCPThreadsF& window, bool) { return user.press(window.SpeedButtonExit); }},
            {1, [](RandomUser&, TkxCPThreadsF& window, bool) {
                 window.close();
                 return Delivery::Injected;
             }},
            {1, [](RandomUser& user, TkxCPThreadsF& window, bool) {
                 return user.pressEscapeExpectingItStaysOpen(&window);
             }},
            {9, [](RandomUser& user, TkxCPThreadsF& window, bool) { return user.clickAnywhere(&window); }},
        };
        TkxCPThreadsF& window = *kxCPThreadsF;
        return pick(actions)(*this, window, !window.workerRuns());
    }

    Delivery startRace(TkxCPThreadsF& window)
    {
        const Delivery delivery = press(window.SpeedButtonStart);
        if (delivery == Delivery::Injected) {
            ++races;
            for (WorkerThread* worker : window.findChildren<WorkerThread*>())
                workers.emplace_back(worker);
        }
        return delivery;
    }

    // presses a button with the left mouse button; a disabled button drops the press
    Delivery press(SpeedButton* button)
    {
        const bool enabled = button->isEnabled();
        uitest::click(button);
        return enabled ? Delivery::Injected : Delivery::Dropped;
    }

    // any mouse button anywhere in a drawing area, corners and edges included
    Delivery clickArea(QWidget* area)
    {
        uitest::click(area, edgyPoint(area->size()), anyMouseButton());
        return Delivery::Injected;
    }

    // any mouse button anywhere in a window: panels, buttons, slider, areas, gaps
    Delivery clickAnywhere(QWidget* window)
    {
        const QPoint at = edgyPoint(window->size());
        const Qt::MouseButton button = anyMouseButton();
        const bool onMenu = window == menu.get();
        if (onMenu && button == Qt::LeftButton && window->childAt(at) == menu->SpeedButton1)
            programEnding = true;
        uitest::click(window, at, button);
        if (onMenu && !programEnding) {
            uitest::flushDeferredDeletes();
            checkAllDemonstrationsGone();
        }
        return Delivery::Injected;
    }

    // any position, its ends included more often than chance would
    void moveSlider(TrackBar* slider)
    {
        switch (below(6)) {
        case 0:
            slider->setValue(slider->minimum());
            break;
        case 1:
            slider->setValue(slider->maximum());
            break;
        default:
            slider->setValue(slider->minimum() + static_cast<int>(below(static_cast<std::size_t>(slider->maximum() - slider->minimum() + 1))));
            break;
        }
    }

    QPoint edgyPoint(const QSize& size)
    {
        const auto coordinate = [this](int extent) {
            switch (below(10)) {
            case 0:
                return 0;
            case 1:
                return extent - 1;
            default:
                return static_cast<int>(below(static_cast<std::size_t>(extent)));
            }
        };
        return {coordinate(size.width()), coordinate(size.height())};
    }

    Qt::MouseButton anyMouseButton()
    {
        static constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return buttons[below(4)];
    }

    // closes whatever is open, top first, then ends the program
    void windDown(QWidget* top)
    {
        windingDown = true;
        if (top == nullptr || top == menu.get()) {
            if (menu)
                menu->hide();
            QCoreApplication::quit();
            return;
        }
        top->close();
    }

    // a window may also have closed by a click that happened to land on its Sair button
    void checkInvariants()
    {
        if (kxClosestPairF != nullptr) {
            if (!kxClosestPairF->isVisible())
                expect(exerciser::closestPairClosed(*kxClosestPairF));
            else if (movingPointField().list() != nullptr)
                expect(exerciser::listConsistent("movingList", *movingPointField().list()));
            else
                fail(QStringLiteral("the Closest Pair window is open without its points"));
        }
        if (kxCPThreadsF != nullptr) {
            if (kxCPThreadsF->isVisible())
                expect(exerciser::threadsWindowAgrees(*kxCPThreadsF));
            else
                expect(exerciser::threadsClosed(*kxCPThreadsF, workers));
        }
    }

    void checkClosestPairPicture()
    {
        const auto* list = movingPointField().list();
        if (list == nullptr)
            return;
        expect(exerciser::marksAgree("Closest Pair area", kxClosestPairF->PaintBox1->surface().snapshot(), *list,
                                     {clBlack, clRed, clYellow}, {clRed, clYellow}));
    }

    void checkThreadsPictureAfterClear()
    {
        if (kxCPThreadsF->workerRuns())
            return;
        expect(exerciser::plainBlack("left area after Limpa", kxCPThreadsF->cpArea().snapshot()));
        expect(exerciser::plainBlack("right area after Limpa", kxCPThreadsF->bfArea().snapshot()));
        if (cpList->count != 0 || bfList->count != 0)
            fail(QStringLiteral("Limpa left %1 and %2 points").arg(cpList->count).arg(bfList->count));
    }

    void checkThreadsPictureAfterAbout()
    {
        if (kxCPThreadsF->workerRuns())
            return;
        expect(exerciser::marksAgree("left area after Sobre", kxCPThreadsF->cpArea().snapshot(), *cpList,
                                     {clBlack, clRed}, {clRed}));
        expect(exerciser::marksAgree("right area after Sobre", kxCPThreadsF->bfArea().snapshot(), *bfList,
                                     {clBlack, clRed}, {clRed}));
    }

    // after the menu's opening call returns: the window it opened, and its workers, are gone
    void checkAllDemonstrationsGone()
    {
        expect(exerciser::demonstrationsGone(workers));
        workers.clear();
        seenClosestPair = nullptr;
        seenThreads = nullptr;
    }

    void checkProgramEnded()
    {
        if (!windingDown && !programEnding)
            fail(QStringLiteral("the event loop ended without Sair or the close box"));
        if (QApplication::activeModalWidget() != nullptr)
            fail(QStringLiteral("a modal window is still open after the program ended"));
    }

    void expect(const QString& problem)
    {
        if (!problem.isEmpty())
            fail(problem);
    }

    void fail(const QString& problem)
    {
        if (!failure.isEmpty())
            return;
        failure = problem;
        windingDown = true;
        std::fprintf(stderr,
                     "random user: FAILED at action %lld (seed %llu): %s\n"
                     "replay with KALVEX_EXERCISER_SEED=%llu KALVEX_EXERCISER_ACTIONS=%lld\n",
                     static_cast<long long>(requested), static_cast<unsigned long long>(settings.seed),
                     problem.toLocal8Bit().constData(), static_cast<unsigned long long>(settings.seed),
                     static_cast<long long>(requested));
        std::fflush(stderr);
    }

    std::size_t below(std::size_t limit) { return static_cast<std::size_t>(random() % limit); }

    // one action of the table, each as often as its weight says; one draw from the stream
    template <typename Action, std::size_t rows>
    Action pick(const Weighted<Action> (&table)[rows])
    {
        std::size_t total = 0;
        for (const Weighted<Action>& row : table)
            total += static_cast<std::size_t>(row.weight);
        std::size_t draw = below(total);
        for (const Weighted<Action>& row : table) {
            if (draw < static_cast<std::size_t>(row.weight))
                return row.action;
            draw -= static_cast<std::size_t>(row.weight);
        }
        return table[rows - 1].action;
    }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

    const Settings settings;
    std::mt19937_64 random;
    Watchdog watchdog;
    QTimer pump;
    std::unique_ptr<TkxMenuPrincF> menu;
    std::vector<QWidget*> windowsInAction;
    std::vector<QPointer<WorkerThread>> workers;
    const TkxClosestPairF* seenClosestPair = nullptr;
    const TkxCPThreadsF* seenThreads = nullptr;
    bool actionPosted = false;
    bool windingDown = false;
    bool programEnding = false;
    std::int64_t requested = 0;
    std::int64_t injected = 0;
    std::int64_t dropped = 0;
    std::int64_t closestPairActions = 0;
    int programRuns = 0;
    int windowsOpened = 0;
    int races = 0;
    double elapsedSeconds = 0.0;
    QString failure;
};

TEST(RandomUser, EveryActionLeavesTheWindowsAsAUserExpectsThem)
{
    const Settings settings = settingsFromEnvironment();
    RandomUser user(settings);
    user.run();
    EXPECT_TRUE(user.failed().isEmpty()) << user.failed().toStdString() << " (seed " << settings.seed << ")";
}

} // namespace
