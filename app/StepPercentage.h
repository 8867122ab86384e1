// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the bar positions rely on extended precision with a 64-bit significand");

// Position of the exhaustive side's bar after step k of total: trunc((1 - (total - k) / total) * 100)
// in extended precision. At some steps this is one below 100 * k / total (0 after step 1 of 100).
inline int stepPercentage(std::int64_t k, std::int64_t total)
{
    if (total <= 0)
        return 0;
    const long double remaining = static_cast<long double>(total - k);
    const long double share = 1.0L - remaining / static_cast<long double>(total);
    return static_cast<int>(std::trunc(share * 100.0L));
}
