// SPDX-License-Identifier: MIT
#pragma once

#include <QRgb>

// The four drawing colours, as opaque 32-bit pixels.
inline constexpr QRgb clBlack = 0xFF000000u;
inline constexpr QRgb clRed = 0xFFFF0000u;
inline constexpr QRgb clYellow = 0xFFFFFF00u;
inline constexpr QRgb clGray = 0xFF808080u;
