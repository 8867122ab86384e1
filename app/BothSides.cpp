// SPDX-License-Identifier: MIT
#include "BothSides.h"

#include "RandomPoints.h"

// Passes each window action on to the two sides, cp before bf, and keeps no state beyond the two
// references.
BothSides::BothSides(RaceSide& cpSide, RaceSide& bfSide) : cp(cpSide), bf(bfSide)
{
}

void BothSides::clearBoth()
{
    cp.clearPoints();
    bf.clearPoints();
    cp.wipeArea();
    bf.wipeArea();
}

void BothSides::redrawBoth()
{
    cp.repaintArea();
    bf.repaintArea();
    // Repainting leaves only the black background, so the marks have to come after it.
    drawBoth();
}

void BothSides::addRandomBatch(int width, int height)
{
    cp.eraseMarks();
    bf.eraseMarks();
    for (std::int32_t made = 0; made < RANDOM_BATCH; ++made) {
        const std::int32_t x = randomBelow(randomSource(), width);
        const std::int32_t y = randomBelow(randomSource(), height);
        try {
            // The pair is drawn once and given to both lists, so both searches get the same new
            // points.
            cp.receive({x, y});
            bf.receive({x, y});
        } catch (...) {
            drawBoth();
            throw;
        }
    }
    drawBoth();
}

void BothSides::drawBoth()
{
    cp.drawMarks();
    bf.drawMarks();
}

void BothSides::stopBoth()
{
    cp.stop();
    bf.stop();
}

void BothSides::zeroBothProgress()
{
    cp.zeroProgress();
    bf.zeroProgress();
}

void BothSides::joinBoth()
{
    // Unless stopBoth has come first, this blocks until the worker's whole run is over.
    cp.joinWorker();
    bf.joinWorker();
}
