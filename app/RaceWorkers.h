// SPDX-License-Identifier: MIT
#pragma once

#include "ui/WorkerThread.h"

class RaceSide;

// The divide-and-conquer worker: one run over cpList, drawn on its side's area (the left one).
// Its side makes it, owns it as a QObject child and takes in its end.
// Threading contract: as WorkerThread; its body touches only what its side hands a race: the
// list and its search state, the area one drawing step at a time, the progress channel and the
// speed.
class TCPThread final : public WorkerThread {
    Q_OBJECT

public:
    explicit TCPThread(RaceSide& side);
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
    explicit TBFThread(RaceSide& side);
    ~TBFThread() override;

protected:
    void body() override;

private:
    RaceSide& side;
};
