// A seeded random user: drives the real windows in-process with a stream of pseudo-random
// clicks, button presses, slider moves and closings, and after every action checks what a user
// would notice broken. KALVEX_EXERCISER_SEED and KALVEX_EXERCISER_ACTIONS choose the seed and
// the length of the run; without them a short pass with a fixed seed runs.

#include "exerciser_checks.h"
#include "exerciser_watchdog.h"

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
            kxMenuPrincF = nullptr;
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
        switch (below(20)) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            return openWindow(menu->SpeedButtonClosestPair);
        case 6: case 7: case 8: case 9: case 10: case 11: case 12:
            return openWindow(menu->SpeedButtonThreads);
        case 13: case 14:
            return openWindow(menu->SpeedButtonAbout);
        case 15:
            programEnding = true;
            uitest::click(menu->SpeedButton1);
            return Delivery::Injected;
        case 16:
            programEnding = true;
            menu->close();
            return Delivery::Injected;
        case 17:
            uitest::pressKey(menu.get(), Qt::Key_Escape);
            return Delivery::Injected;
        default:
            return clickAnywhere(menu.get());
        }
    }

    // a menu button that opens a window modally; returns once that window has closed again
    Delivery openWindow(SpeedButton* button)
    {
        uitest::click(button);
        uitest::flushDeferredDeletes();
        checkAllDemonstrationsGone();
        return Delivery::Injected;
    }

    Delivery actOnAbout()
    {
        // the About window stays a random while, taking clicks, until it is closed
        switch (below(8)) {
        case 0: case 1:
            kxSobreF->close();
            return Delivery::Injected;
        case 2:
            uitest::pressKey(kxSobreF, Qt::Key_Escape);
            return Delivery::Injected;
        default:
            return clickAnywhere(kxSobreF);
        }
    }

    Delivery actOnClosestPair()
    {
        TkxClosestPairF& window = *kxClosestPairF;
        ++closestPairActions;
        bool checkPicture = closestPairActions % pictureCheckEvery == 0;
        Delivery delivery = Delivery::Injected;
        switch (below(40)) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
            clickArea(window.PaintBox1);
            break;
        case 10: case 11: case 12: case 13:
            delivery = press(window.SpeedButtonRandom);
            break;
        case 14: case 15:
            delivery = press(window.SpeedButtonClear);
            checkPicture = true;
            break;
        case 16: case 17: case 18: case 19:
            delivery = press(window.SpeedButtonMotion);
            break;
        case 20: case 21: case 22:
            delivery = press(window.SpeedButtonStop);
            break;
        case 23:
            delivery = press(window.SpeedButtonAbout);
            checkPicture = true;
            break;
        case 24: case 25: case 26: case 27:
            moveSlider(window.TrackBar1);
            break;
        case 28:
            delivery = press(window.SpeedButtonExit);
            return delivery;
        case 29:
            window.close();
            return delivery;
        case 30:
            pressEscapeExpectingItStaysOpen(window);
            return delivery;
        case 31: case 32: case 33: case 34:
            // time passes: the tick a running motion timer would deliver next
            if (window.Timer1->isEnabled()) {
                window.Timer1Timer();
                checkPicture = true;
            } else {
                delivery = Delivery::Dropped;
            }
            break;
        default:
            delivery = clickAnywhere(&window);
            break;
        }
        if (checkPicture && kxClosestPairF != nullptr && failure.isEmpty())
            checkClosestPairPicture();
        return delivery;
    }

    Delivery actOnThreads()
    {
        TkxCPThreadsF& window = *kxCPThreadsF;
        const bool idleBefore = !window.workerRuns();
        Delivery delivery = Delivery::Injected;
        switch (below(48)) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            clickArea(window.PaintBox1);
            break;
        case 6: case 7: case 8: case 9: case 10: case 11:
            clickArea(window.PaintBox2);
            break;
        case 12: case 13: case 14:
            delivery = press(window.SpeedButtonRandom);
            break;
        case 15: case 16:
            delivery = press(window.SpeedButtonClear);
            if (delivery == Delivery::Injected && idleBefore)
                checkThreadsPictureAfterClear();
            break;
        case 17:
            delivery = press(window.SpeedButtonAbout);
            if (delivery == Delivery::Injected && idleBefore && kxCPThreadsF != nullptr)
                checkThreadsPictureAfterAbout();
            break;
        case 18: case 19: case 20: case 21: case 22: case 23:
            delivery = startRace(window);
            break;
        case 24: case 25: case 26: case 27: case 28:
            delivery = press(window.SpeedButtonStop);
            break;
        case 29: case 30:
            delivery = startRace(window);
            if (delivery == Delivery::Injected)
                press(window.SpeedButtonStop);
            break;
        case 31: case 32: case 33: case 34: case 35:
            moveSlider(window.TrackBar1);
            break;
        case 36:
            delivery = press(window.SpeedButtonExit);
            return delivery;
        case 37:
            window.close();
            return delivery;
        case 38:
            pressEscapeExpectingItStaysOpen(window);
            return delivery;
        default:
            delivery = clickAnywhere(&window);
            break;
        }
        return delivery;
    }

    // Escape is no way out of a demonstration: only Sair and the close box close it
    void pressEscapeExpectingItStaysOpen(QWidget& window)
    {
        uitest::pressKey(&window, Qt::Key_Escape);
        if (!window.isVisible())
            fail(QStringLiteral("Escape closed %1").arg(window.windowTitle()));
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
    void clickArea(QWidget* area)
    {
        uitest::click(area, edgyPoint(area->size()), anyMouseButton());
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
                checkClosestPairClosed();
            else if (movingPointField().list() != nullptr)
                expect(exerciser::listConsistent("movingList", *movingPointField().list()));
            else
                fail(QStringLiteral("the Closest Pair window is open without its points"));
        }
        if (kxCPThreadsF != nullptr) {
            if (kxCPThreadsF->isVisible())
                checkThreadsWindow(*kxCPThreadsF);
            else
                checkThreadsClosed();
        }
    }

    // the buttons follow the race's state table, the bars read 0 whenever Start can be pressed,
    // and a list that no worker holds is whole
    void checkThreadsWindow(TkxCPThreadsF& window)
    {
        if (!cpList || !bfList) {
            fail(QStringLiteral("the Threads window is open without its lists"));
            return;
        }
        if (!window.workerRuns()) {
            expect(exerciser::listConsistent("cpList", *cpList));
            expect(exerciser::listConsistent("bfList", *bfList));
        }
        const bool idle = window.SpeedButtonStart->isEnabled();
        const bool buttonsAgree = window.SpeedButtonExit->isEnabled() && window.SpeedButtonStop->isEnabled() == !idle
            && window.SpeedButtonClear->isEnabled() == idle && window.SpeedButtonRandom->isEnabled() == idle
            && window.SpeedButtonAbout->isEnabled() == idle && window.TrackBar1->isEnabled();
        if (!buttonsAgree)
            fail(QStringLiteral("the Threads window's buttons do not match any race state"));
        if (window.Timer1->isEnabled() == idle)
            fail(QStringLiteral("the clock %1 while Start is %2")
                     .arg(idle ? "counts" : "stands", idle ? "enabled" : "disabled"));
        if (idle && (window.ProgressBar1->value() != 0 || window.ProgressBar2->value() != 0))
            fail(QStringLiteral("the bars read %1 and %2 after Stop")
                     .arg(window.ProgressBar1->value())
                     .arg(window.ProgressBar2->value()));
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

    // right after a closing of the moving points window: hidden, and its field let go
    void checkClosestPairClosed()
    {
        if (kxClosestPairF->isVisible())
            fail(QStringLiteral("the Closest Pair window is still shown after closing"));
        if (movingPointField().isOpen())
            fail(QStringLiteral("the moving points outlive their window's closing"));
    }

    // right after a closing of the race window: hidden, no worker running, lists released
    void checkThreadsClosed()
    {
        if (kxCPThreadsF->isVisible())
            fail(QStringLiteral("the Threads window is still shown after closing"));
        if (kxCPThreadsF->workerRuns())
            fail(QStringLiteral("a worker field is still set after closing"));
        for (const QPointer<WorkerThread>& worker : workers)
            if (worker && !worker->isFinished())
                fail(QStringLiteral("a worker still runs after its window closed"));
        if (cpList || bfList)
            fail(QStringLiteral("the race lists outlive their window's closing"));
    }

    // after the menu's opening call returns: the window it opened, and its workers, are gone
    void checkAllDemonstrationsGone()
    {
        if (kxClosestPairF != nullptr || kxCPThreadsF != nullptr || kxSobreF != nullptr)
            fail(QStringLiteral("a window variable is still set after its window closed"));
        if (cpList || bfList || movingPointField().isOpen())
            fail(QStringLiteral("points outlive the window that held them"));
        for (const QPointer<WorkerThread>& worker : workers)
            if (worker)
                fail(QStringLiteral("a worker object outlives its window"));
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
