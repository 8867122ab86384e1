// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// How the race answers the searches' hooks, free of drawing, waiting and threads: each hook's
// pause at the slider's position, in milliseconds, and where each pass of the divide-and-conquer
// search leaves its bar (the exhaustive side's bar is StepPercentage.h). The window's observer
// waits these pauses; the replay on paper adds them to a clock.
namespace race_pace {

inline constexpr int mergePauseDivisor = 10;

// after each merge step's gray line: a tenth of the slider's pause, cut toward zero
template <class Milliseconds>
constexpr Milliseconds mergeStepPause(Milliseconds speed)
{
    return speed / mergePauseDivisor;
}

// after each of the four probes of a strip point, and after each pair the exhaustive side visits
template <class Milliseconds>
constexpr Milliseconds fullPause(Milliseconds speed)
{
    return speed;
}

// the divide-and-conquer side's bar once a pass is done: half way after the first, full after
// the second
constexpr int passBarPosition(std::int32_t pass)
{
    return pass == 1 ? 50 : 100;
}

} // namespace race_pace
