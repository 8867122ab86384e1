// SPDX-License-Identifier: MIT
#pragma once

// What a user would notice broken, checked by the random user after its actions. Each check
// returns an empty string when all is well, otherwise what it found.

#include "app/MovingPointField.h"
#include "app/kxCPThreads.h"
#include "app/kxClosestPair.h"
#include "app/kxSobre.h"
#include "engine/PointList.h"
#include "plot/Colours.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"
#include "ui/TrackBar.h"
#include "ui/WorkerThread.h"

#include <QImage>
#include <QPointer>
#include <QProgressBar>
#include <QString>

#include <cstdint>
#include <vector>

namespace exerciser {

inline constexpr int markReach = 3;

// the count kept by the list against the nodes found by walking it to the sentinel
template <typename Record>
QString listConsistent(const char* name, const PointList<Record>& list)
{
    std::int64_t walked = 0;
    for (const auto* node = list.sentinel->next; node != list.sentinel && walked <= list.count; node = node->next)
        ++walked;
    if (walked == list.count)
        return {};
    return QStringLiteral("%1: count %2 but %3 nodes walked").arg(QString::fromUtf8(name)).arg(list.count).arg(walked);
}

// Every red pixel lies under the mark of some point, nothing shows but the allowed colours, and
// every point inside the area shows its mark at its centre in one of the mark colours.
template <typename Record>
QString marksAgree(const char* name, const QImage& image, const PointList<Record>& list,
                   const std::vector<QRgb>& allowedColours, const std::vector<QRgb>& centreColours)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<bool> underMark(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
    const auto inside = [width, height](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
    QString problem;
    list.forEach([&](const Record& point) {
        for (int y = point.y - markReach; y < point.y + markReach; ++y)
            for (int x = point.x - markReach; x < point.x + markReach; ++x)
                if (inside(x, y))
                    underMark[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = true;
        if (problem.isEmpty() && inside(point.x, point.y)) {
            const QRgb centre = image.pixel(point.x, point.y);
            bool shown = false;
            for (QRgb colour : centreColours)
                shown = shown || centre == colour;
            if (!shown)
                problem = QStringLiteral("%1: point (%2, %3) shows colour %4 instead of its mark")
                              .arg(QString::fromUtf8(name)).arg(point.x).arg(point.y).arg(centre, 8, 16);
        }
    });
    if (!problem.isEmpty())
        return problem;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            bool allowed = false;
            for (QRgb colour : allowedColours)
                allowed = allowed || pixel == colour;
            if (!allowed)
                return QStringLiteral("%1: pixel (%2, %3) has the unexpected colour %4")
                    .arg(QString::fromUtf8(name)).arg(x).arg(y).arg(pixel, 8, 16);
            if (pixel == clRed && !underMark[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)])
                return QStringLiteral("%1: red at (%2, %3) with no point under it").arg(QString::fromUtf8(name)).arg(x).arg(y);
        }
    }
    return {};
}

inline QString plainBlack(const char* name, const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != clBlack)
                return QStringLiteral("%1: not plain black at (%2, %3)").arg(QString::fromUtf8(name)).arg(x).arg(y);
    }
    return {};
}

// the open race window: buttons as the race's state table has them, the clock running exactly
// during a race, the bars at 0 whenever Start can be pressed, and lists whole when no worker holds them
inline QString threadsWindowAgrees(const TkxCPThreadsF& window)
{
    if (!cpList || !bfList)
        return QStringLiteral("the Threads window is open without its lists");
    if (!window.workerRuns()) {
        for (const QString& problem : {listConsistent("cpList", *cpList), listConsistent("bfList", *bfList)})
            if (!problem.isEmpty())
                return problem;
    }
    const bool idle = window.SpeedButtonStart->isEnabled();
    const bool buttonsAgree = window.SpeedButtonExit->isEnabled() && window.SpeedButtonStop->isEnabled() == !idle
        && window.SpeedButtonClear->isEnabled() == idle && window.SpeedButtonRandom->isEnabled() == idle
        && window.SpeedButtonAbout->isEnabled() == idle && window.TrackBar1->isEnabled();
    if (!buttonsAgree)
        return QStringLiteral("the Threads window's buttons do not match any race state");
    if (window.Timer1->isEnabled() == idle)
        return QStringLiteral("the clock %1 while Start is %2").arg(idle ? "counts" : "stands", idle ? "enabled" : "disabled");
    if (idle && (window.ProgressBar1->value() != 0 || window.ProgressBar2->value() != 0))
        return QStringLiteral("the bars read %1 and %2 after Stop")
            .arg(window.ProgressBar1->value())
            .arg(window.ProgressBar2->value());
    return {};
}

// right after a closing of the moving points window: hidden, and its field let go
inline QString closestPairClosed(const TkxClosestPairF& window)
{
    if (window.isVisible())
        return QStringLiteral("the Closest Pair window is still shown after closing");
    if (movingPointField().isOpen())
        return QStringLiteral("the moving points outlive their window's closing");
    return {};
}

// right after a closing of the race window: hidden, no worker running, lists released
inline QString threadsClosed(const TkxCPThreadsF& window, const std::vector<QPointer<WorkerThread>>& workers)
{
    if (window.isVisible())
        return QStringLiteral("the Threads window is still shown after closing");
    if (window.workerRuns())
        return QStringLiteral("a worker field is still set after closing");
    for (const QPointer<WorkerThread>& worker : workers)
        if (worker && !worker->isFinished())
            return QStringLiteral("a worker still runs after its window closed");
    if (cpList || bfList)
        return QStringLiteral("the race lists outlive their window's closing");
    return {};
}

// after the menu's opening call returns: the window it opened, and its workers, are gone
inline QString demonstrationsGone(const std::vector<QPointer<WorkerThread>>& workers)
{
    if (kxClosestPairF != nullptr || kxCPThreadsF != nullptr || kxSobreF != nullptr)
        return QStringLiteral("a window variable is still set after its window closed");
    if (cpList || bfList || movingPointField().isOpen())
        return QStringLiteral("points outlive the window that held them");
    for (const QPointer<WorkerThread>& worker : workers)
        if (worker)
            return QStringLiteral("a worker object outlives its window");
    return {};
}

} // namespace exerciser
