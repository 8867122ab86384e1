// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

// Non-negative pseudo-random integers from 0 to 2^31 - 1, drawn on the user interface thread only.
class RandomSource {
public:
    static constexpr std::int32_t maximum = 0x7FFFFFFF;

    void seed(std::uint32_t value) { engine.seed(value); }
    // seeds with the current time in seconds
    void seedFromClock();
    std::int32_t next() { return static_cast<std::int32_t>(engine() >> 1); }

private:
    std::mt19937 engine{1};
};

// the program's one random source
RandomSource& randomSource();
