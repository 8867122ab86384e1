// SPDX-License-Identifier: MIT
#pragma once

#include "plot/PlotSurface.h"

#include <QTimer>
#include <QWidget>

// Shows a PlotSurface of its own size. Painting only copies the surface. The refresh timer runs
// only while something draws: the surface's first change after a quiet spell wakes it through
// one queued signal, each 16 ms tick turns the changes since the last one into one repaint (and
// tells a listening screen reader of a new description), and two ticks without a change stop
// it. So drawing from any thread reaches the screen within a frame, and an idle box arms no timer.
//
// Threading contract: the widget itself is touched only on the user interface thread; the
// surface may be drawn on from any thread, one DrawStep at a time (see PlotSurface), and its
// first change emits surfaceChanged on the drawing thread, queued to the user interface thread.
class PaintBox : public QWidget {
    Q_OBJECT

public:
    PaintBox(QWidget* parent, int left, int top, int width, int height);

    PlotSurface& surface() { return plotSurface; }
    // true while the refresh timer runs, that is while the surface is being drawn on
    bool refreshing() const { return refreshTimer.isActive(); }

signals:
    // any mouse button pressed, at (x, y) in the box's own coordinates
    void mouseDown(Qt::MouseButton button, int x, int y);
    // emitted on the drawing thread when the surface changes after the box has shown every change
    void surfaceChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void startRefresh();
    void refreshTick();

    PlotSurface plotSurface;
    QTimer refreshTimer;
    // ticks in a row that found no change
    int quietTicks = 0;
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
