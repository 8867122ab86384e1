// SPDX-License-Identifier: MIT
#pragma once

#include "ui/WorkerThread.h"

class RaceSide;

// The divide-and-conquer worker: one run over cpList, drawn on its side's area (the left one).
// Threading contract: as WorkerThread; its body touches only what its side hands a race: the
// list and its search state, the area one drawing step at a time, the progress channel and the
// speed.
class TCPThread final : public WorkerThread {
    Q_OBJECT

public:
    TCPThread(RaceSide& side, QObject* owner);
    ~TCPThread() override;

protected:
    void body() override;

private:
    RaceSide& side;
};

// The exhaustive worker: one run over bfList, drawn on its side's area (the right one).
// Threading contract: as TCPThread.
class TBFThread final : public WorkerThread {
    Q_OBJECT

public:
    TBFThread(RaceSide& side, QObject* owner);
    ~TBFThread() override;

protected:
    void body() override;

private:
    RaceSide& side;
};
