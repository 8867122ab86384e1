#include "PaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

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

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    emit mouseDown(event->button(), position.x(), position.y());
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
