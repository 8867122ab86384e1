// SPDX-License-Identifier: MIT
#include "ui/PictureDescription.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureDescription, CountsThePointsAndNamesThePairWithItsDistanceToTwoDecimals)
{
    const struct {
        PictureSummary summary;
        const char* expected;
    } cases[] = {
        {{0, {}}, "No points"},
        {{1, {}}, "1 point"},
        {{2, {}}, "2 points"},
        {{20, MarkedPair{12, 40, 10, 10, 30.066592756745816}},
         "20 points; closest pair (12, 40) and (10, 10), distance 30.07"},
        {{3, MarkedPair{5, 5, 5, 5, 0.0}}, "3 points; closest pair (5, 5) and (5, 5), distance 0.00"},
        {{10000, MarkedPair{0, 374, 518, 0, 2.5}}, "10000 points; closest pair (0, 374) and (518, 0), distance 2.50"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(describePicture(testCase.summary).toStdString(), testCase.expected);
}

} // namespace
