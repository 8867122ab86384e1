// SPDX-License-Identifier: MIT
#include "Timer.h"

// A QTimer switched on and off by a flag.
Timer::Timer(QObject* parent, int intervalMs, Qt::TimerType type) : QTimer(parent)
{
    setInterval(intervalMs);
    setTimerType(type);
}

void Timer::setEnabled(bool enabled)
{
    // start() on a running timer would begin its interval again.
    if (!enabled)
        stop();
    else if (!isActive())
        start();
}
