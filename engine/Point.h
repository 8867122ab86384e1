// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Coordinate of the list terminator: above every real key, so it sorts after all points.
inline constexpr std::int32_t SENTINEL_COORD = 32766;

// A fixed point in a drawing area, origin top-left, y growing downward.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// A point with its speed in pixels per motion tick.
struct MovingPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;

    friend bool operator==(const MovingPoint&, const MovingPoint&) = default;
};
