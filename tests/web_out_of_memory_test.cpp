// SPDX-License-Identifier: MIT
// The browser build's memory is fixed. Points pushed until it is full end in std::bad_alloc, as on
// the desktop, which the exception display shows; the list stays whole and the memory can be
// used again once it is cleared.
#include "engine/PointList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

namespace {

TEST(FixedMemory, FillingItThrowsBadAllocAndLeavesTheListWhole)
{
    PointList<Point> list;
    bool threw = false;
    try {
        for (;;)
            list.pushFront({static_cast<std::int32_t>(list.count % 250), 7});
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    ASSERT_TRUE(threw);
    const std::int32_t held = list.count;
    EXPECT_GT(held, 1'000'000);
    std::int32_t walked = 0;
    list.forEach([&](const Point&) { ++walked; });
    EXPECT_EQ(walked, held);

    list.clear();
    for (int index = 0; index < 1000; ++index)
        list.pushFront({index, index});
    EXPECT_EQ(list.count, 1000);
}

} // namespace
