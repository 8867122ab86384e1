// SPDX-License-Identifier: MIT
#pragma once

#include "ui/Glyphs.h"

class QFrame;
class QRect;
class QString;
class QWidget;
class SpeedButton;
class TrackBar;

// The parts that both demonstration windows build their left tool column from: a raised panel,
// flat 50 x 50 buttons 49 pixels apart with the caption under the glyph, and the small slider
// below them, whose position is a time in milliseconds.

// a captionless panel with a raised one-pixel bevel
QFrame* raisedPanel(QWidget* parent, const QRect& geometry);

// the row'th button (from 0) of the column, its caption and hint alike
SpeedButton* columnButton(QWidget* panel, int row, Glyph glyph, const QString& caption, bool showHint = true);

// the slider under the buttons, moved by dragging only; a screen reader hears its name, and its
// hint followed by "ms"
TrackBar* columnSlider(QWidget* panel, int minimum, int maximum, int position, const QString& hint,
                       const QString& accessibleName);
