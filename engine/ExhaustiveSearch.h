// SPDX-License-Identifier: MIT
#pragma once

#include "PointList.h"
#include "SearchObserver.h"
#include "SearchState.h"
#include "TestPair.h"

#include <cstdint>

// Closest pair by testing every ordered pair, walking once around the circle from each point.
// Neither reorders nor relinks the list. Runs entirely on the calling thread.
template <typename Record>
class ExhaustiveSearch {
public:
    static void run(PointList<Record>& list, SearchState<Record>& state, SearchObserver<Record>* observer = nullptr)
    {
        using Node = PointNode<Record>;
        // 64-bit: count * count leaves the 32-bit range from 46,341 points on
        std::int64_t visited = 0;
        const std::int64_t total = std::int64_t{list.count} * list.count;
        state.minDistance = static_cast<double>(SENTINEL_COORD);
        for (Node* p = list.sentinel->next; p != list.sentinel; p = p->next) {
            for (Node* q = p->next; q != p; q = q->next) {
                testPair(p->point, q->point, state, observer);
                ++visited;
                if (observer)
                    observer->onStepDone(visited, total);
            }
        }
    }
};
