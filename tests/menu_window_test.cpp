// SPDX-License-Identifier: MIT
#include "app/Layout.h"
#include "app/kxMenuPrinc.h"
#include "app/kxSobre.h"
#include "support/ButtonLayout.h"
#include "support/UiTestSupport.h"
#include "ui/Glyphs.h"
#include "ui/SpeedButton.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Must differ from 0, the code both ending tests expect, so that a timeout cannot pass for a
// proper end.
constexpr int noQuitExitCode = 99;
constexpr int quitTimeoutMs = 5000;

class MenuTest : public testing::Test {
protected:
    // Built without a parent, so the unique_ptr is the sole owner and each test gets a new window.
    std::unique_ptr<TkxMenuPrincF> menu = std::make_unique<TkxMenuPrincF>(nullptr);
};

TEST_F(MenuTest, IsAFixedWindowOf200By50CaptionedWithTheTitle)
{
    // Building the window is enough to set the global pointer; it has not been shown yet.
    EXPECT_EQ(kxMenuPrincF, menu.get());
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Kalvex 2.0"));
    EXPECT_EQ(menu->size(), QSize(menuClientWidth, menuClientHeight));
    // Equal limits leave no room for resizing.
    EXPECT_EQ(menu->minimumSize(), menu->maximumSize());
    EXPECT_FALSE(menu->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(menu->windowFlags() & Qt::WindowCloseButtonHint);
    // a normal window of the desktop, not a dialog that would be transient for another
    EXPECT_EQ(menu->windowType(), Qt::Window);
    // QIcon has no comparison, so both icons are rendered at the same size and compared as images.
    EXPECT_EQ(menu->windowIcon().pixmap(32, 32).toImage(), programIcon().pixmap(32, 32).toImage());
}

struct ButtonCase {
    // A pointer to member names the button without needing a window; the loop applies it to the
    // fixture's menu with ->*.
    SpeedButton* TkxMenuPrincF::*button;
    int index; // place in the row, from the left
    const char* hint;
    Glyph glyph;
};

TEST_F(MenuTest, ShowsFourPictureButtonsInARowWithExactHintsAndNoCaptions)
{
    const ButtonCase buttons[] = {{&TkxMenuPrincF::SpeedButtonClosestPair, 0, "Closest Pair", Glyph::ClosestPair},
                                  {&TkxMenuPrincF::SpeedButtonThreads, 1, "Threads", Glyph::Threads},
                                  {&TkxMenuPrincF::SpeedButtonAbout, 2, "Sobre o Kalvex 2.0", Glyph::About},
                                  {&TkxMenuPrincF::SpeedButton1, 3, "Sair", Glyph::Exit}};
    for (const ButtonCase& expected : buttons) {
        const SpeedButton* button = menu.get()->*expected.button;
        SCOPED_TRACE(expected.hint);
        EXPECT_EQ(button->geometry(), menuButtonGeometry(expected.index));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(expected.hint));
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(button->glyph().toImage(), glyphPixmap(expected.glyph).toImage());
    }
}

TEST_F(MenuTest, StaysOpenOnEscape)
{
    menu->show();
    uitest::pressKey(menu.get(), Qt::Key_Escape);
    // Lets a close that was only queued take effect before the check.
    uitest::processEventsFor(20);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(MenuTest, AboutOpensModallyAndTheMenuTakesNoInputMeanwhile)
{
    menu->show();
    int menuClicks = 0;
    for (SpeedButton* button : {menu->SpeedButtonClosestPair, menu->SpeedButtonThreads, menu->SpeedButtonAbout,
                                menu->SpeedButton1})
        QObject::connect(button, &SpeedButton::clicked, [&menuClicks] { ++menuClicks; });

    struct WhileOpen {
        bool aboutIsModal = false;
        // Starts at -1 so that the test fails if the callback never runs.
        int clicksDuring = -1;
    } whileOpen;
    // Registered before the click, because these checks must run while the About window is open.
    // The results go into whileOpen and are checked after it has closed.
    uitest::onNextModal([this, &whileOpen, &menuClicks](QWidget* modal) {
        // The null test keeps two null pointers from counting as a match and guards the isModal()
        // call.
        whileOpen.aboutIsModal = modal == kxSobreF && kxSobreF != nullptr && modal->isModal();
        // Taking the difference leaves out the click that opened the window, whether or not it was
        // counted already.
        const int before = menuClicks;
        uitest::click(menu->SpeedButton1);
        uitest::click(menu->SpeedButtonAbout);
        whileOpen.clicksDuring = menuClicks - before;
        modal->close();
    });
    uitest::click(menu->SpeedButtonAbout);

    EXPECT_TRUE(whileOpen.aboutIsModal);
    EXPECT_EQ(whileOpen.clicksDuring, 0);
    EXPECT_EQ(kxSobreF, nullptr);
    EXPECT_TRUE(menu->isVisible());
}

// Runs the application's event loop with the menu shown, does action once it runs, and gives
// the loop's exit code (noQuitExitCode if the program did not end).
int exitCodeAfter(TkxMenuPrincF& menu, const std::function<void()>& action)
{
    menu.show();
    // A zero timer fires only once the loop runs. Called directly, the action could ask to quit
    // before exec() starts, and that request would be lost.
    QTimer::singleShot(0, action);
    // Local to this call, so a watchdog that has not fired is gone when the loop returns and
    // cannot end a later test's loop.
    QTimer noQuit;
    noQuit.setSingleShot(true);
    QObject::connect(&noQuit, &QTimer::timeout, [] { QCoreApplication::exit(noQuitExitCode); });
    noQuit.start(quitTimeoutMs);
    return QApplication::exec();
}

TEST_F(MenuTest, SairEndsTheProgramWithExitCodeZero)
{
    EXPECT_EQ(exitCodeAfter(*menu, [this] { uitest::click(menu->SpeedButton1); }), 0);
}

// Closes by a call instead of a button. A result of 99 would mean that the loop was still running
// after five seconds.
TEST_F(MenuTest, ClosingTheMenuEndsTheProgramWithExitCodeZero)
{
    EXPECT_EQ(exitCodeAfter(*menu, [this] { menu->close(); }), 0);
}

} // namespace
