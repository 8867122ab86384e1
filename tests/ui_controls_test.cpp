// SPDX-License-Identifier: MIT
#include "support/UiTestSupport.h"
#include "ui/Glyphs.h"
#include "ui/PaintBox.h"
#include "ui/SpeedButton.h"
#include "ui/Timer.h"
#include "ui/TrackBar.h"

#include "plot/Colours.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <thread>

namespace {

// the rows and columns of an image that hold a given colour
QRect boundsOf(const QImage& image, QRgb colour)
{
    // Starts as a null rectangle, which a union ignores, so the first match sets the bounds and no
    // match leaves them empty. Matches at 2, 3 and 5, 4 give a rectangle at 2, 3 that is 4 wide
    // and 2 high. Only the low 24 bits are compared, so alpha plays no part.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST(SpeedButtonTest, IsA50By50ButtonWithHandCursorCaptionAndHint)
{
    QWidget parent;
    SpeedButton button(&parent, 10, 20, glyphPixmap(Glyph::Stop), QStringLiteral("Stop"), QStringLiteral("Pare"));
    EXPECT_EQ(button.geometry(), QRect(10, 20, 50, 50));
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button.text(), QStringLiteral("Stop"));
    EXPECT_EQ(button.hint(), QStringLiteral("Pare"));
}

TEST(SpeedButtonTest, ShowsItsHintAsTooltipOnlyWhenAsked)
{
    QWidget parent;
    SpeedButton shown(&parent, 0, 0, glyphPixmap(Glyph::Clear), QStringLiteral("Limpa"), QStringLiteral("Limpa"));
    // The trailing false turns off the tooltip alone; hint() still returns the text.
    SpeedButton hidden(&parent, 0, 49, glyphPixmap(Glyph::Clear), QStringLiteral("Limpa"), QStringLiteral("Limpa"),
                       false);
    EXPECT_EQ(shown.toolTip(), QStringLiteral("Limpa"));
    EXPECT_TRUE(hidden.toolTip().isEmpty());
    EXPECT_EQ(hidden.hint(), QStringLiteral("Limpa"));
}

TEST(SpeedButtonTest, AClickReachesTheHandlerOnlyWhileEnabled)
{
    QWidget parent;
    parent.resize(100, 100);
    SpeedButton button(&parent, 0, 0, glyphPixmap(Glyph::Exit), {}, QStringLiteral("Sair"));
    int clicks = 0;
    QObject::connect(&button, &SpeedButton::clicked, [&clicks] { ++clicks; });
    parent.show();

    // This first click proves that simulated clicks reach the handler, so an unchanged count after
    // disabling means the button ignored the second one.
    uitest::click(&button);
    EXPECT_EQ(clicks, 1);
    button.setEnabled(false);
    uitest::click(&button);
    EXPECT_EQ(clicks, 1);
}

// Where the glyph lands: centred without a caption, above the caption with one; its black
// background lets the button face show through, and an idle flat button draws no border.
TEST(SpeedButtonTest, DrawsTheGlyphCentredOrAboveTheCaptionOnTheButtonFace)
{
    QWidget parent;
    SpeedButton bare(&parent, 0, 0, glyphPixmap(Glyph::Stop), {}, QStringLiteral("Stop"));
    SpeedButton captioned(&parent, 50, 0, glyphPixmap(Glyph::Stop), QStringLiteral("Stop"), QStringLiteral("Stop"));
    const QImage bareImage = bare.grab().toImage();
    const QImage captionedImage = captioned.grab().toImage();

    const QRect bareGlyph = boundsOf(bareImage, clRed);
    const QRect bareStopGlyph = boundsOf(glyphPixmap(Glyph::Stop).toImage(), clRed);
    // The bounds of the red part are compared, not those of the whole pixmap, because its
    // background is not visible on the button. The pixmap is drawn at 12, 12, which shifts the red
    // part by the same amount.
    EXPECT_EQ(bareGlyph, bareStopGlyph.translated(12, 12));

    const QRect captionedGlyph = boundsOf(captionedImage, clRed);
    EXPECT_EQ(captionedGlyph.left(), bareGlyph.left());
    EXPECT_LT(captionedGlyph.top(), bareGlyph.top());
    const QRect caption = boundsOf(captionedImage, captioned.palette().color(QPalette::ButtonText).rgb());
    // Without any caption pixels the bounds would be empty and the comparisons below would mean
    // nothing.
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_GT(caption.top(), captionedGlyph.bottom());
    // 49 is the last row of a button 50 high, so the caption is not cut off.
    EXPECT_LE(caption.bottom(), 49);

    const QRgb face = bareImage.pixel(0, 0);
    // This point is in the glyph's left column, 25 rows below its top. It must have the same
    // colour as the button's corner, not the glyph's black background.
    EXPECT_EQ(bareImage.pixel(12, 12 + 25), face);
    EXPECT_EQ(bareImage.pixel(49, 49), face);
}

TEST(TrackBarTest, IsAHorizontalSliderWithoutTicksHandCursorAndHint)
{
    QWidget parent;
    // The hint 20 differs from the starting value 1 on purpose of the check: the slider does not
    // derive its hint from the position. The owner has to update it on valueChanged, as the lambda
    // below does.
    TrackBar slider(&parent, 3, 17, 48, 20, 1, 1000, 1, QStringLiteral("20"));
    EXPECT_EQ(slider.geometry(), QRect(3, 17, 48, 20));
    EXPECT_EQ(slider.orientation(), Qt::Horizontal);
    EXPECT_EQ(slider.minimum(), 1);
    EXPECT_EQ(slider.maximum(), 1000);
    EXPECT_EQ(slider.value(), 1);
    EXPECT_EQ(slider.tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(slider.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(slider.hint(), QStringLiteral("20"));

    int changes = 0;
    QObject::connect(&slider, &TrackBar::valueChanged, [&slider, &changes](int position) {
        ++changes;
        slider.setHint(QString::number(position));
    });
    slider.setValue(500);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(slider.hint(), QStringLiteral("500"));
    // setHint changes the tooltip along with the hint.
    EXPECT_EQ(slider.toolTip(), QStringLiteral("500"));
}

TEST(TimerTest, EnablingARunningTimerChangesNothingAndDisablingStopsTicks)
{
    Timer timer(nullptr, 10);
    EXPECT_FALSE(timer.isEnabled());
    int ticks = 0;
    QObject::connect(&timer, &Timer::timeout, [&ticks] { ++ticks; });

    timer.setEnabled(true);
    // Starting a running QTimer again restarts it and puts off its next tick. An unchanged id is
    // the sign that the second enabling left the timer alone.
    const int runningTimer = timer.timerId();
    timer.setEnabled(true);
    EXPECT_EQ(timer.timerId(), runningTimer);
    EXPECT_TRUE(uitest::waitUntil([&ticks] { return ticks >= 2; }));

    timer.setEnabled(false);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isEnabled());
    const int ticksWhenStopped = ticks;
    // 50 ms is five intervals of this timer, so one that was still running would have ticked.
    uitest::processEventsFor(50);
    EXPECT_EQ(ticks, ticksWhenStopped);
}

// Puts a Shape and a PaintBox on the same rectangle; the box is created later and so lies on top.
// The window owns both as their parent and must be declared before them. paintCounter is declared
// before the window, so it is destroyed after the box it watches.
class PaintBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        window.show();
        box->installEventFilter(&paintCounter);
    }

    // counts the paint events a widget receives
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            // Lets the event go on to the box, so counting does not stop it from painting.
            return false;
        }
    } paintCounter;
    QWidget window;
    Shape* shape = new Shape(&window, 50, 0, 120, 80);
    PaintBox* box = new PaintBox(&window, 50, 0, 120, 80);
};

TEST_F(PaintBoxTest, ReportsEveryMouseButtonWithThePositionInTheBox)
{
    struct Press {
        Qt::MouseButton button;
        int x;
        int y;
    };
    std::vector<Press> pressed;
    QObject::connect(box, &PaintBox::mouseDown,
                     [&pressed](Qt::MouseButton button, int x, int y) { pressed.push_back({button, x, y}); });
    // The box is 120 by 80, so 0, 0 and 119, 79 are its opposite corners. It stands at 50, 0 in
    // the window, so a position reported in window coordinates would be off by 50 in x.
    const std::vector<Press> clicks = {{Qt::LeftButton, 0, 0}, {Qt::RightButton, 7, 9}, {Qt::MiddleButton, 119, 79}};
    for (const Press& press : clicks)
        uitest::click(box, QPoint(press.x, press.y), press.button);

    // The sizes must match before the loop uses one index for both vectors.
    ASSERT_EQ(pressed.size(), clicks.size());
    for (std::size_t index = 0; index < clicks.size(); ++index) {
        EXPECT_EQ(pressed[index].button, clicks[index].button);
        EXPECT_EQ(pressed[index].x, clicks[index].x);
        EXPECT_EQ(pressed[index].y, clicks[index].y);
    }
}

TEST_F(PaintBoxTest, ShowsItsSurfaceWhichIsTheBoxSize)
{
    EXPECT_EQ(box->surface().width(), 120);
    EXPECT_EQ(box->surface().height(), 80);
    {
        // The inner block ends the drawing step before the box is grabbed.
        PlotSurface::DrawStep step(box->surface());
        box->surface().setBrushColour(clYellow);
        box->surface().FillRect(10, 10, 20, 20);
    }
    const QImage shown = box->grab().toImage();
    EXPECT_EQ(shown.pixel(10, 10), clYellow);
    // FillRect leaves out the right and bottom edges: filling 10 to 20 colours up to 19, and 20,
    // 20 stays black.
    EXPECT_EQ(shown.pixel(20, 20), clBlack);
    EXPECT_EQ(shape->grab().toImage().pixel(60, 40), clBlack);
}

TEST_F(PaintBoxTest, DrawingFromAnotherThreadIsRepaintedAndAnIdleSurfaceIsNot)
{
    // the window's first paints settle (a loaded window system may expose it late or twice), then
    // an idle box is not repainted: a box that kept repainting would never settle
    int paintsWhenIdle = 0;
    // Each try notes the count, runs events for 100 ms and succeeds only if no paint came in
    // between. On success paintsWhenIdle holds the settled count, the baseline for the last check.
    EXPECT_TRUE(uitest::waitUntil(
        [this, &paintsWhenIdle] {
            paintsWhenIdle = paintCounter.paints;
            uitest::processEventsFor(100);
            return paintCounter.paints == paintsWhenIdle;
        },
        3000));

    // The thread gets the surface alone and touches no widget, since Qt widgets belong to the GUI
    // thread.
    std::thread worker([surface = &box->surface()] {
        PlotSurface::DrawStep step(*surface);
        surface->setPenColour(clRed);
        surface->MoveTo(0, 0);
        surface->LineTo(30, 30);
    });
    // Drawing is finished before the wait starts, so the repaint has to come from the event loop
    // that the wait runs.
    worker.join();
    EXPECT_TRUE(uitest::waitUntil([this, paintsWhenIdle] { return paintCounter.paints > paintsWhenIdle; }, 1000));
}

} // namespace
