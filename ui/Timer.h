// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>

// A repeating timer switched on and off by setEnabled; enabling a running timer changes nothing.
class Timer : public QTimer {
    Q_OBJECT

public:
    explicit Timer(QObject* parent = nullptr, int intervalMs = 1000);

    void setEnabled(bool enabled);
    bool isEnabled() const { return isActive(); }
};
