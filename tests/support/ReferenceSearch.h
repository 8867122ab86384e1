// SPDX-License-Identifier: MIT
#pragma once

#include "engine/PointList.h"
#include "engine/SearchObserver.h"
#include "engine/SearchState.h"

#include <cmath>
#include <cstdint>

// The divide-and-conquer search written out plainly, step by step, as an oracle for the
// engine's faster version: each split walks to the half-th node, the second chain is sorted
// first, merges run through the sentinel one node at a time, pass 2 scans the strip with four
// slots. Every hook is reported to the observer in the order the steps make them.
class ReferenceSearch {
public:
    // Pass 1 only orders the chain by x. Pass 2 halves that x order, re-sorts by y and measures
    // distances as the recursion returns, so it depends on pass 1 having finished.
    static void run(PointList<Point>& list, SearchState<Point>& state, SearchObserver<Point>& observer)
    {
        state.minDistance = SENTINEL_COORD;
        // With fewer than three points the list order and the closest pair stay untouched and no
        // hook is called.
        if (list.count < 3)
            return;
        ReferenceSearch search{list.sentinel, state, observer};
        list.sortHead->next = list.sentinel->next;
        state.pass = 1;
        list.sortHead->next = search.mergeSort(list.sentinel->next, list.count);
        observer.onPassDone(1);
        state.pass = 2;
        list.sortHead->next = search.mergeSort(list.sortHead->next, list.count);
        observer.onPassDone(2);
        // Each merge leaves the sentinel linked to itself, so the sorted chain, now in y order,
        // has to be hung back on it.
        if (list.sentinel->next == list.sentinel)
            list.sentinel->next = list.sortHead->next;
    }

private:
    using Node = PointNode<Point>;

    ReferenceSearch(Node* sentinelNode, SearchState<Point>& searchState, SearchObserver<Point>& searchObserver)
        : sentinel(sentinelNode), state(searchState), observer(searchObserver)
    {
    }

    std::int32_t sortKey(const Node* node) const { return state.pass == 1 ? node->point.x : node->point.y; }

    // Needs a non-empty chain ending at the sentinel, with n its length. For n = 5, half is 2 and
    // last moves one node on, giving chains of 2 and 3.
    Node* mergeSort(Node* first, std::int32_t n)
    {
        if (first->next == sentinel)
            return first;
        const std::int32_t half = n / 2;
        Node* last = first;
        for (std::int32_t step = 2; step <= half; ++step)
            last = last->next;
        Node* second = last->next;
        last->next = sentinel;
        // In pass 2 the chain arrives in x order, so this is the x of the line between the halves.
        const double middle = second->point.x;
        Node* sortedSecond = mergeSort(second, n - half);
        Node* sortedFirst = mergeSort(first, half);
        Node* head = merge(sortedFirst, sortedSecond);
        if (state.pass == 2)
            scanStrip(head, middle);
        return head;
    }

    // On equal keys the node from b goes first. Once both chains are used up, the else branch
    // links the sentinel itself, which closes the chain and ends the loop.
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
            if (a != sentinel && b != sentinel)
                observer.onMergeStep(a->point, b->point);
        } while (tail != sentinel);
        Node* result = sentinel->next;
        sentinel->next = sentinel;
        return result;
    }

    void scanStrip(Node* head, double middle)
    {
        // Sentinel points fill the empty slots: pairTest skips them, yet each still counts as a
        // probe, so every strip node makes four.
        Point slots[4] = {sentinel->point, sentinel->point, sentinel->point, sentinel->point};
        for (Node* node = head; node != sentinel; node = node->next) {
            // minDistance is read afresh for each node, so a closer pair found here narrows the
            // rest of the scan.
            if (!(std::fabs(node->point.x - middle) < state.minDistance))
                continue;
            for (const Point& slot : slots) {
                pairTest(node->point, slot);
                observer.onProbeDone();
            }
            slots[0] = slots[1];
            slots[1] = slots[2];
            slots[2] = slots[3];
            slots[3] = node->point;
        }
    }

    void pairTest(const Point& p, const Point& q)
    {
        if (p.y == SENTINEL_COORD || q.y == SENTINEL_COORD)
            return;
        const std::int64_t deltaX = std::int64_t{p.x} - q.x;
        const std::int64_t deltaY = std::int64_t{p.y} - q.y;
        const double distance = std::sqrt(static_cast<double>(deltaX * deltaX + deltaY * deltaY));
        // On a tie the earlier pair stays.
        if (distance < state.minDistance) {
            state.minDistance = distance;
            state.closestA = p;
            state.closestB = q;
        }
        // Reported after the update, so the observer sees the new minimum.
        observer.onCandidate(p, q);
    }

    Node* sentinel;
    SearchState<Point>& state;
    SearchObserver<Point>& observer;
};
