// SPDX-License-Identifier: MIT
#include "PaintBox.h"

#include "AccessibleArea.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace {

constexpr int refreshIntervalMs = 16;

} // namespace

PaintBox::PaintBox(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent), plotSurface(width, height)
{
    setGeometry(left, top, width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&refreshTimer, &QTimer::timeout, this, &PaintBox::pollSurface);
    refreshTimer.start(refreshIntervalMs);
}

void PaintBox::pollSurface()
{
    if (!plotSurface.takeChanged())
        return;
    update();
    announcePictureChange(*this, announcedPicture);
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    plotSurface.paintInto(painter, event->rect());
}

// The pixel under the pointer. Qt hands a widget its pointer position rounded to whole logical
// pixels, so at a scale factor above 1 a pointer in the right or lower half of a pixel would count
// as the next one; the window-relative position keeps the fraction, and a widget sits at a whole
// offset in its window, so that fraction is put back before taking the pixel.
void PaintBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF scene = event->scenePosition();
    const QPointF position = event->position() + (scene - QPointF(scene.toPoint()));
    emit mouseDown(event->button(), qFloor(position.x()), qFloor(position.y()));
}

Shape::Shape(QWidget* parent, int left, int top, int width, int height) : QWidget(parent)
{
    setGeometry(left, top, width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Shape::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
}
