#include "PaintBox.h"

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
    if (plotSurface.takeChanged())
        update();
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    plotSurface.paintInto(painter, event->rect());
}

// the pixel under the pointer: at a scale factor above 1 a position can fall inside a pixel, which
// rounding would push into its right or lower neighbour
void PaintBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF position = event->position();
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
