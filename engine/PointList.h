// SPDX-License-Identifier: MIT
#pragma once

#include "Point.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// Test seam for allocation failure: when positive, each node allocation (a list's sentinel and
// sort head when it is made, a point at each pushFront) counts it down, and the one that brings
// it to zero throws std::bad_alloc before touching its list. Zero on the normal path.
inline std::int32_t pointNodeAllocationFailsIn = 0;
// Point nodes allocated and not yet freed on this thread, so tests can see that every node goes.
inline thread_local std::int64_t pointNodesLive = 0;

template <typename Record>
struct PointNode {
    Record point;
    PointNode* next = nullptr;
};

// Circular singly linked list closed by a sentinel at (SENTINEL_COORD, SENTINEL_COORD).
// The searches walk and relink the public members directly; everyone else uses the
// operations. Not thread-safe: one thread owns a list at a time.
template <typename Record>
class PointList {
public:
    using Node = PointNode<Record>;

    PointList()
    {
        failIfInjected();
        auto sentinelNode = std::make_unique<Node>();
        sentinelNode->point.x = SENTINEL_COORD;
        sentinelNode->point.y = SENTINEL_COORD;
        sentinelNode->next = sentinelNode.get();
        failIfInjected();
        auto sortHeadNode = std::make_unique<Node>();
        sortHeadNode->next = sentinelNode.get();
        sentinel = sentinelNode.release();
        sortHead = sortHeadNode.release();
    }

    ~PointList()
    {
        clear();
        delete sentinel;
        delete sortHead;
    }

    PointList(const PointList&) = delete;
    PointList& operator=(const PointList&) = delete;
    PointList(PointList&&) = delete;
    PointList& operator=(PointList&&) = delete;

    // insert a copy of the record in front of every other point; a failed allocation leaves the list as it was
    void pushFront(const Record& record)
    {
        failIfInjected();
        Node* node = new Node{record, sentinel->next};
        sentinel->next = node;
        ++count;
        ++pointNodesLive;
    }

    // free every point node, front first; sentinel and sortHead stay
    void clear()
    {
        if (count > 0) {
            while (sentinel->next != sentinel) {
                Node* node = sentinel->next;
                sentinel->next = node->next;
                delete node;
                --pointNodesLive;
            }
        }
        count = 0;
    }

    // visit each record in list order; the visitor may change fields but not links
    template <typename Visitor>
    void forEach(Visitor&& visit)
    {
        for (Node* node = sentinel->next; node != sentinel; node = node->next)
            visit(node->point);
    }

    template <typename Visitor>
    void forEach(Visitor&& visit) const
    {
        for (const Node* node = sentinel->next; node != sentinel; node = node->next)
            visit(std::as_const(node->point));
    }

    Node* sentinel = nullptr;
    Node* sortHead = nullptr;
    std::int32_t count = 0;

private:
    static void failIfInjected()
    {
        if (pointNodeAllocationFailsIn > 0 && --pointNodeAllocationFailsIn == 0)
            throw std::bad_alloc();
    }
};
