#include "ui/KxApplication.h"

#include <gtest/gtest.h>

// Every test program runs with the program's application object, headless unless told otherwise.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    KxApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
