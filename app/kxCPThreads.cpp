#include "kxCPThreads.h"

#include "RaceObserver.h"
#include "kxSobre.h"

#include "engine/DivideConquerSearch.h"
#include "engine/ExhaustiveSearch.h"
#include "plot/PointMarks.h"
#include "ui/Glyphs.h"
#include "ui/KxApplication.h"
#include "ui/PaintBox.h"
#include "ui/RandomSource.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"
#include "ui/TrackBar.h"

#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

TkxCPThreadsF* kxCPThreadsF = nullptr;

std::unique_ptr<PointList<Point>> cpList;
std::unique_ptr<PointList<Point>> bfList;
SearchState<Point> cpSearchState;
SearchState<Point> bfSearchState;
std::int32_t tickCounter = 0;

namespace {

constexpr int clientWidth = 554;
constexpr int clientHeight = 384;
constexpr int areaWidth = 250;
constexpr int areaHeight = 341;
constexpr int randomBatch = 20;
constexpr int speedMaximum = 1000;
constexpr int openingSpeed = 100;

// a captionless panel with a raised one-pixel bevel
QFrame* panel(QWidget* parent, int left, int top, int width, int height)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    frame->setGeometry(left, top, width, height);
    return frame;
}

QProgressBar* progressBar(QWidget* parent, int left, int top, int width, int height)
{
    auto* bar = new QProgressBar(parent);
    bar->setGeometry(left, top, width, height);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

TrackBar* speedSlider(QWidget* parent)
{
    auto* slider = new TrackBar(parent, 1, 296, 48, 20, 0, speedMaximum, openingSpeed, QStringLiteral("100"));
    slider->setSingleStep(0);
    slider->setPageStep(0);
    return slider;
}

QLabel* clockLabel(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("0000"), parent);
    label->move(8, 16);
    label->adjustSize();
    return label;
}

// a random coordinate below the limit, or 0 on an area without extent
std::int32_t randomBelow(int limit)
{
    const std::int32_t drawn = randomSource().next();
    return limit > 0 ? drawn % limit : 0;
}

// insert a point; when its node cannot be made, the erased marks are drawn again before the
// error goes on to be shown, so no point is left without its mark
void pushOrRedraw(PlotSurface& area, PointList<Point>& list, const Point& point)
{
    try {
        list.pushFront(point);
    } catch (...) {
        drawPoints(area, list);
        throw;
    }
}

} // namespace

TkxCPThreadsF::TkxCPThreadsF(QWidget* owner)
    : KxForm((kxCPThreadsF = this, owner), QStringLiteral(".. Threads"), clientWidth, clientHeight, programIcon()),
      Panel1(panel(this, 0, 0, 50, 343)),
      SpeedButtonExit(new SpeedButton(Panel1, 0, 0, glyphPixmap(Glyph::Exit), QStringLiteral("Sair"),
                                      QStringLiteral("Sair"))),
      SpeedButtonClear(new SpeedButton(Panel1, 0, 49, glyphPixmap(Glyph::Clear), QStringLiteral("Limpa"),
                                       QStringLiteral("Limpa"), false)),
      SpeedButtonRandom(new SpeedButton(Panel1, 0, 98, glyphPixmap(Glyph::Random), QStringLiteral("N+=20"),
                                        QStringLiteral("N+=20"))),
      SpeedButtonAbout(new SpeedButton(Panel1, 0, 147, glyphPixmap(Glyph::About), QStringLiteral("Sobre"),
                                       QStringLiteral("Sobre"))),
      Panel2(panel(this, 0, 343, 554, 41)),
      Panel3(panel(this, 302, 0, 252, 343)),
      Shape2(new Shape(Panel3, 1, 1, areaWidth, areaHeight)),
      PaintBox2(new PaintBox(Panel3, 1, 1, areaWidth, areaHeight)),
      Panel4(panel(this, 50, 0, 252, 343)),
      Shape1(new Shape(Panel4, 1, 1, areaWidth, areaHeight)),
      PaintBox1(new PaintBox(Panel4, 1, 1, areaWidth, areaHeight)),
      SpeedButtonStart(new SpeedButton(Panel1, 0, 196, glyphPixmap(Glyph::Threads), QStringLiteral("Start"),
                                       QStringLiteral("Start"))),
      SpeedButtonStop(new SpeedButton(Panel1, 0, 245, glyphPixmap(Glyph::Stop), QStringLiteral("Stop"),
                                      QStringLiteral("Stop"))),
      ProgressBar1(progressBar(Panel2, 54, 8, 241, 16)),
      ProgressBar2(progressBar(Panel2, 307, 8, 241, 16)),
      TrackBar1(speedSlider(Panel1)),
      Timer1(new Timer(this)),
      Label1(clockLabel(Panel2)),
      leftArea(PaintBox1->surface()),
      rightArea(PaintBox2->surface()),
      leftProgress(*new ProgressChannel(ProgressBar1, this)),
      rightProgress(*new ProgressChannel(ProgressBar2, this)),
      speedSetting(TrackBar1->value())
{
    SpeedButtonStop->setEnabled(false);

    connect(SpeedButtonExit, &SpeedButton::clicked, this, [this] { SpeedButtonExitClick(); });
    connect(SpeedButtonClear, &SpeedButton::clicked, this, [this] { SpeedButtonClearClick(); });
    connect(SpeedButtonRandom, &SpeedButton::clicked, this, [this] { SpeedButtonRandomClick(); });
    connect(SpeedButtonAbout, &SpeedButton::clicked, this, [this] { SpeedButtonAboutClick(); });
    connect(SpeedButtonStart, &SpeedButton::clicked, this, [this] { SpeedButtonStartClick(); });
    connect(SpeedButtonStop, &SpeedButton::clicked, this, [this] { SpeedButtonStopClick(); });
    connect(PaintBox1, &PaintBox::mouseDown, this, [this](Qt::MouseButton, int x, int y) { PaintBox1MouseDown(x, y); });
    connect(PaintBox2, &PaintBox::mouseDown, this, [this](Qt::MouseButton, int x, int y) { PaintBox2MouseDown(x, y); });
    connect(TrackBar1, &TrackBar::valueChanged, this, [this] { TrackBar1Change(); });
    connect(Timer1, &Timer::timeout, this, [this] { Timer1Timer(); });

    FormCreate();
}

// a window destroyed without closing still stops its workers and joins them before its areas go
TkxCPThreadsF::~TkxCPThreadsF()
{
    for (WorkerThread* worker : {static_cast<WorkerThread*>(cpThread), static_cast<WorkerThread*>(bfThread)}) {
        if (worker != nullptr) {
            worker->requestStop();
            worker->wait();
        }
    }
}

bool TkxCPThreadsF::listsAtHand() const
{
    return cpList && bfList && !workerRuns();
}

void TkxCPThreadsF::FormCreate()
{
    // the lists of an earlier window go first, so that a creation that fails leaves none
    cpList.reset();
    bfList.reset();
    guarded([] {
        randomSource().seedFromClock();
        cpList = std::make_unique<PointList<Point>>();
        bfList = std::make_unique<PointList<Point>>();
    });
}

void TkxCPThreadsF::FormClose()
{
    stopWorkers();
    leftProgress.shut();
    rightProgress.shut();
    waitForWorkers();
    cpList.reset();
    bfList.reset();
}

// each running worker, the divide-and-conquer side first, is asked to stop between two of its
// drawing steps, so nothing is drawn once this returns
void TkxCPThreadsF::stopWorkers()
{
    if (cpThread != nullptr)
        stopBetweenSteps(*cpThread, leftArea);
    if (bfThread != nullptr)
        stopBetweenSteps(*bfThread, rightArea);
}

void TkxCPThreadsF::waitForWorkers()
{
    if (!workerRuns())
        return;
    QEventLoop loop;
    endWait = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    endWait = nullptr;
}

void TkxCPThreadsF::workerEnded(WorkerThread* worker)
{
    guarded([this, worker] {
        if (worker == cpThread)
            cpThread = nullptr;
        if (worker == bfThread)
            bfThread = nullptr;
        if (endWait != nullptr && !workerRuns())
            endWait->quit();
    });
}

void TkxCPThreadsF::SpeedButtonExitClick()
{
    whileOpen([this] { close(); });
}

void TkxCPThreadsF::PaintBox1MouseDown(int x, int y)
{
    whileOpen([this, x, y] {
        if (!listsAtHand())
            return;
        erasePoints(leftArea, *cpList, cpSearchState);
        pushOrRedraw(leftArea, *cpList, {x, y});
        drawPoints(leftArea, *cpList);
    });
}

void TkxCPThreadsF::PaintBox2MouseDown(int x, int y)
{
    whileOpen([this, x, y] {
        if (!listsAtHand())
            return;
        erasePoints(rightArea, *bfList, bfSearchState);
        pushOrRedraw(rightArea, *bfList, {x, y});
        drawPoints(rightArea, *bfList);
    });
}

void TkxCPThreadsF::SpeedButtonClearClick()
{
    whileOpen([this] {
        if (!listsAtHand())
            return;
        erasePoints(leftArea, *cpList, cpSearchState);
        cpList->clear();
        erasePoints(rightArea, *bfList, bfSearchState);
        bfList->clear();
        fillArea(leftArea);
        fillArea(rightArea);
    });
}

void TkxCPThreadsF::SpeedButtonAboutClick()
{
    whileOpen([this] {
        if (!listsAtHand())
            return;
        openModal(kxSobreF, this);
        leftArea.repaint();
        rightArea.repaint();
        drawBothLists();
    });
}

// the red marks of both lists, left first
void TkxCPThreadsF::drawBothLists()
{
    drawPoints(leftArea, *cpList);
    drawPoints(rightArea, *bfList);
}

// the same twenty points into both lists, each drawn as x then y within the left area's size
void TkxCPThreadsF::SpeedButtonRandomClick()
{
    whileOpen([this] {
        if (!listsAtHand())
            return;
        erasePoints(leftArea, *cpList, cpSearchState);
        erasePoints(rightArea, *bfList, bfSearchState);
        const int width = PaintBox1->width();
        const int height = PaintBox1->height();
        for (int i = 0; i < randomBatch; ++i) {
            const std::int32_t x = randomBelow(width);
            const std::int32_t y = randomBelow(height);
            try {
                cpList->pushFront({x, y});
                bfList->pushFront({x, y});
            } catch (...) {
                drawBothLists();
                throw;
            }
        }
        drawBothLists();
    });
}

void TkxCPThreadsF::SpeedButtonStartClick()
{
    whileOpen([this] {
        if (!listsAtHand())
            return;
        SpeedButtonStop->setEnabled(true);
        SpeedButtonStart->setEnabled(false);
        SpeedButtonRandom->setEnabled(false);
        SpeedButtonClear->setEnabled(false);
        SpeedButtonAbout->setEnabled(false);
        leftProgress.open();
        rightProgress.open();
        cpThread = new TCPThread(this);
        connect(cpThread, &WorkerThread::ended, this, &TkxCPThreadsF::workerEnded);
        bfThread = new TBFThread(this);
        connect(bfThread, &WorkerThread::ended, this, &TkxCPThreadsF::workerEnded);
        Timer1->setEnabled(true);
    });
}

// asks the workers to stop and drops whatever progress they still send; does not wait
void TkxCPThreadsF::SpeedButtonStopClick()
{
    whileOpen([this] {
        SpeedButtonStop->setEnabled(false);
        SpeedButtonStart->setEnabled(true);
        SpeedButtonRandom->setEnabled(true);
        SpeedButtonClear->setEnabled(true);
        SpeedButtonAbout->setEnabled(true);
        stopWorkers();
        leftProgress.shut();
        rightProgress.shut();
        ProgressBar1->setValue(0);
        ProgressBar2->setValue(0);
        Timer1->setEnabled(false);
    });
}

void TkxCPThreadsF::TrackBar1Change()
{
    whileOpen([this] {
        const int position = TrackBar1->value();
        TrackBar1->setHint(QString::number(position));
        speedSetting.store(position, std::memory_order_relaxed);
    });
}

void TkxCPThreadsF::Timer1Timer()
{
    whileOpen([this] {
        ++tickCounter;
        Label1->setText(QString::number(tickCounter));
        Label1->adjustSize();
    });
}

TCPThread::TCPThread(QObject* owner) : WorkerThread(owner)
{
    launch();
}

TCPThread::~TCPThread() = default;

// the body of both workers: at most one run of the side, then the worker asks itself to stop
template <template <class> class Search>
void raceOnce(WorkerThread& worker, PointList<Point>& list, SearchState<Point>& state, PlotSurface& area,
              RaceProgress& progress)
{
    while (!worker.stopRequested()) {
        runRaceSide<Search>(worker, list, state, area, progress, kxCPThreadsF->speed());
        worker.requestStop();
    }
}

void TCPThread::body()
{
    raceOnce<DivideConquerSearch>(*this, *cpList, cpSearchState, kxCPThreadsF->cpArea(), kxCPThreadsF->cpProgress());
}

TBFThread::TBFThread(QObject* owner) : WorkerThread(owner)
{
    launch();
}

TBFThread::~TBFThread() = default;

void TBFThread::body()
{
    raceOnce<ExhaustiveSearch>(*this, *bfList, bfSearchState, kxCPThreadsF->bfArea(), kxCPThreadsF->bfProgress());
}
