// SPDX-License-Identifier: MIT
#include "tests/support/Headless.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// The motion and race benchmarks run with a headless application object, so they can use events.
int main(int argc, char** argv)
{
    drawOffScreenUnlessChosen();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
