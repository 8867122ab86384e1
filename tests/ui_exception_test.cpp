// SPDX-License-Identifier: MIT
#include "support/UiTestSupport.h"
#include "ui/KxApplication.h"

#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks that an exception from a handler ends up in a critical message box with its text, and
// that the program carries on afterwards. Two tests throw inside guarded(); the third posts an
// event whose receiver throws while waitUntil serves the event loop. Each test arms a box capture
// before the throw, since the capture reacts only to a modal window that appears after it is
// armed.
constexpr auto failingEvent = static_cast<QEvent::Type>(QEvent::User + 1);

// An object whose handling of one event type throws, as a faulty handler without a guard would.
class ThrowingReceiver : public QObject {
public:
    int handled = 0;

    bool event(QEvent* event) override
    {
        if (event->type() != failingEvent)
            return QObject::event(event);
        // Counted before the throw, so failed deliveries are included.
        ++handled;
        throw std::runtime_error("Falha no tratador");
    }
};

void expectErrorBox(const uitest::MessageBoxSeen& seen, const QString& message)
{
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, QStringLiteral("Kalvex 2.0"));
    EXPECT_EQ(seen.text, message);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

TEST(ExceptionDisplayTest, AGuardedHandlerShowsItsExceptionAndTheProgramGoesOn)
{
    auto seen = uitest::captureMessageBoxSoon();
    bool bodyRan = false;
    guarded([&bodyRan] {
        bodyRan = true;
        throw std::runtime_error("Memória insuficiente");
    });
    EXPECT_TRUE(bodyRan);
    ASSERT_TRUE(uitest::waitUntil([&seen] { return seen->seen; }));
    expectErrorBox(*seen, QStringLiteral("Memória insuficiente"));

    int calls = 0;
    guarded([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(ExceptionDisplayTest, AnExceptionOfNoKnownTypeIsShownToo)
{
    auto seen = uitest::captureMessageBoxSoon();
    // An int carries no message text, hence the fixed wording expected below.
    guarded([] { throw 42; });
    ASSERT_TRUE(uitest::waitUntil([&seen] { return seen->seen; }));
    expectErrorBox(*seen, QStringLiteral("Unknown exception"));
}

TEST(ExceptionDisplayTest, AnExceptionThatEscapesToTheEventLoopIsShownAndTheLoopGoesOn)
{
    ThrowingReceiver receiver;
    auto seen = uitest::captureMessageBoxSoon();
    // Posted rather than sent, so the throw happens inside event processing; the queue owns the
    // event.
    QCoreApplication::postEvent(&receiver, new QEvent(failingEvent));
    ASSERT_TRUE(uitest::waitUntil([&seen] { return seen->seen; }));
    expectErrorBox(*seen, QStringLiteral("Falha no tratador"));

    // A capture serves one box only, so the second failure needs its own.
    auto second = uitest::captureMessageBoxSoon();
    QCoreApplication::postEvent(&receiver, new QEvent(failingEvent));
    EXPECT_TRUE(uitest::waitUntil([&second] { return second->seen; }));
    EXPECT_EQ(receiver.handled, 2);
}

} // namespace
