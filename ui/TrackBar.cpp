// SPDX-License-Identifier: MIT
#include "TrackBar.h"

// Sets up a slider whose tooltip is also the store for its hint. Changing the hint or the unit
// runs describe, which joins the two for a screen reader.
TrackBar::TrackBar(QWidget* parent, int left, int top, int width, int height, int minimum, int maximum, int position,
                   const QString& hint)
    : QSlider(Qt::Horizontal, parent)
{
    setGeometry(left, top, width, height);
    // Set before the value, which is clamped to the current range: under QSlider's default maximum
    // of 99, 200 would become 99.
    setRange(minimum, maximum);
    setValue(position);
    setTickPosition(QSlider::NoTicks);
    setCursor(Qt::PointingHandCursor);
    setHint(hint);
}

void TrackBar::setHint(const QString& hint)
{
    setToolTip(hint);
    describe();
}

void TrackBar::setUnit(const QString& unit)
{
    unitText = unit;
    describe();
}

void TrackBar::describe()
{
    // The constructor's setHint gets here with no unit yet, so it writes no description.
    if (!unitText.isEmpty())
        setAccessibleDescription(hint() + QLatin1Char(' ') + unitText);
}
