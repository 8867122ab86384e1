// SPDX-License-Identifier: MIT
#pragma once

#include "app/Layout.h"

#include <QRect>

// the index'th button (from 0) of the main menu's row
inline QRect menuButtonGeometry(int index)
{
    return {index * menuButtonPitch, 0, buttonSide, buttonSide};
}

// the row'th button (from 0) of a demonstration window's left column
inline QRect columnButtonGeometry(int row)
{
    return {0, row * columnButtonPitch, buttonSide, buttonSide};
}
