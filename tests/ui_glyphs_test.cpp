#include "ui/Glyphs.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr QRgb red = 0xFF0000;
constexpr QRgb yellow = 0xFFFF00;
constexpr QRgb green = 0x00C000;
constexpr QRgb olive = 0x808000;
constexpr QRgb brown = 0x804000;
constexpr QRgb cyan = 0x00FFFF;
constexpr QRgb navy = 0x000080;
constexpr QRgb gray = 0x808080;
constexpr QRgb white = 0xFFFFFF;
constexpr QRgb lightBlue = 0x80C0FF;
constexpr QRgb blue = 0x0000FF;

bool holdsOpaque(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && (image.pixel(x, y) & 0xFFFFFFu) == colour)
                return true;
    return false;
}

struct GlyphCase {
    const char* name;
    Glyph glyph;
    std::vector<QRgb> colours;
};

class GlyphTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphTest, Is26By26WithATransparentBlackBackgroundAndItsColours)
{
    const QImage image = glyphPixmap(GetParam().glyph).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(26, 26));
    EXPECT_EQ(qAlpha(image.pixel(0, 25)), 0);
    EXPECT_FALSE(holdsOpaque(image, 0x000000)) << "black background left opaque";
    for (const QRgb colour : GetParam().colours)
        EXPECT_TRUE(holdsOpaque(image, colour)) << std::hex << colour;
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, GlyphTest,
    testing::Values(GlyphCase{"ClosestPair", Glyph::ClosestPair, {red, yellow}},
                    GlyphCase{"Threads", Glyph::Threads, {green}},
                    GlyphCase{"About", Glyph::About, {olive}},
                    GlyphCase{"Exit", Glyph::Exit, {brown, cyan, navy, gray}},
                    GlyphCase{"Clear", Glyph::Clear, {white, lightBlue, yellow}},
                    GlyphCase{"Motion", Glyph::Motion, {blue, white}},
                    GlyphCase{"Stop", Glyph::Stop, {red, white}},
                    GlyphCase{"Random", Glyph::Random, {white}}),
    [](const testing::TestParamInfo<GlyphCase>& glyphCase) { return std::string(glyphCase.param.name); });

struct IconCase {
    const char* name;
    QIcon (*icon)();
    std::vector<QRgb> colours;
};

class IconTest : public testing::TestWithParam<IconCase> {};

TEST_P(IconTest, Is32By32OnATransparentBackground)
{
    const QImage image = GetParam().icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, 31)), 0);
    for (const QRgb colour : GetParam().colours)
        EXPECT_TRUE(holdsOpaque(image, colour)) << std::hex << colour;
}

INSTANTIATE_TEST_SUITE_P(Icons, IconTest,
                         testing::Values(IconCase{"Program", programIcon, {red, yellow}},
                                         IconCase{"About", aboutIcon, {olive}}),
                         [](const testing::TestParamInfo<IconCase>& iconCase) {
                             return std::string(iconCase.param.name);
                         });

} // namespace
