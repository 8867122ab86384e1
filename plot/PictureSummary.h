// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <optional>

// The closest pair as the picture shows it: the two yellow marks and the distance between them.
struct MarkedPair {
    int ax = 0;
    int ay = 0;
    int bx = 0;
    int by = 0;
    double distance = 0.0;

    friend bool operator==(const MarkedPair&, const MarkedPair&) = default;
};

// What the marks on a surface stand for, in words rather than pixels: how many points are drawn
// and the pair drawn in yellow, if any. Kept by the point-mark operations alongside the pixels,
// so a description of the picture never needs the point list itself.
struct PictureSummary {
    int pointCount = 0;
    std::optional<MarkedPair> pair;

    friend bool operator==(const PictureSummary&, const PictureSummary&) = default;
};
