// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>

// Position of the exhaustive side's bar after step k of total: trunc((1 - (total - k) / total) * 100)
// in extended precision (a 64-bit significand, each operation rounded to nearest, ties to even). At
// some steps this is one below 100 * k / total (0 after step 1 of 100). Computed with integers,
// so every target gives the same bars whatever its long double is.
namespace step_percentage_detail {

__extension__ typedef unsigned __int128 Wide;

// the number value * 2^-scale
struct Scaled {
    Wide value;
    int scale;
};

inline int bitLength(Wide value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return static_cast<int>(high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(value)));
}

inline int trailingZeros(Wide value)
{
    const auto low = static_cast<std::uint64_t>(value);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(value >> 64));
}

// value * 2^-scale rounded to 64 significant bits, to nearest with ties to even; sticky says that
// nonzero bits lay below value, which only matters on a tie
inline Scaled roundToSignificand(Wide value, int scale, bool sticky = false)
{
    const int dropped = bitLength(value) - 64;
    if (dropped <= 0)
        return {value, scale};
    const Wide half = Wide{1} << (dropped - 1);
    const Wide rest = value & ((Wide{1} << dropped) - 1);
    Wide kept = value >> dropped;
    if (rest > half || (rest == half && (sticky || (kept & 1) != 0)))
        ++kept;
    return {kept << dropped, scale};
}

} // namespace step_percentage_detail

inline int stepPercentage(std::int64_t k, std::int64_t total)
{
    using namespace step_percentage_detail;
    if (total <= 0 || k <= 0 || k > total)
        return 0;
    if (k == total)
        return 100; // (total - k) / total is 0 exactly
    const auto remaining = static_cast<std::uint64_t>(total - k);
    const auto whole = static_cast<std::uint64_t>(total);
    // remaining / total to 128 fractional bits (it is below 1 and at least 2^-63), then rounded
    const Wide high = (Wide{remaining} << 64) / whole;
    const Wide highRest = (Wide{remaining} << 64) % whole;
    const Wide low = (highRest << 64) / whole;
    const bool sticky = (highRest << 64) % whole != 0;
    const Scaled ratio = roundToSignificand((high << 64) | low, 128, sticky);
    // 1 - ratio, exact before its rounding: 2^128 - ratio in 128-bit arithmetic, as ratio lies in (0, 1)
    const Scaled share = roundToSignificand(Wide{0} - ratio.value, ratio.scale);
    // share * 100: share has at most 64 significant bits, so the product is exact before rounding
    const int trailing = trailingZeros(share.value);
    const Scaled hundredfold = roundToSignificand((share.value >> trailing) * 100, share.scale - trailing);
    // cut toward zero; the product is below 2^72 and at most 100
    if (hundredfold.scale >= 72)
        return 0;
    return static_cast<int>(hundredfold.scale >= 0 ? hundredfold.value >> hundredfold.scale
                                                   : hundredfold.value << -hundredfold.scale);
}
