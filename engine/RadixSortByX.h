// SPDX-License-Identifier: MIT
#pragma once

#include "PointList.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Sorts a chain of nodes ending at `end` by x, with equal x in the reverse of their order in the
// chain, and returns its new head; the last node links to `end` again. A least-significant-digit
// radix sort over the span of x, a byte at a time: the first digit prepends each node to its
// bucket, which reverses ties, and the later digits append, which keeps the order so far.
// Allocates nothing: the buckets are two arrays on the stack.
template <typename Record>
PointNode<Record>* radixSortByX(PointNode<Record>* first, PointNode<Record>* end)
{
    using Node = PointNode<Record>;
    constexpr std::size_t bucketCount = 256;
    constexpr std::uint32_t digitMask = bucketCount - 1;
    using Buckets = std::array<Node*, bucketCount>;

    if (first == end)
        return first;
    std::int32_t lowest = first->point.x;
    std::int32_t highest = lowest;
    for (const Node* node = first->next; node != end; node = node->next) {
        lowest = node->point.x < lowest ? node->point.x : lowest;
        highest = node->point.x > highest ? node->point.x : highest;
    }
    // offsets from the lowest x, in unsigned arithmetic so that any span of 32-bit values fits
    const auto offset = [lowest](const Node* node) {
        return static_cast<std::uint32_t>(node->point.x) - static_cast<std::uint32_t>(lowest);
    };
    const std::uint32_t largestOffset = static_cast<std::uint32_t>(highest) - static_cast<std::uint32_t>(lowest);

    Buckets heads;
    Buckets tails;
    const auto concatenate = [&heads, &tails, end]() {
        Node* head = end;
        Node* tail = nullptr;
        for (std::size_t digit = 0; digit < bucketCount; ++digit) {
            if (!heads[digit])
                continue;
            if (tail)
                tail->next = heads[digit];
            else
                head = heads[digit];
            tail = tails[digit];
        }
        tail->next = end;
        return head;
    };

    heads.fill(nullptr);
    for (Node* node = first; node != end;) {
        Node* following = node->next;
        const std::uint32_t digit = offset(node) & digitMask;
        if (!heads[digit])
            tails[digit] = node;
        node->next = heads[digit];
        heads[digit] = node;
        node = following;
    }
    first = concatenate();

    for (int shift = 8; shift < 32 && (largestOffset >> shift) != 0; shift += 8) {
        heads.fill(nullptr);
        for (Node* node = first; node != end;) {
            Node* following = node->next;
            const std::uint32_t digit = (offset(node) >> shift) & digitMask;
            if (heads[digit])
                tails[digit]->next = node;
            else
                heads[digit] = node;
            tails[digit] = node;
            node = following;
        }
        first = concatenate();
    }
    return first;
}
