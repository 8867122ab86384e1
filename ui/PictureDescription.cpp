// SPDX-License-Identifier: MIT
#include "PictureDescription.h"

namespace {

// Builds the text from the point count, adding the closest pair only when the summary holds one.
constexpr int distanceDecimals = 2;

QString pointCountText(int count)
{
    // A negative count reads like zero.
    if (count <= 0)
        return QStringLiteral("No points");
    if (count == 1)
        return QStringLiteral("1 point");
    return QStringLiteral("%1 points").arg(count);
}

} // namespace

QString describePicture(const PictureSummary& summary)
{
    const QString count = pointCountText(summary.pointCount);
    if (!summary.pair)
        return count;
    const MarkedPair& pair = *summary.pair;
    // Fixed notation keeps both decimals: a distance of 5 reads "5.00".
    return QStringLiteral("%1; closest pair (%2, %3) and (%4, %5), distance %6")
        .arg(count)
        .arg(pair.ax)
        .arg(pair.ay)
        .arg(pair.bx)
        .arg(pair.by)
        .arg(pair.distance, 0, 'f', distanceDecimals);
}
