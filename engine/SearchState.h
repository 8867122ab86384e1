// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Result and progress of the searches over one list; lives as long as the program.
template <typename Record>
struct SearchState {
    std::int32_t pass = 0;
    double minDistance = 0.0;
    Record closestA{};
    Record closestB{};
};
