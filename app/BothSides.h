// SPDX-License-Identifier: MIT
#pragma once

#include "RaceSide.h"

// The two sides of the race window and what the window does to both: always the
// divide-and-conquer side (cp, on the left) first, then the exhaustive side (bf, on the right).
// Each side runs its own worker from start to end; this only calls them in that order.
//
// Threading contract: user interface thread only; each side's worker reaches its own side alone
// (see RaceSide).
class BothSides {
public:
    BothSides(RaceSide& cpSide, RaceSide& bfSide);

    bool racing() const { return cp.racing() || bf.racing(); }

    // erase and empty both lists, then wipe both areas
    void clearBoth();
    // after the About window: repaint both areas, then draw both lists' marks
    void redrawBoth();
    // the same RANDOM_BATCH points into both lists, each drawn x then y within the given size;
    // both lists' marks are erased first and drawn again after, also when a point cannot be made
    void addRandomBatch(int width, int height);

    template <class CPWorker, class BFWorker>
    void startBoth()
    {
        cp.start<CPWorker>();
        bf.start<BFWorker>();
    }
    void stopBoth();
    void zeroBothProgress();
    // joins each racing side's worker, the divide-and-conquer side's first: neither races after
    void joinBoth();

private:
    void drawBoth();

    RaceSide& cp;
    RaceSide& bf;
};
