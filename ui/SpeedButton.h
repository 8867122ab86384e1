// SPDX-License-Identifier: MIT
#pragma once

#include "ui/ButtonSide.h"

#include <QAbstractButton>
#include <QPixmap>

// A flat square command button (50 x 50): no border until the pointer is over it, a 26 x 26 glyph
// above its caption (centred when there is no caption), the hand cursor, and a hint that is
// shown as a tooltip only when showHint is set.
class SpeedButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int buttonSize = speedButtonSide;

    SpeedButton(QWidget* parent, int left, int top, const QPixmap& glyph, const QString& caption, const QString& hint,
                bool showHint = true);

    const QString& hint() const { return hintText; }
    bool showsHint() const { return hintShown; }
    const QPixmap& glyph() const { return glyphPicture; }

    QSize sizeHint() const override { return {buttonSize, buttonSize}; }

    // a press from outside the window system's input (a screen reader's action): clicks from the
    // event loop, and only if a mouse click would act on the button then
    void pressLater();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    const QPixmap& disabledGlyph();

    QPixmap glyphPicture;
    QPixmap disabledGlyphPicture;
    QString hintText;
    bool hintShown;
};
