#pragma once

#include "PointList.h"
#include "SearchObserver.h"
#include "SearchState.h"
#include "TestPair.h"

#include <cmath>
#include <cstdint>

// Closest pair by a linked-list merge sort: pass 1 sorts by x, pass 2 re-sorts by y with the
// same splits and scans the strip around each dividing line. Relinks nodes in place, allocates
// nothing and leaves the list in ascending y. Runs entirely on the calling thread.
template <typename Record>
class DivideConquerSearch {
public:
    static void run(PointList<Record>& list, SearchState<Record>& state,
                    SearchObserver<Record>* observer = nullptr)
    {
        state.minDistance = static_cast<double>(SENTINEL_COORD);
        if (list.count < 3)
            return;
        DivideConquerSearch search(list, state, observer);
        list.sortHead->next = list.sentinel->next;

        state.pass = 1;
        list.sortHead->next = search.mergeSort(list.sentinel->next, list.count);
        if (observer)
            observer->onPassDone(1);

        state.pass = 2;
        list.sortHead->next = search.mergeSort(list.sortHead->next, list.count);
        if (observer)
            observer->onPassDone(2);

        if (list.sentinel->next == list.sentinel)
            list.sentinel->next = list.sortHead->next;
    }

private:
    using Node = PointNode<Record>;

    DivideConquerSearch(PointList<Record>& list, SearchState<Record>& searchState,
                        SearchObserver<Record>* searchObserver)
        : sentinel(list.sentinel), state(searchState), observer(searchObserver)
    {
    }

    std::int32_t sortKey(const Node* node) const
    {
        return state.pass == 1 ? node->point.x : node->point.y;
    }

    // sort a chain of n nodes ending at the sentinel; the second half is sorted first
    Node* mergeSort(Node* first, std::int32_t n)
    {
        if (first->next == sentinel)
            return first;
        const std::int32_t half = n / 2;
        Node* last = first;
        for (std::int32_t i = 2; i <= half; ++i)
            last = last->next;
        Node* second = last->next;
        last->next = sentinel;
        const bool scanning = state.pass == 2;
        const double middle = scanning ? static_cast<double>(second->point.x) : 0.0;

        Node* sortedSecond = mergeSort(second, n - half);
        Node* sortedFirst = mergeSort(first, half);
        Node* head = merge(sortedFirst, sortedSecond);
        if (scanning)
            scanStrip(head, middle);
        return head;
    }

    // merge two sorted chains through the sentinel; equal keys go to the second chain
    Node* merge(Node* a, Node* b)
    {
        Node* tail = sentinel;
        do {
            if (sortKey(a) < sortKey(b)) {
                tail->next = a;
                tail = a;
                a = a->next;
            } else {
                tail->next = b;
                tail = b;
                b = b->next;
            }
            if (observer && a != sentinel && b != sentinel)
                observer->onMergeStep(a->point, b->point);
        } while (tail != sentinel);
        Node* result = sentinel->next;
        sentinel->next = sentinel;
        return result;
    }

    // test each strip point against the four strip points before it in y order
    void scanStrip(Node* head, double middle)
    {
        Record slot1 = sentinel->point;
        Record slot2 = slot1;
        Record slot3 = slot1;
        Record slot4 = slot1;
        for (Node* node = head; node != sentinel; node = node->next) {
            if (std::fabs(static_cast<double>(node->point.x) - middle) >= state.minDistance)
                continue;
            probe(node->point, slot1);
            probe(node->point, slot2);
            probe(node->point, slot3);
            probe(node->point, slot4);
            slot1 = slot2;
            slot2 = slot3;
            slot3 = slot4;
            slot4 = node->point;
        }
    }

    void probe(const Record& point, const Record& slot)
    {
        testPair(point, slot, state, observer);
        if (observer)
            observer->onProbeDone();
    }

    Node* sentinel;
    SearchState<Record>& state;
    SearchObserver<Record>* observer;
};
