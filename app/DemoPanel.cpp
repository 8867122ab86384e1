// SPDX-License-Identifier: MIT
#include "DemoPanel.h"

#include "app/Layout.h"
#include "ui/SpeedButton.h"
#include "ui/TrackBar.h"

#include <QFrame>
#include <QRect>

// Builds the widgets of the tool column, each as a child of the widget passed in, so Qt frees it
// with that parent and callers keep plain pointers.
QFrame* raisedPanel(QWidget* parent, const QRect& geometry)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    frame->setGeometry(geometry);
    return frame;
}

SpeedButton* columnButton(QWidget* panel, int row, Glyph glyph, const QString& caption, bool showHint)
{
    // Row 3 starts 3 * 49 = 147 pixels below the panel's top.
    return new SpeedButton(panel, 0, row * columnButtonPitch, glyphPixmap(glyph), caption, caption, showHint);
}

TrackBar* columnSlider(QWidget* panel, int minimum, int maximum, int position, const QString& hint,
                       const QString& accessibleName)
{
    auto* slider = new TrackBar(panel, sliderX, sliderY, sliderWidth, sliderHeight, minimum, maximum, position, hint);
    // With both steps zero, arrow and page keys have no distance to move the slider by.
    slider->setSingleStep(0);
    slider->setPageStep(0);
    slider->setAccessibleName(accessibleName);
    slider->setUnit(QStringLiteral("ms"));
    return slider;
}
