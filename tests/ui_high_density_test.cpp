// SPDX-License-Identifier: MIT
#include "app/kxMenuPrinc.h"
#include "support/GlyphExpectations.h"
#include "ui/Glyphs.h"
#include "ui/IconSizes.h"
#include "ui/PaintBox.h"
#include "ui/SpeedButton.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <span>
#include <vector>

// The whole test program runs at a scale factor of 2, as on a high-density screen: the variable is
// set before main creates the application object.

namespace {

using namespace glyph_colours;

const bool scaledByTwo = qputenv("QT_SCALE_FACTOR", "2");

QImage argbOf(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QList<QSize> squaresOf(std::span<const int> sides)
{
    QList<QSize> squares;
    for (const int side : sides)
        squares.append(QSize(side, side));
    return squares;
}

class HighDpiGlyphTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(HighDpiGlyphTest, IsTheDoubleResolutionPictureWithTheSameColours)
{
    ASSERT_TRUE(scaledByTwo);
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0);
    const QPixmap pixmap = glyphPixmap(GetParam().glyph);
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
    EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(26, 26));
    const QImage image = argbOf(pixmap);
    ASSERT_EQ(image.size(), QSize(52, 52));
    EXPECT_EQ(qAlpha(image.pixel(0, 51)), 0);
    EXPECT_FALSE(holdsOpaque(image, 0x000000)) << "black background left opaque";
    for (const QRgb colour : GetParam().colours)
        EXPECT_TRUE(holdsOpaque(image, colour)) << std::hex << colour;
}

TEST_P(HighDpiGlyphTest, KeepsItsSizeAtEveryRatio)
{
    struct RatioCase {
        qreal ratio;
        int deviceSide;
    };
    for (const RatioCase ratioCase : {RatioCase{1.0, 26}, RatioCase{1.5, 39}, RatioCase{2.0, 52}, RatioCase{3.0, 78}}) {
        const QPixmap pixmap = glyphPixmap(GetParam().glyph, ratioCase.ratio);
        EXPECT_EQ(pixmap.size(), QSize(ratioCase.deviceSide, ratioCase.deviceSide)) << ratioCase.ratio;
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(26, 26)) << ratioCase.ratio;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, HighDpiGlyphTest,
    testing::ValuesIn(glyphCases()), glyphCaseName);

TEST(HighDpiIconTest, IconsOfferEveryThemeSizeAndDoubleResolutionAt32)
{
    EXPECT_EQ(programIcon().availableSizes(), squaresOf(programIconSizes));
    EXPECT_EQ(aboutIcon().availableSizes(), squaresOf(aboutIconSizes));
    for (const int side : programIconSizes)
        EXPECT_EQ(QImage(QStringLiteral(":/pictures/icons/kalvex-%1.png").arg(side)).size(), QSize(side, side)) << side;
    for (const int side : aboutIconSizes)
        EXPECT_EQ(QImage(QStringLiteral(":/pictures/icons/about-%1.png").arg(side)).size(), QSize(side, side)) << side;

    const QImage program = argbOf(programIcon().pixmap(QSize(32, 32)));
    ASSERT_EQ(program.size(), QSize(64, 64));
    EXPECT_EQ(qAlpha(program.pixel(0, 0)), 0);
    EXPECT_TRUE(holdsOpaque(program, red));
    EXPECT_TRUE(holdsOpaque(program, yellow));
    const QImage about = argbOf(aboutIcon().pixmap(QSize(32, 32)));
    ASSERT_EQ(about.size(), QSize(64, 64));
    EXPECT_TRUE(holdsOpaque(about, olive));
}

// The menu keeps its logical layout and shows each glyph pixel for pixel, not enlarged.
TEST(HighDpiWindowTest, MenuIsTwiceAsLargeAndDrawsTheGlyphsAtFullResolution)
{
    TkxMenuPrincF menu(nullptr);
    menu.show();
    const QImage shown = menu.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(400, 100));

    const SpeedButton* button = menu.SpeedButtonClosestPair;
    const QImage glyph = argbOf(glyphPixmap(Glyph::ClosestPair));
    const QPoint glyphOrigin = 2 * (button->geometry().topLeft() + QPoint(12, 12));
    int opaquePixels = 0;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (qAlpha(glyph.pixel(x, y)) != 255)
                continue;
            ++opaquePixels;
            EXPECT_EQ(shown.pixel(glyphOrigin + QPoint(x, y)), glyph.pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(opaquePixels, 0);
}

// At a scale factor of 2 the pointer can rest inside a logical pixel. Qt delivers the press with the
// widget position rounded and the window position exact; the press belongs to the pixel under it.
TEST(HighDpiPaintBoxTest, PressInsideAPixelMarksThatPixel)
{
    QWidget window;
    window.resize(200, 100);
    auto* box = new PaintBox(&window, 50, 0, 120, 80);
    std::vector<QPoint> pressed;
    QObject::connect(box, &PaintBox::mouseDown,
                     [&pressed](Qt::MouseButton, int x, int y) { pressed.emplace_back(x, y); });
    struct PressCase {
        QPointF inWindow;
        QPoint pixel;
    };
    const std::vector<PressCase> presses = {{{50.0, 0.0}, {0, 0}},    {{50.5, 0.5}, {0, 0}},
                                            {{100.5, 50.5}, {50, 50}}, {{101.0, 51.0}, {51, 51}},
                                            {{101.5, 7.0}, {51, 7}},   {{169.5, 79.5}, {119, 79}}};
    for (const PressCase& press : presses) {
        const QPointF rounded = QPointF(press.inWindow.toPoint() - box->pos());
        QMouseEvent event(QEvent::MouseButtonPress, rounded, press.inWindow, window.mapToGlobal(press.inWindow),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &event);
    }
    ASSERT_EQ(pressed.size(), presses.size());
    for (std::size_t index = 0; index < presses.size(); ++index)
        EXPECT_EQ(pressed[index], presses[index].pixel) << presses[index].inWindow.x() << "," << presses[index].inWindow.y();
}

} // namespace
