#pragma once

#include "engine/Point.h"
#include "engine/PointList.h"
#include "engine/SearchState.h"
#include "ui/KxForm.h"
#include "ui/WorkerThread.h"

#include <atomic>
#include <cstdint>
#include <memory>

class PaintBox;
class PlotSurface;
class ProgressChannel;
class QEventLoop;
class QFrame;
class QLabel;
class QProgressBar;
class Shape;
class SpeedButton;
class Timer;
class TrackBar;

class TCPThread;
class TBFThread;

// The race window: two black areas side by side, the divide-and-conquer side on the left over
// cpList and the exhaustive side on the right over bfList, six buttons and the speed slider on
// the left, the clock and one progress bar under each area.
//
// Threading contract: every handler, the worker fields and the bars belong to the user
// interface thread. While a worker runs, its list, search state, area and progress channel
// belong to it, the handlers leave lists and areas alone, and the worker reaches the window
// only through cpArea/bfArea, cpProgress/bfProgress and speed, which never change after
// construction (the speed itself is an atomic). Stop and closing ask a worker to stop holding its
// area's drawing lock, so no line follows them. Closing waits for both workers while still
// serving their end notifications, and releases the lists only after both have ended; from then
// on, as in a window whose lists could not be created, the handlers leave the lists alone.
class TkxCPThreadsF : public KxForm {
    Q_OBJECT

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

    // what the workers use from their own threads
    PlotSurface& cpArea() const { return leftArea; }
    PlotSurface& bfArea() const { return rightArea; }
    ProgressChannel& cpProgress() const { return leftProgress; }
    ProgressChannel& bfProgress() const { return rightProgress; }
    const std::atomic<int>& speed() const { return speedSetting; }

protected:
    void FormClose() override;

private:
    void drawBothLists();
    void stopWorkers();
    void workerEnded(WorkerThread* worker);
    // serve events other than user input until both worker fields are clear
    void waitForWorkers();

    TCPThread* cpThread = nullptr;
    TBFThread* bfThread = nullptr;

    PlotSurface& leftArea;
    PlotSurface& rightArea;
    ProgressChannel& leftProgress;
    ProgressChannel& rightProgress;
    std::atomic<int> speedSetting;
    QEventLoop* endWait = nullptr;
};

// The divide-and-conquer side: one run over cpList, drawn on the left area.
// Threading contract: as WorkerThread; its body touches cpList and its search state, the left
// area one drawing step at a time, the left progress channel and the speed, nothing else.
class TCPThread final : public WorkerThread {
    Q_OBJECT

public:
    explicit TCPThread(QObject* owner);
    ~TCPThread() override;

protected:
    void body() override;
};

// The exhaustive side: one run over bfList, drawn on the right area.
// Threading contract: as TCPThread, with bfList, the right area and the right progress channel.
class TBFThread final : public WorkerThread {
    Q_OBJECT

public:
    explicit TBFThread(QObject* owner);
    ~TBFThread() override;

protected:
    void body() override;
};

extern TkxCPThreadsF* kxCPThreadsF;

// The race's lists live from the window's creation to its closing; their search states and
// the clock's count live as long as the program.
extern std::unique_ptr<PointList<Point>> cpList;
extern std::unique_ptr<PointList<Point>> bfList;
extern SearchState<Point> cpSearchState;
extern SearchState<Point> bfSearchState;
extern std::int32_t tickCounter;
