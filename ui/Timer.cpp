// SPDX-License-Identifier: MIT
#include "Timer.h"

// Maps a flag onto QTimer; a running timer is not started again, since that would restart its
// interval.
Timer::Timer(QObject* parent, int intervalMs) : QTimer(parent)
{
    setInterval(intervalMs);
}

void Timer::setEnabled(bool enabled)
{
    if (!enabled)
        stop();
    else if (!isActive())
        start();
}
