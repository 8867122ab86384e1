#include "Glyphs.h"

#include "resources/about.xpm"
#include "resources/about_icon.xpm"
#include "resources/clear.xpm"
#include "resources/closest_pair.xpm"
#include "resources/exit.xpm"
#include "resources/motion.xpm"
#include "resources/program_icon.xpm"
#include "resources/random.xpm"
#include "resources/stop.xpm"
#include "resources/threads.xpm"

#include <QImage>

namespace {

const char* const* glyphPicture(Glyph glyph)
{
    switch (glyph) {
    case Glyph::ClosestPair: return closest_pair_xpm;
    case Glyph::Threads: return threads_xpm;
    case Glyph::About: return about_xpm;
    case Glyph::Exit: return exit_xpm;
    case Glyph::Clear: return clear_xpm;
    case Glyph::Motion: return motion_xpm;
    case Glyph::Stop: return stop_xpm;
    case Glyph::Random: return random_xpm;
    }
    return random_xpm;
}

// every pixel of the bottom-left pixel's colour becomes transparent
QPixmap withCornerTransparent(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparentColour = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == transparentColour)
                row[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap glyphPixmap(Glyph glyph)
{
    return withCornerTransparent(QImage(glyphPicture(glyph)));
}

QIcon programIcon()
{
    return QIcon(QPixmap(program_icon_xpm));
}

QIcon aboutIcon()
{
    return QIcon(QPixmap(about_icon_xpm));
}
