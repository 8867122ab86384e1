// SPDX-License-Identifier: MIT
#pragma once

#include "ui/RandomSource.h"

#include <cstdint>

// points added by one press of N+=20, in either demonstration window
inline constexpr std::int32_t RANDOM_BATCH = 20;

// a random coordinate along a side of the given length: a draw reduced by the length, or 0 without
// a draw on a side without extent
inline std::int32_t randomBelow(RandomSource& random, int length)
{
    return length > 0 ? random.next() % length : 0;
}
