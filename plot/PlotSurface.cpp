// SPDX-License-Identifier: MIT
#include "PlotSurface.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <utility>

PlotSurface::PlotSurface(int width, int height)
    : areaWidth(std::max(width, 0)), areaHeight(std::max(height, 0)), image(areaWidth, areaHeight, QImage::Format_RGB32)
{
    image.fill(clBlack);
}

void PlotSurface::FillRect(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, areaWidth);
    bottom = std::min(bottom, areaHeight);
    if (left >= right || top >= bottom)
        return;
    // one look-up of the pixels per fill: scanLine checks for sharing on every call
    const qsizetype stride = pixelsPerLine();
    auto* row = reinterpret_cast<QRgb*>(image.bits()) + top * stride;
    for (int y = top; y < bottom; ++y, row += stride)
        std::fill(row + left, row + right, currentBrushColour);
    markChanged();
}

void PlotSurface::MoveTo(int x, int y)
{
    pen = QPoint(x, y);
}

void PlotSurface::LineTo(int x, int y)
{
    // Bresenham from the pen position, plotting every pixel except the end point
    int currentX = pen.x();
    int currentY = pen.y();
    const int deltaX = std::abs(x - currentX);
    const int deltaY = -std::abs(y - currentY);
    const int stepX = currentX < x ? 1 : -1;
    const int stepY = currentY < y ? 1 : -1;
    int error = deltaX + deltaY;
    // null for a surface with a zero side, where no pixel passes the bounds test
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = pixelsPerLine();
    while (currentX != x || currentY != y) {
        if (currentX >= 0 && currentX < areaWidth && currentY >= 0 && currentY < areaHeight)
            pixels[currentY * stride + currentX] = currentPenColour;
        const int doubled = 2 * error;
        if (doubled >= deltaY) {
            error += deltaY;
            currentX += stepX;
        }
        if (doubled <= deltaX) {
            error += deltaX;
            currentY += stepY;
        }
    }
    pen = QPoint(x, y);
    markChanged();
}

void PlotSurface::repaint()
{
    DrawStep step(*this);
    image.fill(clBlack);
    currentBrushColour = clBlack;
    pictureSummary = {};
    markChanged();
}

QImage PlotSurface::snapshot()
{
    DrawStep step(*this);
    return image.copy();
}

PictureSummary PlotSurface::summarySnapshot()
{
    DrawStep step(*this);
    return pictureSummary;
}

// under the lock, so a drawing step that follows finds the flag down and calls the listener
bool PlotSurface::takeChanged()
{
    DrawStep step(*this);
    return changed.exchange(false, std::memory_order_acq_rel);
}

bool PlotSurface::isHeld()
{
    if (!surfaceLock.try_lock())
        return true;
    surfaceLock.unlock();
    return false;
}

void PlotSurface::paintInto(QPainter& painter, const QRect& exposed)
{
    DrawStep step(*this);
    painter.drawImage(exposed.topLeft(), image, exposed);
}
