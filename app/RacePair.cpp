// SPDX-License-Identifier: MIT
#include "RacePair.h"

#include "RandomPoints.h"

#include <QEventLoop>

// Runs the paired actions of the race, cp before bf, and waits for both ends while events go on
// being handled: awaitBothEnds runs a nested event loop, and sideEnded leaves it once neither side
// races. A side must therefore have stopped counting as racing before sideEnded is called for it.
RacePair::RacePair(RaceSide& cpSide, RaceSide& bfSide) : cp(cpSide), bf(bfSide)
{
}

void RacePair::clearBoth()
{
    cp.clearPoints();
    bf.clearPoints();
    cp.wipeArea();
    bf.wipeArea();
}

void RacePair::redrawBoth()
{
    cp.repaintArea();
    bf.repaintArea();
    drawBoth();
}

void RacePair::addRandomBatch(int width, int height)
{
    cp.eraseMarks();
    bf.eraseMarks();
    for (std::int32_t made = 0; made < RANDOM_BATCH; ++made) {
        const std::int32_t x = randomBelow(randomSource(), width);
        const std::int32_t y = randomBelow(randomSource(), height);
        try {
            cp.receive({x, y});
            bf.receive({x, y});
        } catch (...) {
            drawBoth();
            throw;
        }
    }
    drawBoth();
}

void RacePair::drawBoth()
{
    cp.drawMarks();
    bf.drawMarks();
}

void RacePair::stopBoth()
{
    cp.stopRacing();
    bf.stopRacing();
}

void RacePair::zeroBothProgress()
{
    cp.zeroProgress();
    bf.zeroProgress();
}

void RacePair::awaitBothEnds()
{
    // With no race under way no end would come to quit the loop, so it must not be entered.
    if (!racing())
        return;
    QEventLoop loop;
    endWait = &loop;
    // User input is held back meanwhile, but queued notifications are still delivered.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    endWait = nullptr;
}

void RacePair::sideEnded()
{
    if (endWait != nullptr && !racing())
        endWait->quit();
}
