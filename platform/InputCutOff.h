// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <set>

// What the program's window-system input filters decide once a modal window has closed: input
// made while it blocked the others is dropped together with the rest of each gesture (a click, a
// key stroke, a touch) that it began, so that no window ever sees half of one.
//
// Threading contract: user interface thread only, like the filters that own these.

// The gestures whose press was dropped, by id (the kind of gesture and its button, key or touch).
class DroppedGestures {
public:
    // whether to drop a press; a button or touch press always begins a gesture of its own, so one
    // whose earlier gesture ended unseen (released outside the program) is not held against it
    bool press(std::uint64_t id, bool drop, bool startsAfresh);
    // whether to drop a move or update of a gesture under way
    bool continuation(std::uint64_t id) const { return dropped.contains(id); }
    // whether to drop a release; it ends the gesture either way
    bool release(std::uint64_t id) { return dropped.erase(id) > 0; }

private:
    std::set<std::uint64_t> dropped;
};

// A cut-off on the window system's 32-bit millisecond clock, which wraps around every 49.7 days:
// input made up to it counts as made before it. It lapses as soon as input made after it comes
// (the window system hands input over in the order it was made, so nothing older can follow), and
// at the latest a minute after it was set, long before the wrap could turn a new time into an old
// one.
class TimeCutOff {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::minutes lifetime{1};

    void cutAt(std::uint32_t time, Clock::time_point now)
    {
        cut = time;
        setAt = now;
        active = true;
    }

    bool madeBefore(std::uint32_t time, Clock::time_point now)
    {
        if (!active)
            return false;
        if (now - setAt > lifetime || static_cast<std::int32_t>(cut - time) < 0) {
            active = false;
            return false;
        }
        return true;
    }

private:
    std::uint32_t cut = 0;
    Clock::time_point setAt{};
    bool active = false;
};

inline bool DroppedGestures::press(std::uint64_t id, bool drop, bool startsAfresh)
{
    if (drop) {
        dropped.insert(id);
        return true;
    }
    if (startsAfresh)
        dropped.erase(id);
    return dropped.contains(id);
}
