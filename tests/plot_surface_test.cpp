#include "plot/PointMarks.h"

#include <gtest/gtest.h>

TEST(PlotSurface, StartsBlack)
{
    PlotSurface surface(10, 10);
    EXPECT_EQ(surface.snapshot().pixel(5, 5), clBlack);
}
