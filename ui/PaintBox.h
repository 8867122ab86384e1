// SPDX-License-Identifier: MIT
#pragma once

#include "plot/PlotSurface.h"

#include <QTimer>
#include <QWidget>

// Shows a PlotSurface of its own size. Painting only copies the surface; a 16 ms timer polls
// the surface's "changed" flag and schedules a repaint, so drawing from any thread reaches
// the screen within a frame, and a listening screen reader hears of a new description as soon.
//
// Threading contract: the widget itself is touched only on the user interface thread; the
// surface may be drawn on from any thread, one DrawStep at a time (see PlotSurface).
class PaintBox : public QWidget {
    Q_OBJECT

public:
    PaintBox(QWidget* parent, int left, int top, int width, int height);

    PlotSurface& surface() { return plotSurface; }

signals:
    // any mouse button pressed, at (x, y) in the box's own coordinates
    void mouseDown(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void pollSurface();

    PlotSurface plotSurface;
    QTimer refreshTimer;
    // the picture a screen reader was last told about
    PictureSummary announcedPicture;
};

// A black rectangle: the background under a paint box.
class Shape : public QWidget {
    Q_OBJECT

public:
    Shape(QWidget* parent, int left, int top, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
};
