// SPDX-License-Identifier: MIT
#pragma once

#include "plot/PictureSummary.h"

#include <QString>

// The words a screen reader gives for a drawing area: "No points", "1 point", "20 points", and
// once a pair is drawn "20 points; closest pair (12, 40) and (10, 10), distance 30.07".
QString describePicture(const PictureSummary& summary);
