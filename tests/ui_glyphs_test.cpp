// SPDX-License-Identifier: MIT
#include "support/GlyphExpectations.h"
#include "ui/Glyphs.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace glyph_colours;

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
    testing::ValuesIn(glyphCases()), glyphCaseName);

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
