// SPDX-License-Identifier: MIT
// Names: T...F form class; kx program prefix; Princ/Sobre/Sair/Limpa (Portuguese) main/about/quit/clear; cp the
// divide-and-conquer side, bf the exhaustive (brute-force) side; 1/2 left/right; <Component><Event> event handler.
#pragma once

#include "BothSides.h"
#include "RaceSide.h"
#include "RaceWorkers.h" // TCPThread and TBFThread, the workers of the two sides

#include "engine/Point.h"
#include "engine/PointList.h"
#include "engine/SearchState.h"
#include "ui/FormVariable.h"
#include "ui/KxForm.h"

#include <atomic>
#include <cstdint>
#include <memory>

class PaintBox;
class PlotSurface;
class QFrame;
class QLabel;
class QProgressBar;
class Shape;
class SpeedButton;
class Timer;
class TrackBar;

// The race window: two black areas side by side, the divide-and-conquer side on the left over
// cpList and the exhaustive side on the right over bfList, six buttons and the speed slider on
// the left, the clock and one progress bar under each area. Each side's list, area, bar and
// worker, from the worker's start to its end, are handled by its RaceSide; the handlers make one
// call into a side or into both.
//
// Threading contract: every handler, the worker fields and the bars belong to the user
// interface thread. While a worker runs, its side's list, search state, area and progress
// channel belong to it and the handlers leave lists and areas alone; the workers share only the
// speed, an atomic. Stop and closing ask a worker to stop holding its area's drawing lock, so no
// line follows them. Closing joins both workers without running an event loop (a worker never
// waits on this thread) and releases the lists only after both have ended; from then on, as in a
// window whose lists could not be created, the handlers leave the lists alone.
class TkxCPThreadsF : public KxForm {
    Q_OBJECT

    // set before the parts below are made, cleared as the window goes
    FormVariable<TkxCPThreadsF> variable;

public:
    explicit TkxCPThreadsF(QWidget* owner);
    ~TkxCPThreadsF() override;

    QFrame* Panel1;
    SpeedButton* SpeedButtonExit;
    SpeedButton* SpeedButtonClear;
    SpeedButton* SpeedButtonRandom;
    SpeedButton* SpeedButtonAbout;
    QFrame* Panel2;
    QFrame* Panel3;
    Shape* Shape2;
    PaintBox* PaintBox2;
    QFrame* Panel4;
    Shape* Shape1;
    PaintBox* PaintBox1;
    SpeedButton* SpeedButtonStart;
    SpeedButton* SpeedButtonStop;
    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;
    TrackBar* TrackBar1;
    Timer* Timer1;
    QLabel* Label1;

    void FormCreate();
    void SpeedButtonExitClick();
    void PaintBox1MouseDown(int x, int y);
    void SpeedButtonClearClick();
    void SpeedButtonAboutClick();
    void SpeedButtonRandomClick();
    void PaintBox2MouseDown(int x, int y);
    void SpeedButtonStartClick();
    void SpeedButtonStopClick();
    void TrackBar1Change();
    void Timer1Timer();

    // a worker is set in cpThread or bfThread
    bool workerRuns() const { return cpThread != nullptr || bfThread != nullptr; }
    // the lists exist and no worker holds them: false while racing or stopping, after closing,
    // and in a window whose lists could not be created
    bool listsAtHand() const;

    PlotSurface& cpArea() const { return cpSide.area(); }
    PlotSurface& bfArea() const { return bfSide.area(); }
    // the slider's position, which both workers read at every pause
    const std::atomic<int>& speed() const { return speedSetting; }

protected:
    void FormClose() override;

private:
    // the enabled states of the six buttons: racing (Stop and Sair) or idle (all but Stop)
    void showRacing(bool racing);
    // runs a list action only while the window is open and its lists are at hand
    template <class Action>
    void whileListsAtHand(Action&& action)
    {
        whileOpen([this, &action] {
            if (listsAtHand())
                action();
        });
    }

    // the worker of each side during a race (a TCPThread, a TBFThread): set by Start, cleared
    // when that worker has ended
    WorkerThread* cpThread = nullptr;
    WorkerThread* bfThread = nullptr;
    std::atomic<int> speedSetting;
    RaceSide cpSide;
    RaceSide bfSide;
    BothSides bothSides;
};

extern TkxCPThreadsF* kxCPThreadsF;

// The race's lists live from the window's creation to its closing; their search states and
// the clock's count live as long as the program.
extern std::unique_ptr<PointList<Point>> cpList;
extern std::unique_ptr<PointList<Point>> bfList;
extern SearchState<Point> cpSearchState;
extern SearchState<Point> bfSearchState;
extern std::int32_t tickCounter;
