// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Point.h"
#include "engine/PointList.h"

#include <initializer_list>
#include <ostream>
#include <vector>

// push the records in the order given, so the list holds them in reverse
template <typename Record>
void pushAll(PointList<Record>& list, const std::vector<Record>& records)
{
    for (const Record& record : records)
        list.pushFront(record);
}

// the records in list order, walked by the links from the sentinel
template <typename Record>
std::vector<Record> walk(const PointList<Record>& list)
{
    std::vector<Record> records;
    for (const PointNode<Record>* node = list.sentinel->next; node != list.sentinel; node = node->next)
        records.push_back(node->point);
    return records;
}

// the node addresses in list order, to tell equal records apart
template <typename Record>
std::vector<const PointNode<Record>*> walkNodes(const PointList<Record>& list)
{
    std::vector<const PointNode<Record>*> nodes;
    for (const PointNode<Record>* node = list.sentinel->next; node != list.sentinel; node = node->next)
        nodes.push_back(node);
    return nodes;
}

inline std::ostream& operator<<(std::ostream& out, const Point& point)
{
    return out << '(' << point.x << ", " << point.y << ')';
}

inline std::ostream& operator<<(std::ostream& out, const MovingPoint& point)
{
    return out << '(' << point.x << ", " << point.y << " moving " << point.dx << ", " << point.dy << ')';
}
