// SPDX-License-Identifier: MIT
#pragma once

#include <QSlider>

// A horizontal slider without tick marks, with the hand cursor and a hint shown as tooltip.
// With a unit, a screen reader hears the hint followed by it as the description ("20 ms").
class TrackBar : public QSlider {
    Q_OBJECT

public:
    TrackBar(QWidget* parent, int left, int top, int width, int height, int minimum, int maximum, int position,
             const QString& hint);

    void setHint(const QString& hint);
    QString hint() const { return toolTip(); }
    void setUnit(const QString& unit);

private:
    void describe();

    QString unitText;
};
