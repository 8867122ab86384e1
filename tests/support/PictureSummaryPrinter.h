// SPDX-License-Identifier: MIT
#pragma once

#include "plot/PictureSummary.h"

#include <ostream>

// readable failure messages for summaries compared in tests
inline void PrintTo(const PictureSummary& summary, std::ostream* out)
{
    *out << summary.pointCount << " points";
    if (summary.pair)
        *out << ", pair (" << summary.pair->ax << ", " << summary.pair->ay << ") (" << summary.pair->bx << ", "
             << summary.pair->by << ") at " << summary.pair->distance;
}
