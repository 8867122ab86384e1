// SPDX-License-Identifier: MIT
#pragma once

#include "Point.h"
#include "SearchObserver.h"
#include "SearchState.h"

#include <cmath>
#include <cstdint>

// test one pair against the minimum; a record at the sentinel's y is never paired
template <typename Record>
inline void testPair(const Record& p, const Record& q, SearchState<Record>& state, SearchObserver<Record>* observer)
{
    if (p.y == SENTINEL_COORD || q.y == SENTINEL_COORD)
        return;
    // Differences of 32-bit coordinates are exact in double, and so are their squares and sum for
    // any two points less than 2^26 apart on each axis: the same value as an exact integer
    // computation, with no overflow for any pair of coordinates at all.
    const double deltaX = static_cast<double>(p.x) - static_cast<double>(q.x);
    const double deltaY = static_cast<double>(p.y) - static_cast<double>(q.y);
    const double distance = std::sqrt(deltaX * deltaX + deltaY * deltaY);
    if (distance < state.minDistance) {
        state.minDistance = distance;
        state.closestA = p;
        state.closestB = q;
    }
    if (observer)
        observer->onCandidate(p, q);
}
