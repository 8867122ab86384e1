#pragma once

#include "Point.h"
#include "SearchObserver.h"
#include "SearchState.h"

#include <cmath>
#include <cstdint>

// test one pair against the minimum; a record at the sentinel's y is never paired
template <typename Record>
inline void testPair(const Record& p, const Record& q, SearchState<Record>& state,
                     SearchObserver<Record>* observer)
{
    if (p.y == SENTINEL_COORD || q.y == SENTINEL_COORD)
        return;
    // 64-bit so that no pair of 32-bit coordinates can overflow
    const std::int64_t deltaX = std::int64_t{p.x} - q.x;
    const std::int64_t deltaY = std::int64_t{p.y} - q.y;
    const std::int64_t squared = deltaX * deltaX + deltaY * deltaY;
    const double distance = std::sqrt(static_cast<double>(squared));
    if (distance < state.minDistance) {
        state.minDistance = distance;
        state.closestA = p;
        state.closestB = q;
    }
    if (observer)
        observer->onCandidate(p, q);
}
