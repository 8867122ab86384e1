// SPDX-License-Identifier: MIT
#include "support/UiTestSupport.h"
#include "ui/FormVariable.h"
#include "ui/Glyphs.h"
#include "ui/KxForm.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int clientWidth = 300;
constexpr int clientHeight = 120;

// A form that counts its closings and can ask to close again from inside its close handler.
class CountingForm : public KxForm {
public:
    explicit CountingForm(QWidget* owner)
        : KxForm(owner, QStringLiteral("Counting"), clientWidth, clientHeight, programIcon())
    {
    }

    void closeOnEscape() { setClosesOnEscape(true); }
    // a handler as the program's windows write them
    void Handler()
    {
        whileOpen([this] { ++handled; });
    }

    int handled = 0;
    int closings = 0;
    bool closeAgainInside = false;
    bool visibleInside = false;

protected:
    void FormClose() override
    {
        ++closings;
        visibleInside = isVisible();
        if (closeAgainInside) {
            close();
            uitest::pressKey(this, Qt::Key_Escape);
        }
    }
};

// A form opened through openModal: like the program's windows, it holds its variable while it lives.
class StoredForm;
StoredForm* storedForm = nullptr;

class StoredForm : public CountingForm {
public:
    explicit StoredForm(QWidget* owner) : CountingForm(owner), variable(storedForm, this) {}

private:
    FormVariable<StoredForm> variable;
};

// the way a modal form is left
struct WayOut {
    const char* name;
    std::function<void(QWidget*)> leave;
};

class FormWayOutTest : public testing::TestWithParam<WayOut> {};

TEST_P(FormWayOutTest, EveryWayOutRunsTheCloseHandlerOnceAndEndsTheModalLoop)
{
    CountingForm form(nullptr);
    form.closeAgainInside = true;
    form.closeOnEscape();
    uitest::onNextModal(GetParam().leave);
    const int result = form.exec();

    EXPECT_EQ(form.closings, 1);
    EXPECT_TRUE(form.visibleInside);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(result, QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, FormWayOutTest,
    testing::Values(WayOut{"closeBox", [](QWidget* window) { window->close(); }},
                    WayOut{"escape", [](QWidget* window) { uitest::pressKey(window, Qt::Key_Escape); }},
                    WayOut{"reject", [](QWidget* window) { static_cast<QDialog*>(window)->reject(); }},
                    WayOut{"done", [](QWidget* window) { static_cast<QDialog*>(window)->done(QDialog::Rejected); }}),
    [](const testing::TestParamInfo<WayOut>& wayOut) { return std::string(wayOut.param.name); });

TEST(KxFormTest, EscapeLeavesAWindowOpenUnlessItAsksOtherwise)
{
    CountingForm form(nullptr);
    form.show();
    uitest::pressKey(&form, Qt::Key_Escape);
    uitest::processEventsFor(20);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.closings, 0);
    form.closeOnEscape();
    uitest::pressKey(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.closings, 1);
}

// Input that reaches a window after its closing began, whether it comes through the window
// system's window or straight to a child, and handlers called then, do nothing; shown again, the
// window takes input again.
TEST(KxFormTest, AClosedWindowDropsInputAndItsHandlersDoNothingUntilShownAgain)
{
    CountingForm form(nullptr);
    auto* child = new QPushButton(QStringLiteral("child"), &form);
    child->setGeometry(10, 10, 80, 30);
    int clicks = 0;
    QObject::connect(child, &QPushButton::clicked, [&clicks] { ++clicks; });
    // a click through the window, then the handler; gives what has reached the button and handler
    const auto clickAndHandle = [&] {
        uitest::click(child);
        form.Handler();
        return std::pair{clicks, form.handled};
    };
    form.show();
    EXPECT_EQ(clickAndHandle(), std::pair(1, 1));

    form.close();
    EXPECT_TRUE(form.isClosed());
    // straight to the child as well, mouse and key
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(child, &press);
    QCoreApplication::sendEvent(child, &release);
    uitest::pressKey(child, Qt::Key_Space);
    EXPECT_EQ(clickAndHandle(), std::pair(1, 1));

    form.show();
    EXPECT_FALSE(form.isClosed());
    EXPECT_EQ(clickAndHandle(), std::pair(2, 2));
    form.close();
}

TEST(KxFormTest, HasFixedClientSizeCaptionIconAndOnlyTheCloseBox)
{
    CountingForm form(nullptr);
    EXPECT_EQ(form.size(), QSize(clientWidth, clientHeight));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Counting"));
    EXPECT_FALSE(form.windowIcon().isNull());
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
}

TEST(KxFormTest, IsCentredOnTheScreenEachTimeItIsShown)
{
    CountingForm form(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int showing = 0; showing < 2; ++showing) {
        form.move(3, 4);
        form.show();
        EXPECT_LE(std::abs(form.frameGeometry().center().x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(form.frameGeometry().center().y() - screen.center().y()), 1);
        form.close();
    }
    EXPECT_EQ(form.closings, 2);
}

// A restore from minimised is no opening: the window stays where it was put.
TEST(KxFormTest, RestoreFromMinimisedKeepsAMovedWindowsPlace)
{
    CountingForm form(nullptr);
    form.show();
    const QPoint moved = form.pos() - QPoint(37, 29);
    form.move(moved);
    form.setWindowState(Qt::WindowMinimized);
    form.setWindowState(Qt::WindowNoState);
    uitest::processEventsFor(20);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), moved);
    form.close();
}

// A fixed-size window stays as it is whatever asks it to fill the screen.
TEST(KxFormTest, AskedToMaximiseOrFillTheScreenItStaysAsItWas)
{
    CountingForm form(nullptr);
    form.show();
    const QRect before = form.geometry();
    for (Qt::WindowState filling : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        form.setWindowState(filling);
        uitest::processEventsFor(20);
        EXPECT_FALSE(form.windowState() & filling) << filling;
        EXPECT_FALSE(form.windowHandle()->windowStates() & filling) << filling;
        EXPECT_EQ(form.geometry(), before) << filling;
    }
    form.close();
}

// Placing a window leaves nothing running: an idle program with a window open should sleep.
TEST(KxFormTest, AShownWindowRunsNoTimer)
{
    CountingForm form(nullptr);
    form.show();
    uitest::processEventsFor(50);
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    qsizetype timers = dispatcher->registeredTimers(&form).size();
    for (QObject* child : form.findChildren<QObject*>())
        timers += dispatcher->registeredTimers(child).size();
    EXPECT_EQ(timers, 0);
    form.close();
}

// A window destroyed outside openModal lets go of its variable, unless a newer window took it.
TEST(KxFormTest, AWindowClearsItsVariableAsItGoesUnlessANewerOneTookIt)
{
    auto first = std::make_unique<StoredForm>(nullptr);
    EXPECT_EQ(storedForm, first.get());
    first.reset();
    EXPECT_EQ(storedForm, nullptr);

    auto older = std::make_unique<StoredForm>(nullptr);
    auto newer = std::make_unique<StoredForm>(nullptr);
    older.reset();
    EXPECT_EQ(storedForm, newer.get());
    newer.reset();
    EXPECT_EQ(storedForm, nullptr);
}

// The window opens modal to the whole program and the call returns at once (no loop of its own,
// which the browser could not nest); once closed, the variable is cleared, the form destroyed and
// the follow-up run, in that order.
TEST(KxFormTest, OpenModalReturnsWithTheFormShownThenClearsDestroysAndFollowsUp)
{
    std::vector<std::string> order;
    QPointer<QWidget> form;
    openModal<StoredForm>(nullptr, [&] {
        order.push_back(storedForm == nullptr ? "variable cleared" : "variable still set");
        order.push_back(form.isNull() ? "form destroyed" : "form alive");
    });
    ASSERT_NE(storedForm, nullptr);
    form = storedForm;
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), form.data());
    EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);

    form->close();
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(uitest::waitUntil([&] { return !order.empty(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"variable cleared", "form destroyed"}));
    EXPECT_EQ(storedForm, nullptr);
    EXPECT_TRUE(form.isNull());
}

} // namespace
