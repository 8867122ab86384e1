// SPDX-License-Identifier: MIT
#include "kxCPThreads.h"

#include "DemoPanel.h"
#include "app/Layout.h"
#include "kxSobre.h"

#include "ui/Glyphs.h"
#include "ui/KxApplication.h"
#include "ui/PaintBox.h"
#include "ui/RandomSource.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"
#include "ui/TrackBar.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QRect>

// Builds the race window and turns its buttons, area clicks, slider and timer into actions on two
// race sides. Each side works on one of the lists and search states below; a worker owns them
// while it runs, so actions on the lists go through whileListsAtHand. Start launches both workers
// and the clock, while Stop only asks the workers to end and does not wait. The slider reaches
// running workers through the atomic speedSetting. Closing stops and joins both workers before it
// frees the lists.
TkxCPThreadsF* kxCPThreadsF = nullptr;

// The sides refer to these pointers, not to the lists behind them, so FormCreate can put new lists
// in place without the sides being told.
std::unique_ptr<PointList<Point>> cpList;
std::unique_ptr<PointList<Point>> bfList;
SearchState<Point> cpSearchState;
SearchState<Point> bfSearchState;
// Neither Start nor Stop zeroes this, so the clock carries on over successive races.
std::int32_t tickCounter = 0;

namespace {

constexpr int speedMaximum = 1000;
// each area sits in a panel of its own, inside the panel's one-pixel bevel; the status strip
// spans the window under the areas and the button column
constexpr int bevel = 1;
constexpr int areaPanelHeight = threadsAreaHeight + 2 * bevel;
constexpr int areaPanelWidth = threadsAreaWidth + 2 * bevel;
const QRect buttonColumn{0, 0, threadsLeftAreaX - bevel, areaPanelHeight};
const QRect statusStrip{0, areaPanelHeight, threadsClientWidth, threadsClientHeight - areaPanelHeight};
const QRect leftAreaPanel{threadsLeftAreaX - bevel, threadsAreaY - bevel, areaPanelWidth, areaPanelHeight};
const QRect rightAreaPanel{threadsRightAreaX - bevel, threadsAreaY - bevel, areaPanelWidth, areaPanelHeight};
// the bars, in the status strip, under their areas
constexpr int barTop = 8;
constexpr int barHeight = 16;
constexpr int barWidth = 241;
constexpr int leftBarX = 54;
constexpr int rightBarX = 307;
constexpr int openingSpeed = 100;
constexpr int clockIntervalMs = 1000;

QProgressBar* progressBar(QWidget* parent, int left, int top, int width, int height)
{
    auto* bar = new QProgressBar(parent);
    bar->setGeometry(left, top, width, height);
    // The race posts positions as percentages, 0 to 100, so they are set without scaling.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

ProgressDisplay barDisplay(QProgressBar* bar)
{
    // Holds a plain pointer, so the bar must still exist whenever a side shows a position.
    return [bar](int position) { bar->setValue(position); };
}

// tells a screen reader which search a side shows: its area, and its bar as "… progress"
void describeSide(PaintBox* box, QProgressBar* bar, const QString& search)
{
    box->setAccessibleName(search);
    bar->setAccessibleName(search + QStringLiteral(" progress"));
}

QLabel* clockLabel(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("0000"), parent);
    label->move(8, 16);
    label->adjustSize();
    label->setAccessibleDescription(QStringLiteral("Seconds of racing"));
    return label;
}

} // namespace

TkxCPThreadsF::TkxCPThreadsF(QWidget* owner)
    : KxForm(owner, QString::fromUtf8(threadsTitle), threadsClientWidth, threadsClientHeight, programIcon()),
      variable(kxCPThreadsF, this),
      Panel1(raisedPanel(this, buttonColumn)),
      SpeedButtonExit(columnButton(Panel1, 0, Glyph::Exit, QStringLiteral("Sair"))),
      SpeedButtonClear(columnButton(Panel1, 1, Glyph::Clear, QStringLiteral("Limpa"), false)),
      SpeedButtonRandom(columnButton(Panel1, 2, Glyph::Random, QStringLiteral("N+=20"))),
      SpeedButtonAbout(columnButton(Panel1, 3, Glyph::About, QStringLiteral("Sobre"))),
      Panel2(raisedPanel(this, statusStrip)),
      Panel3(raisedPanel(this, rightAreaPanel)),
      Shape2(new Shape(Panel3, bevel, bevel, threadsAreaWidth, threadsAreaHeight)),
      PaintBox2(new PaintBox(Panel3, bevel, bevel, threadsAreaWidth, threadsAreaHeight)),
      Panel4(raisedPanel(this, leftAreaPanel)),
      Shape1(new Shape(Panel4, bevel, bevel, threadsAreaWidth, threadsAreaHeight)),
      PaintBox1(new PaintBox(Panel4, bevel, bevel, threadsAreaWidth, threadsAreaHeight)),
      SpeedButtonStart(columnButton(Panel1, 4, Glyph::Threads, QStringLiteral("Start"))),
      SpeedButtonStop(columnButton(Panel1, 5, Glyph::Stop, QStringLiteral("Stop"))),
      ProgressBar1(progressBar(Panel2, leftBarX, barTop, barWidth, barHeight)),
      ProgressBar2(progressBar(Panel2, rightBarX, barTop, barWidth, barHeight)),
      TrackBar1(columnSlider(Panel1, 0, speedMaximum, openingSpeed, QString::number(openingSpeed),
                             QStringLiteral("Pause between steps (ms)"))),
      // the clock counts whole seconds of racing from Start
      Timer1(new Timer(this, clockIntervalMs, Qt::PreciseTimer)),
      Label1(clockLabel(Panel2)),
      speedSetting(TrackBar1->value()),
      cpSide(cpList, cpSearchState, PaintBox1->surface(), barDisplay(ProgressBar1), cpThread, speedSetting, this),
      bfSide(bfList, bfSearchState, PaintBox2->surface(), barDisplay(ProgressBar2), bfThread, speedSetting, this),
      bothSides(cpSide, bfSide)
{
    showRacing(false);
    describeSide(PaintBox1, ProgressBar1, QStringLiteral("Divide and conquer"));
    describeSide(PaintBox2, ProgressBar2, QStringLiteral("Exhaustive search"));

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

// a window destroyed without closing has its sides stop their workers and join them before the
// areas go
TkxCPThreadsF::~TkxCPThreadsF() = default;

bool TkxCPThreadsF::listsAtHand() const
{
    // Both lists are tested because a failed creation can leave one or both null.
    return cpList && bfList && !workerRuns();
}

void TkxCPThreadsF::showRacing(bool racing)
{
    // These buttons are only the visible state. Stop enables the idle ones while a worker may
    // still be finishing, and clicks on the areas pass no button, so the handlers check for
    // themselves.
    SpeedButtonStop->setEnabled(racing);
    for (SpeedButton* idleButton : {SpeedButtonStart, SpeedButtonRandom, SpeedButtonClear, SpeedButtonAbout})
        idleButton->setEnabled(!racing);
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

// each running worker, the divide-and-conquer side first, is asked to stop between two of its
// drawing steps, so nothing is drawn after this; both are joined, and only then do the lists go.
// The join runs no event loop, so no input, second close or exit request acts before the release.
void TkxCPThreadsF::FormClose()
{
    bothSides.stopBoth();
    bothSides.joinBoth();
    cpList.reset();
    bfList.reset();
}

void TkxCPThreadsF::SpeedButtonExitClick()
{
    whileOpen([this] { close(); });
}

void TkxCPThreadsF::PaintBox1MouseDown(int x, int y)
{
    // A click adds to the clicked side alone, so the two lists can come to differ.
    whileListsAtHand([this, x, y] { cpSide.addPoint({x, y}); });
}

void TkxCPThreadsF::PaintBox2MouseDown(int x, int y)
{
    whileListsAtHand([this, x, y] { bfSide.addPoint({x, y}); });
}

void TkxCPThreadsF::SpeedButtonClearClick()
{
    whileListsAtHand([this] { bothSides.clearBoth(); });
}

void TkxCPThreadsF::SpeedButtonAboutClick()
{
    whileListsAtHand([this] {
        // The inner whileOpen checks again, since the outer check was made before the dialog
        // opened. The redraw brings back the points' marks but not the lines of an earlier race.
        openModal<TkxSobreF>(this, [this] { whileOpen([this] { bothSides.redrawBoth(); }); });
    });
}

// the left area's size serves both lists
void TkxCPThreadsF::SpeedButtonRandomClick()
{
    // Both areas are made with the same width and height, so the points fit the right one too.
    whileListsAtHand([this] { bothSides.addRandomBatch(PaintBox1->width(), PaintBox1->height()); });
}

void TkxCPThreadsF::SpeedButtonStartClick()
{
    whileListsAtHand([this] {
        showRacing(true);
        bothSides.startBoth<TCPThread, TBFThread>();
        Timer1->setEnabled(true);
    });
}

// asks the workers to stop and drops whatever progress they still send; does not wait
void TkxCPThreadsF::SpeedButtonStopClick()
{
    // Not whileListsAtHand, which would refuse just when a worker is running and needs to be
    // stopped.
    whileOpen([this] {
        showRacing(false);
        bothSides.stopBoth();
        // Comes after stopBoth has shut the progress channels; otherwise a position still queued
        // could overwrite the zero.
        bothSides.zeroBothProgress();
        Timer1->setEnabled(false);
    });
}

void TkxCPThreadsF::TrackBar1Change()
{
    whileOpen([this] {
        const int position = TrackBar1->value();
        TrackBar1->setHint(QString::number(position));
        // Relaxed order is enough because no other data is handed over with the number. A worker
        // reads it as it begins each pause: at 250 it waits 250 ms after a probe and 25 ms after a
        // merge step.
        speedSetting.store(position, std::memory_order_relaxed);
    });
}

void TkxCPThreadsF::Timer1Timer()
{
    whileOpen([this] {
        ++tickCounter;
        Label1->setText(QString::number(tickCounter));
        // No layout sizes the label, so it is fitted to its text again, as when 9 becomes 10.
        Label1->adjustSize();
    });
}
