// SPDX-License-Identifier: MIT
#include "SpeedButton.h"

#include "KxForm.h"

#include <QEvent>
#include <QMetaObject>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

constexpr int glyphCaptionSpacing = 4;

// a 1-pixel bevel: light on top and left, dark on bottom and right (swapped when sunken)
void drawBevel(QPainter& painter, const QRect& area, const QPalette& palette, bool sunken)
{
    const QColor topLeft = sunken ? palette.color(QPalette::Dark) : palette.color(QPalette::Light);
    const QColor bottomRight = sunken ? palette.color(QPalette::Light) : palette.color(QPalette::Dark);
    const QRect edge = area.adjusted(0, 0, -1, -1);
    painter.setPen(topLeft);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
}

} // namespace

SpeedButton::SpeedButton(QWidget* parent, int left, int top, const QPixmap& glyph, const QString& caption,
                         const QString& hint, bool showHint)
    : QAbstractButton(parent), glyphPicture(glyph), hintText(hint), hintShown(showHint)
{
    setGeometry(left, top, buttonSize, buttonSize);
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // a screen reader names the button by its hint, also where no caption is drawn
    setAccessibleName(hint);
    if (showHint)
        setToolTip(hint);
}

bool SpeedButton::event(QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        update();
    return QAbstractButton::event(event);
}

// Checked as it comes: a request that waited while a close ran is refused here. Queued, so that a
// click that opens a modal window does not run inside the caller (a screen reader's request waits
// for its answer); checked again when it runs, since a modal window may have opened or the window
// may have begun closing meanwhile.
void SpeedButton::pressLater()
{
    if (!takesInput(*this))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (takesInput(*this))
                click();
        },
        Qt::QueuedConnection);
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool pressed = isDown() || isChecked();
    if (isEnabled() && (pressed || underMouse()))
        drawBevel(painter, rect(), palette(), pressed);

    const int offset = pressed ? 1 : 0;
    const QFontMetrics metrics(font());
    const bool hasCaption = !text().isEmpty();
    const int captionHeight = hasCaption ? metrics.height() : 0;
    const QSize glyphSize = glyphPicture.deviceIndependentSize().toSize();
    const int blockHeight = glyphSize.height() + (hasCaption ? glyphCaptionSpacing + captionHeight : 0);
    const int glyphTop = (height() - blockHeight) / 2 + offset;
    const int glyphLeft = (width() - glyphSize.width()) / 2 + offset;

    if (!glyphPicture.isNull()) {
        painter.drawPixmap(glyphLeft, glyphTop, isEnabled() ? glyphPicture : disabledGlyph());
    }
    if (hasCaption) {
        const QRect captionArea(offset, glyphTop + glyphSize.height() + glyphCaptionSpacing, width(), captionHeight);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(captionArea, Qt::AlignHCenter | Qt::AlignTop, text());
    }
}

const QPixmap& SpeedButton::disabledGlyph()
{
    // made once: a fresh icon per paint would fill the global pixmap cache with copies
    if (disabledGlyphPicture.isNull()) {
        QStyleOption option;
        option.initFrom(this);
        disabledGlyphPicture = style()->generatedIconPixmap(QIcon::Disabled, glyphPicture, &option);
    }
    return disabledGlyphPicture;
}
