// SPDX-License-Identifier: MIT
#pragma once

#include "PointList.h"
#include "RadixSortByX.h"
#include "SearchObserver.h"
#include "SearchState.h"
#include "TestPair.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

// Closest pair by a linked-list merge sort: pass 1 sorts by x, pass 2 re-sorts by y with the
// same splits and scans the strip around each dividing line. Relinks nodes in place, allocates
// nothing and leaves the list in ascending y. Runs entirely on the calling thread.
//
// The silent and the observed search are separate instantiations: the silent one carries no
// hook checks in its inner loops and takes a shorter way through pass 1 (see sortChain), and
// both reach the same pair and the same list order.
//
// Each strip point is tested against the stripSlots strip points before it. The program uses
// four (DivideConquerSearch below); three always suffice (the teacher's guide proves it) and two
// can miss the closest pair, which the engine's tests show with other slot counts.
template <typename Record, std::size_t stripSlots>
class DivideConquerWithSlots {
    static_assert(stripSlots >= 1);

public:
    static void run(PointList<Record>& list, SearchState<Record>& state, SearchObserver<Record>* observer = nullptr)
    {
        if (observer)
            Search<true>::run(list, state, observer);
        else
            Search<false>::run(list, state, nullptr);
    }

private:
    using Node = PointNode<Record>;

    template <bool observed>
    class Search {
    public:
        static void run(PointList<Record>& list, SearchState<Record>& state, SearchObserver<Record>* observer)
        {
            state.minDistance = static_cast<double>(SENTINEL_COORD);
            if (list.count < 3)
                return;
            Search search(list, state, observer);
            list.sortHead->next = list.sentinel->next;

            state.pass = 1;
            list.sortHead->next = search.template sortChain<1>(list.sentinel->next, list.count);
            if constexpr (observed)
                observer->onPassDone(1);

            state.pass = 2;
            list.sortHead->next = search.template sortChain<2>(list.sortHead->next, list.count);
            if constexpr (observed)
                observer->onPassDone(2);

            if (list.sentinel->next == list.sentinel)
                list.sentinel->next = list.sortHead->next;
        }

    private:
        Search(PointList<Record>& list, SearchState<Record>& searchState, SearchObserver<Record>* searchObserver)
            : sentinel(list.sentinel), state(searchState), observer(searchObserver)
        {
        }

        template <int pass>
        static std::int32_t sortKey(const Node* node)
        {
            return pass == 1 ? node->point.x : node->point.y;
        }

        // Sort the n nodes that come before those already taken from the reversed chain. Every
        // split, merge and strip scan is the one of a top-down sort that halves a chain as
        // 1 + 2, 2 + 3, ... and sorts the second half first: as the reversed chain hands out the
        // last nodes first, the second half is taken first, with no walk to the split point.
        template <int pass>
        Node* mergeSort(std::int32_t n)
        {
            if (n == 1)
                return take();
            const std::int32_t half = n / 2;
            Node* sortedSecond = mergeSort<pass>(n - half);
            // the node taken last is the first node of the second chain: the dividing line
            const double middle = pass == 2 ? static_cast<double>(lastTaken->point.x) : 0.0;
            Node* sortedFirst = mergeSort<pass>(half);
            Node* head = merge<pass>(sortedFirst, sortedSecond);
            if constexpr (pass == 2)
                scanStrip(head, middle);
            return head;
        }

        Node* take()
        {
            Node* node = remaining;
            remaining = node->next;
            node->next = sentinel;
            lastTaken = node;
            return node;
        }

        // sort a whole chain of n nodes ending at the sentinel
        template <int pass>
        Node* sortChain(Node* first, std::int32_t n)
        {
            // A silent pass 1 reports nothing and scans nothing, so only its resulting chain
            // counts: the merge sort leaves equal x in the reverse of their list order, and the
            // radix sort, which does the same, reaches that chain without the merges' branches.
            if constexpr (pass == 1 && !observed)
                return radixSortByX(first, sentinel);
            remaining = reversed(first);
            return mergeSort<pass>(n);
        }

        // reverse a chain ending at the sentinel; the reversed chain ends at the sentinel too
        Node* reversed(Node* first) const
        {
            Node* previous = sentinel;
            while (first != sentinel) {
                Node* next = first->next;
                first->next = previous;
                previous = first;
                first = next;
            }
            return previous;
        }

        // Merge two sorted chains through the sentinel; equal keys go to the second chain.
        // Once a chain is used up, the rest of the other already ends at the sentinel and is
        // linked on whole: taking its nodes one by one would fire no hook and link the same.
        template <int pass>
        Node* merge(Node* a, Node* b)
        {
            Node* tail = sentinel;
            for (;;) {
                if (sortKey<pass>(a) < sortKey<pass>(b)) {
                    tail->next = a;
                    tail = a;
                    a = a->next;
                } else {
                    tail->next = b;
                    tail = b;
                    b = b->next;
                }
                if (a == sentinel) {
                    tail->next = b;
                    break;
                }
                if (b == sentinel) {
                    tail->next = a;
                    break;
                }
                if constexpr (observed)
                    observer->onMergeStep(a->point, b->point);
            }
            Node* result = sentinel->next;
            sentinel->next = sentinel;
            return result;
        }

        // Test each strip point against the strip points before it in y order, held from the
        // oldest (slotPoints[0]) to the newest. With a minimum of 0 no point can be in the strip,
        // so the walk is left out. (Qt defines "slots" as a word of its own.)
        void scanStrip(Node* head, double middle)
        {
            if (state.minDistance <= 0.0)
                return;
            std::array<Record, stripSlots> slotPoints;
            slotPoints.fill(sentinel->point);
            for (Node* node = head; node != sentinel; node = node->next) {
                if (std::fabs(static_cast<double>(node->point.x) - middle) >= state.minDistance)
                    continue;
                probeAndShift(node->point, slotPoints, std::make_index_sequence<stripSlots>{});
            }
        }

        // probe the slots oldest first, then drop the oldest and keep the point as the newest
        template <std::size_t... index>
        void probeAndShift(const Record& point, std::array<Record, stripSlots>& slotPoints,
                           std::index_sequence<index...>)
        {
            (probe(point, slotPoints[index]), ...);
            ((slotPoints[index] = index + 1 < stripSlots ? slotPoints[index + 1] : point), ...);
        }

        void probe(const Record& point, const Record& slot)
        {
            testPair(point, slot, state, observed ? observer : nullptr);
            if constexpr (observed)
                observer->onProbeDone();
        }

        Node* sentinel;
        SearchState<Record>& state;
        SearchObserver<Record>* observer;
        Node* remaining = nullptr; // the reversed chain still to be taken, last node first
        Node* lastTaken = nullptr;
    };
};

// the program's search: four strip slots; one type parameter, so it can stand wherever a search
// is passed as a template
template <typename Record>
using DivideConquerSearch = DivideConquerWithSlots<Record, 4>;
