// SPDX-License-Identifier: MIT
#include "kxClosestPair.h"

#include "DemoPanel.h"
#include "MovingPointField.h"
#include "kxSobre.h"

#include "app/Layout.h"
#include "ui/Glyphs.h"
#include "ui/KxApplication.h"
#include "ui/PaintBox.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"
#include "ui/TrackBar.h"

#include <QFrame>

// Turns the buttons, slider, clicks and timer of the moving points window into single operations
// on one field, which outlives the window. The constructor builds the parts, wires each signal to
// its handler and ends by opening the field on the drawing area. Motion and Stop only switch the
// timer, whose ticks ask the field for one motion step at a time. Closing and destruction both
// stop the timer and then release the field.
TkxClosestPairF* kxClosestPairF = nullptr;

namespace {

// The slider's value goes unchanged into the timer as milliseconds, so its lower end of 1 keeps a
// move from setting an interval of 0.
constexpr int tickMinimum = 1;
constexpr int tickMaximum = 1000;
constexpr int openingTickInterval = 20;

} // namespace

MovingPointField& movingPointField()
{
    // Built at the first call; later calls, from whichever window, get the same object.
    static MovingPointField field;
    return field;
}

// Members are initialised in the order the class declares them, so Panel1 has to stay declared
// ahead of the buttons and the slider, which take it as their parent.
TkxClosestPairF::TkxClosestPairF(QWidget* owner)
    : KxForm(owner, QString::fromUtf8(closestPairTitle), closestPairClientWidth, closestPairClientHeight,
             programIcon()),
      variable(kxClosestPairF, this),
      PaintBox1(new PaintBox(this, closestPairAreaX, 0, closestPairAreaWidth, closestPairAreaHeight)),
      Panel1(raisedPanel(this, {0, 0, closestPairAreaX, closestPairClientHeight})),
      SpeedButtonExit(columnButton(Panel1, 0, Glyph::Exit, QStringLiteral("Sair"))),
      SpeedButtonClear(columnButton(Panel1, 1, Glyph::Clear, QStringLiteral("Limpa"), false)),
      SpeedButtonMotion(columnButton(Panel1, 2, Glyph::Motion, QStringLiteral("Motion"))),
      SpeedButtonStop(columnButton(Panel1, 3, Glyph::Stop, QStringLiteral("Stop"))),
      Timer1(new Timer(this, openingTickInterval)),
      Shape1(new Shape(this, closestPairAreaX, 0, closestPairAreaWidth, closestPairAreaHeight)),
      SpeedButtonRandom(columnButton(Panel1, 4, Glyph::Random, QStringLiteral("N+=20"))),
      SpeedButtonAbout(columnButton(Panel1, 5, Glyph::About, QStringLiteral("Sobre"))),
      // the tick slider starts at 1 with the hint of the timer's opening interval, 20
      TrackBar1(columnSlider(Panel1, tickMinimum, tickMaximum, tickMinimum, QString::number(openingTickInterval),
                             QStringLiteral("Time between moves (ms)")))
{
    // Shape1 covers the same rectangle and is created later, and Qt puts a later sibling on top,
    // so without this it would lie over the drawing area.
    Shape1->stackUnder(PaintBox1);
    PaintBox1->setAccessibleName(QStringLiteral("Drawing area"));

    connect(SpeedButtonExit, &SpeedButton::clicked, this, [this] { SpeedButtonExitClick(); });
    // The mouse button is dropped, so whichever one the area reports places a point.
    connect(PaintBox1, &PaintBox::mouseDown, this, [this](Qt::MouseButton, int x, int y) { PaintBox1MouseDown(x, y); });
    connect(SpeedButtonClear, &SpeedButton::clicked, this, [this] { SpeedButtonClearClick(); });
    connect(SpeedButtonStop, &SpeedButton::clicked, this, [this] { SpeedButtonStopClick(); });
    connect(SpeedButtonMotion, &SpeedButton::clicked, this, [this] { SpeedButtonMotionClick(); });
    connect(Timer1, &Timer::timeout, this, [this] { Timer1Timer(); });
    connect(SpeedButtonAbout, &SpeedButton::clicked, this, [this] { SpeedButtonAboutClick(); });
    connect(SpeedButtonRandom, &SpeedButton::clicked, this, [this] { SpeedButtonRandomClick(); });
    connect(TrackBar1, &TrackBar::valueChanged, this, [this] { TrackBar1Change(); });

    FormCreate();
}

// a window destroyed without closing still lets go of the field, which must not keep its area
TkxClosestPairF::~TkxClosestPairF()
{
    Timer1->setEnabled(false);
    // Once the window has closed, or another window has opened the field on its own surface, the
    // field is not this window's to release.
    if (movingPointField().isOpenOn(PaintBox1->surface()))
        movingPointField().releaseField();
}

void TkxClosestPairF::FormCreate()
{
    // A failure to open the field is handled inside guarded, and its result is not used here, so
    // construction still completes.
    guarded([this] { movingPointField().openField(PaintBox1->surface()); });
}

// the timer stops first, so that no tick reaches the released field
void TkxClosestPairF::FormClose()
{
    guarded([this] {
        Timer1->setEnabled(false);
        movingPointField().releaseField();
    });
}

void TkxClosestPairF::SpeedButtonExitClick()
{
    whileOpen([this] { close(); });
}

void TkxClosestPairF::PaintBox1MouseDown(int x, int y)
{
    whileOpen([x, y] { movingPointField().addPointAt(x, y); });
}

void TkxClosestPairF::SpeedButtonClearClick()
{
    whileOpen([] { movingPointField().clearPoints(); });
}

void TkxClosestPairF::SpeedButtonStopClick()
{
    whileOpen([this] { Timer1->setEnabled(false); });
}

void TkxClosestPairF::SpeedButtonMotionClick()
{
    whileOpen([this] { Timer1->setEnabled(true); });
}

void TkxClosestPairF::Timer1Timer()
{
    whileOpen([] { movingPointField().motionStep(); });
}

// ticks go on behind the About window; afterwards the area is wiped and drawn again
void TkxClosestPairF::SpeedButtonAboutClick()
{
    whileOpen([this] {
        openModal<TkxSobreF>(this, [this] {
            // This runs after the About window has gone, by which time this window may have closed
            // too, hence the second check.
            whileOpen([this] {
                // The wipe comes first; the other way round it would erase the points just drawn.
                PaintBox1->surface().repaint();
                movingPointField().redrawAll();
            });
        });
    });
}

void TkxClosestPairF::SpeedButtonRandomClick()
{
    whileOpen([] { movingPointField().addRandomPoints(); });
}

// A move to 50 sets the interval to 50 ms and the hint to "50"; until the first move the opening
// interval stays in force.
void TkxClosestPairF::TrackBar1Change()
{
    whileOpen([this] {
        Timer1->setInterval(TrackBar1->value());
        TrackBar1->setHint(QString::number(TrackBar1->value()));
    });
}
