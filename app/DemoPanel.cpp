// SPDX-License-Identifier: MIT
#include "DemoPanel.h"

#include "ui/SpeedButton.h"
#include "ui/TrackBar.h"

#include <QFrame>
#include <QRect>

namespace {

constexpr int buttonPitch = 49;
// under the sixth button, inside the panel's bevel
constexpr QRect sliderGeometry{1, 296, 48, 20};

} // namespace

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
    return new SpeedButton(panel, 0, row * buttonPitch, glyphPixmap(glyph), caption, caption, showHint);
}

TrackBar* columnSlider(QWidget* panel, int minimum, int maximum, int position, const QString& hint,
                       const QString& accessibleName)
{
    auto* slider = new TrackBar(panel, sliderGeometry.x(), sliderGeometry.y(), sliderGeometry.width(),
                                sliderGeometry.height(), minimum, maximum, position, hint);
    slider->setSingleStep(0);
    slider->setPageStep(0);
    slider->setAccessibleName(accessibleName);
    slider->setUnit(QStringLiteral("ms"));
    return slider;
}
