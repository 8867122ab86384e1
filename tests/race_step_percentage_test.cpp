// SPDX-License-Identifier: MIT
#include "app/StepPercentage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// Checks stepPercentage, which turns a step number and a race's total of points * points steps
// into a bar position from 0 to 100. Tables of StepCase rows pin chosen positions through one
// parameterised test, while the plain tests sweep many totals. Two of those compare against
// extendedPrecisionPercentage, a reference worked out in long double, and skip themselves where
// that type is not 64 bits wide in its significand.
struct StepCase {
    std::int64_t points;
    std::int64_t step;
    int position;
};

class StepPercentageTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepPercentageTest, GivesTheBarPosition)
{
    const StepCase& example = GetParam();
    // The product is taken in 64 bits: a million points make 10^12 steps, too many for a 32-bit
    // int.
    EXPECT_EQ(stepPercentage(example.step, example.points * example.points), example.position);
}

// 10 points: one below 100 * k / total at steps 1, 3 and 7
INSTANTIATE_TEST_SUITE_P(TenPoints, StepPercentageTest,
                         testing::Values(StepCase{10, 1, 0}, StepCase{10, 3, 2}, StepCase{10, 4, 4}, StepCase{10, 7, 6},
                                         StepCase{10, 10, 10}, StepCase{10, 100, 100}));

INSTANTIATE_TEST_SUITE_P(ThreePoints, StepPercentageTest,
                         testing::Values(StepCase{3, 1, 11}, StepCase{3, 2, 22}, StepCase{3, 3, 33}, StepCase{3, 4, 44},
                                         StepCase{3, 5, 55}, StepCase{3, 6, 66}, StepCase{3, 7, 77}, StepCase{3, 8, 88},
                                         StepCase{3, 9, 100}));

// Quarters are exact in binary, so no rounding can pull these positions one below.
INSTANTIATE_TEST_SUITE_P(TwoPoints, StepPercentageTest,
                         testing::Values(StepCase{2, 1, 25}, StepCase{2, 2, 50}, StepCase{2, 3, 75},
                                         StepCase{2, 4, 100}));

TEST(StepPercentage, LastStepAlwaysGivesOneHundred)
{
    for (std::int64_t points = 1; points <= 400; ++points)
        EXPECT_EQ(stepPercentage(points * points, points * points), 100) << points << " points";
}

// The bar as extended precision computes it, where long double has a 64-bit significand (x86).
int extendedPrecisionPercentage(std::int64_t k, std::int64_t total)
{
    // The subtraction is done in integers, and a 64-bit significand holds the result exactly, so
    // rounding starts only at the division.
    const long double remaining = static_cast<long double>(total - k);
    // Going through the remaining share is what loses a unit: step 3 of 100 gives 1 - 0.97, a hair
    // under 0.03, which truncates to 2. At the last step nothing remains, so the share is exactly
    // 1.
    const long double share = 1.0L - remaining / static_cast<long double>(total);
    return static_cast<int>(std::trunc(share * 100.0L));
}

constexpr bool hasExtendedPrecision = std::numeric_limits<long double>::digits == 64;

// Large races, where the last bits of each rounding decide: one below 100 * k / total at 1 % and 2 %
INSTANTIATE_TEST_SUITE_P(LargeRaces, StepPercentageTest,
                         testing::Values(StepCase{1000, 10000, 0}, StepCase{1000, 20000, 1}, StepCase{1000, 40000, 4},
                                         StepCase{1000000, 10000000000, 0}, StepCase{1000000, 20000000000, 1},
                                         StepCase{1000000, 40000000000, 4}, StepCase{1000000, 999999999999, 99},
                                         StepCase{3037000499, 1, 0}));

TEST(StepPercentage, MatchesExtendedPrecisionAtEveryStepOfSmallRaces)
{
    // With another significand width the reference would round differently, and a mismatch would
    // prove nothing.
    if (!hasExtendedPrecision)
        GTEST_SKIP() << "long double has " << std::numeric_limits<long double>::digits << " significand bits here";
    for (std::int64_t points = 1; points <= 60; ++points)
        for (std::int64_t k = 1; k <= points * points; ++k)
            ASSERT_EQ(stepPercentage(k, points * points), extendedPrecisionPercentage(k, points * points))
                << "step " << k << " of " << points * points;
}

TEST(StepPercentage, MatchesExtendedPrecisionAtRandomStepsOfLargeRaces)
{
    if (!hasExtendedPrecision)
        GTEST_SKIP() << "long double has " << std::numeric_limits<long double>::digits << " significand bits here";
    // The fixed seed repeats the same generator sequence on every run.
    std::mt19937_64 random(20261214);
    for (int sample = 0; sample < 200000; ++sample) {
        // Starts where the exhaustive sweep above ends. The upper bound is the largest integer
        // whose square fits in a signed 64-bit value; one more would overflow total.
        const std::int64_t points = std::uniform_int_distribution<std::int64_t>(61, 3037000499)(random);
        const std::int64_t total = points * points;
        const std::int64_t k = std::uniform_int_distribution<std::int64_t>(1, total)(random);
        ASSERT_EQ(stepPercentage(k, total), extendedPrecisionPercentage(k, total)) << "step " << k << " of " << total;
    }
}

} // namespace
