// SPDX-License-Identifier: MIT
#include "PaintBox.h"

#include "AccessibleArea.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace {

constexpr int refreshIntervalMs = 16;
constexpr int quietTicksBeforeStop = 2;

} // namespace

PaintBox::PaintBox(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent), plotSurface(width, height), refreshTimer(this)
{
    setGeometry(left, top, width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    refreshTimer.setInterval(refreshIntervalMs);
    connect(&refreshTimer, &QTimer::timeout, this, &PaintBox::refreshTick);
    connect(this, &PaintBox::surfaceChanged, this, &PaintBox::startRefresh, Qt::QueuedConnection);
    plotSurface.setChangeListener([this] { emit surfaceChanged(); });
    // the box paints its whole surface when first shown; from here on only changes count
    plotSurface.takeChanged();
}

// The first change after a quiet spell is shown at once, then the timer gathers what follows; a
// quiet spell lasts at least two ticks, so repaints stay one frame apart.
void PaintBox::startRefresh()
{
    if (refreshTimer.isActive())
        return;
    quietTicks = 0;
    refreshTimer.start();
    refreshTick();
}

void PaintBox::refreshTick()
{
    if (plotSurface.takeChanged()) {
        quietTicks = 0;
        update();
        announcePictureChange(*this, announcedPicture);
        return;
    }
    // a change after this look finds the flag down and wakes the box again
    if (++quietTicks >= quietTicksBeforeStop)
        refreshTimer.stop();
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
