// SPDX-License-Identifier: MIT
#include "support/Headless.h"
#include "ui/KxApplication.h"

#include <gtest/gtest.h>

// Test programs of the user interface and the windows run with the program's application object.
int main(int argc, char** argv)
{
    drawOffScreenUnlessChosen();
    testing::InitGoogleTest(&argc, argv);
    KxApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
