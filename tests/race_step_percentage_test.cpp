// SPDX-License-Identifier: MIT
#include "app/StepPercentage.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct StepCase {
    std::int64_t points;
    std::int64_t step;
    int position;
};

class StepPercentageTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepPercentageTest, GivesTheBarPosition)
{
    const StepCase& example = GetParam();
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

INSTANTIATE_TEST_SUITE_P(TwoPoints, StepPercentageTest,
                         testing::Values(StepCase{2, 1, 25}, StepCase{2, 2, 50}, StepCase{2, 3, 75},
                                         StepCase{2, 4, 100}));

TEST(StepPercentage, LastStepAlwaysGivesOneHundred)
{
    for (std::int64_t points = 1; points <= 400; ++points)
        EXPECT_EQ(stepPercentage(points * points, points * points), 100) << points << " points";
}

} // namespace
