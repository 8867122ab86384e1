// SPDX-License-Identifier: MIT
#include "RandomSource.h"

#include <ctime>

// Keeps one generator for all callers, created on first use; seeding twice within one second
// restarts the same sequence.
void RandomSource::seedFromClock()
{
    seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

RandomSource& randomSource()
{
    static RandomSource source;
    return source;
}
