// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>

// A repeating timer switched on and off by setEnabled; enabling a running timer changes nothing.
// A coarse timer may fire up to 5 % early or late and choose its own phase; a precise one ticks
// on whole intervals from the moment it was enabled.
class Timer : public QTimer {
    Q_OBJECT

public:
    explicit Timer(QObject* parent = nullptr, int intervalMs = 1000, Qt::TimerType type = Qt::CoarseTimer);

    void setEnabled(bool enabled);
    bool isEnabled() const { return isActive(); }
};
