// SPDX-License-Identifier: MIT
#include "InputBarrier.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// barriers raised whose queued end has not run yet; user interface thread only
int barriersQueued = 0;

} // namespace

// The end goes into the same queue as the requests that waited while the close ran (a screen
// reader's call is posted there by the accessibility bus's thread), so it runs after them all.
void dropInputMadeUntilNow(QWidget& window)
{
    platform::dropInputMadeUntilNow(window);
    ++barriersQueued;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { --barriersQueued; }, Qt::QueuedConnection);
}

bool inputBarrierHolds()
{
    return barriersQueued > 0;
}
