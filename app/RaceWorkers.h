// SPDX-License-Identifier: MIT
#pragma once

#include "RaceSide.h"

#include "engine/DivideConquerSearch.h"
#include "engine/ExhaustiveSearch.h"
#include "ui/WorkerThread.h"

// A race's worker: one run of Search over its side's list, drawn on its side's area, then it asks
// itself to stop. Its side makes it, owns it as a QObject child and takes in its end.
// Threading contract: as WorkerThread; its body touches only what its side hands a race: the
// list and its search state, the area one drawing step at a time, the progress channel and the
// speed.
template <template <class> class Search>
class RaceWorker final : public WorkerThread {
public:
    explicit RaceWorker(RaceSide& racedSide) : WorkerThread(&racedSide), side(racedSide) { launch(); }

protected:
    void body() override
    {
        while (!stopRequested()) {
            side.race<Search>(*this);
            requestStop();
        }
    }

private:
    RaceSide& side;
};

// the divide-and-conquer worker, over cpList on the left area
using TCPThread = RaceWorker<DivideConquerSearch>;
// the exhaustive worker, over bfList on the right area
using TBFThread = RaceWorker<ExhaustiveSearch>;
