// SPDX-License-Identifier: MIT
#pragma once

#include "Colours.h"
#include "PictureSummary.h"

#include <QImage>
#include <QPoint>

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

class QPainter;
class QRect;

// A black drawing area backed by a 32-bit image, with its own brush colour, pen colour and
// pen position. Primitives write straight into the image and raise the "changed" flag; the
// first change after takeChanged has found the flag down calls the change listener, so the
// widget showing the surface looks at it only while something draws.
//
// Threading contract: the primitives other than repaint are not locked. Every drawing step (set a colour and
// draw with it) runs inside one DrawStep, which holds surfaceLock; paintInto, snapshot,
// summarySnapshot and takeChanged take the same lock, and the summary is written only inside a
// DrawStep. So a race worker and the user interface thread may both draw on one surface, one
// step at a time, and a change made after takeChanged lowered the flag always calls the
// listener again. No lock is held between steps. takeChanged may be called from any thread that
// holds no DrawStep; the listener runs on the drawing thread, inside its step.
class PlotSurface {
public:
    PlotSurface(int width, int height);

    PlotSurface(const PlotSurface&) = delete;
    PlotSurface& operator=(const PlotSurface&) = delete;

    // holds the surface for one drawing step
    class DrawStep {
    public:
        explicit DrawStep(PlotSurface& surface) : lock(surface.surfaceLock) {}

    private:
        std::lock_guard<std::mutex> lock;
    };

    void setBrushColour(QRgb colour) { currentBrushColour = colour; }
    void setPenColour(QRgb colour) { currentPenColour = colour; }
    QRgb brushColour() const { return currentBrushColour; }
    QRgb penColour() const { return currentPenColour; }
    QPoint penPosition() const { return pen; }

    // fill including left and top edges, excluding right and bottom; reversed corners are ordered
    void FillRect(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    // line in the pen colour that covers the pen position and stops one pixel short of (x, y)
    void LineTo(int x, int y);
    // wipe to plain black with a black brush; a whole drawing step by itself, so it takes the lock
    void repaint();

    // the size asked for, even when one side is 0 and the image holds no pixels
    int width() const { return areaWidth; }
    int height() const { return areaHeight; }

    // copy of the picture, taken under the lock
    QImage snapshot();
    // draw the picture's exposed part, under the lock
    void paintInto(QPainter& painter, const QRect& exposed);
    // what the marks stand for; written by the point-mark operations inside their drawing step
    PictureSummary& summary() { return pictureSummary; }
    // copy of the summary, taken under the lock
    PictureSummary summarySnapshot();
    // true while a drawing step holds the surface; for a look from a thread that holds none
    bool isHeld();
    // true once after any drawing since the last call
    bool takeChanged();
    // called on the drawing thread whenever the changed flag rises; set before anyone draws, and
    // kept short: it may not draw or take the surface
    void setChangeListener(std::function<void()> listener) { changeListener = std::move(listener); }

private:
    // the flag is read first, so the steps of a busy drawer pay for no atomic exchange
    void markChanged()
    {
        if (changed.load(std::memory_order_relaxed))
            return;
        if (!changed.exchange(true, std::memory_order_acq_rel) && changeListener)
            changeListener();
    }
    qsizetype pixelsPerLine() const { return image.bytesPerLine() / qsizetype{sizeof(QRgb)}; }

    int areaWidth;
    int areaHeight;
    QImage image;
    QRgb currentBrushColour = clBlack;
    QRgb currentPenColour = clBlack;
    QPoint pen;
    PictureSummary pictureSummary;
    std::mutex surfaceLock;
    std::atomic<bool> changed{true};
    std::function<void()> changeListener;
};
