// SPDX-License-Identifier: MIT
#include "RaceWorkers.h"

#include "RaceSide.h"

#include "engine/DivideConquerSearch.h"
#include "engine/ExhaustiveSearch.h"

namespace {

// the body of both workers: at most one run of the side, then the worker asks itself to stop
template <template <class> class Search>
void raceOnce(WorkerThread& worker, RaceSide& side)
{
    while (!worker.stopRequested()) {
        side.race<Search>(worker);
        worker.requestStop();
    }
}

} // namespace

TCPThread::TCPThread(RaceSide& racedSide) : WorkerThread(&racedSide), side(racedSide)
{
    launch();
}

TCPThread::~TCPThread() = default;

void TCPThread::body()
{
    raceOnce<DivideConquerSearch>(*this, side);
}

TBFThread::TBFThread(RaceSide& racedSide) : WorkerThread(&racedSide), side(racedSide)
{
    launch();
}

TBFThread::~TBFThread() = default;

void TBFThread::body()
{
    raceOnce<ExhaustiveSearch>(*this, side);
}
