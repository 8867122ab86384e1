// SPDX-License-Identifier: MIT
#pragma once

#include "ui/Glyphs.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The colours each picture must show, shared by the normal and the high-density picture tests.
namespace glyph_colours {
inline constexpr QRgb red = 0xFF0000;
inline constexpr QRgb yellow = 0xFFFF00;
inline constexpr QRgb green = 0x00C000;
inline constexpr QRgb olive = 0x808000;
inline constexpr QRgb brown = 0x804000;
inline constexpr QRgb cyan = 0x00FFFF;
inline constexpr QRgb navy = 0x000080;
inline constexpr QRgb gray = 0x808080;
inline constexpr QRgb white = 0xFFFFFF;
inline constexpr QRgb lightBlue = 0x80C0FF;
inline constexpr QRgb blue = 0x0000FF;
} // namespace glyph_colours

// true when some fully opaque pixel has the colour (alpha ignored in the colour)
inline bool holdsOpaque(const QImage& image, QRgb colour)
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

inline std::vector<GlyphCase> glyphCases()
{
    using namespace glyph_colours;
    return {{"ClosestPair", Glyph::ClosestPair, {red, yellow}},
            {"Threads", Glyph::Threads, {green}},
            {"About", Glyph::About, {olive}},
            {"Exit", Glyph::Exit, {brown, cyan, navy, gray}},
            {"Clear", Glyph::Clear, {white, lightBlue, yellow}},
            {"Motion", Glyph::Motion, {blue, white}},
            {"Stop", Glyph::Stop, {red, white}},
            {"Random", Glyph::Random, {white}}};
}

inline std::string glyphCaseName(const testing::TestParamInfo<GlyphCase>& glyphCase)
{
    return glyphCase.param.name;
}
