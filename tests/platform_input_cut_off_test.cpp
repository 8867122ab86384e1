// SPDX-License-Identifier: MIT
// What the window-system filters drop after a close: input made up to the cut-off, on a 32-bit
// millisecond clock that wraps, and the rest of each gesture whose press was dropped.
#include "platform/InputCutOff.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using Clock = TimeCutOff::Clock;
using std::chrono::milliseconds;

constexpr std::uint32_t wrapHalf = 1U << 31;

struct TimedCase {
    const char* what;
    std::uint32_t cut;
    std::uint32_t made;
    milliseconds sinceCut;
    bool dropped;
};

TEST(TimeCutOff, DropsInputMadeUpToTheCutOnAWrappingClock)
{
    const std::vector<TimedCase> cases{
        {"made before", 5000, 4999, milliseconds(10), true},
        {"made at the cut", 5000, 5000, milliseconds(10), true},
        {"made after", 5000, 5001, milliseconds(10), false},
        {"made before, the clock wrapped since", 10, 0xFFFFFFF0U, milliseconds(10), true},
        {"made after, the clock wrapped since", 0xFFFFFFF0U, 10, milliseconds(10), false},
        {"made half the clock's turn after the cut", 5000, 5000 + wrapHalf + 5, milliseconds(wrapHalf) + milliseconds(5),
         false},
        {"an old time once the cut has had its minute", 5000, 4000, milliseconds(61000), false},
    };
    for (const auto& testCase : cases) {
        TimeCutOff cutOff;
        const Clock::time_point cutAt{};
        cutOff.cutAt(testCase.cut, cutAt);
        EXPECT_EQ(cutOff.madeBefore(testCase.made, cutAt + testCase.sinceCut), testCase.dropped) << testCase.what;
    }
}

TEST(TimeCutOff, LapsesOnceInputMadeAfterItComes)
{
    TimeCutOff cutOff;
    const Clock::time_point now{};
    EXPECT_FALSE(cutOff.madeBefore(1, now)) << "no cut before the first close";
    cutOff.cutAt(1000, now);
    EXPECT_TRUE(cutOff.madeBefore(990, now));
    EXPECT_FALSE(cutOff.madeBefore(1010, now));
    // everything later is newer still; after 24.86 days without input a time can look older
    EXPECT_FALSE(cutOff.madeBefore(1000 + wrapHalf + 1, now + milliseconds(wrapHalf)));
    EXPECT_FALSE(cutOff.madeBefore(995, now));
}

constexpr std::uint64_t leftButton = 1;
constexpr std::uint64_t escapeKey = 2;

TEST(DroppedGestures, TheRestOfADroppedGestureGoesWithItsPress)
{
    DroppedGestures gestures;
    EXPECT_TRUE(gestures.press(leftButton, true, true));
    EXPECT_TRUE(gestures.continuation(leftButton));
    EXPECT_TRUE(gestures.release(leftButton));
    // the next click is whole again
    EXPECT_FALSE(gestures.press(leftButton, false, true));
    EXPECT_FALSE(gestures.release(leftButton));
}

TEST(DroppedGestures, AButtonReleasedOutsideTheProgramDoesNotCostItsNextClick)
{
    DroppedGestures gestures;
    EXPECT_TRUE(gestures.press(leftButton, true, true));
    // the release went to another program: the next press begins a new click
    EXPECT_FALSE(gestures.press(leftButton, false, true));
    EXPECT_FALSE(gestures.continuation(leftButton));
    EXPECT_FALSE(gestures.release(leftButton));
}

TEST(DroppedGestures, AHeldKeysRepeatsStayDroppedUntilItsRelease)
{
    DroppedGestures gestures;
    EXPECT_TRUE(gestures.press(escapeKey, true, false));
    EXPECT_TRUE(gestures.press(escapeKey, false, false)) << "a repeat of the dropped press";
    EXPECT_TRUE(gestures.release(escapeKey));
    EXPECT_FALSE(gestures.press(escapeKey, false, false));
}

} // namespace
