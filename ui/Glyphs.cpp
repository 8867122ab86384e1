// SPDX-License-Identifier: MIT
#include "Glyphs.h"

#include "ui/IconSizes.h"

#include "resources/about.xpm"
#include "resources/clear.xpm"
#include "resources/closest_pair.xpm"
#include "resources/exit.xpm"
#include "resources/motion.xpm"
#include "resources/random.xpm"
#include "resources/stop.xpm"
#include "resources/threads.xpm"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QString>

#include <span>

namespace {

constexpr int glyphSide = 26;
constexpr int doubleGlyphSide = 52;

struct GlyphPictures {
    const char* const* picture;
    const char* name;
};

GlyphPictures glyphPictures(Glyph glyph)
{
    // clang-format off
    switch (glyph) {
    case Glyph::ClosestPair: return {closest_pair_xpm, "closest_pair"};
    case Glyph::Threads: return {threads_xpm, "threads"};
    case Glyph::About: return {about_xpm, "about"};
    case Glyph::Exit: return {exit_xpm, "exit"};
    case Glyph::Clear: return {clear_xpm, "clear"};
    case Glyph::Motion: return {motion_xpm, "motion"};
    case Glyph::Stop: return {stop_xpm, "stop"};
    case Glyph::Random: return {random_xpm, "random"};
    }
    // clang-format on
    return {random_xpm, "random"};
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

// the double-resolution picture (drawn on a transparent background) sized for the ratio
QPixmap highDensityGlyph(const char* name, qreal devicePixelRatio)
{
    QImage image(QStringLiteral(":/pictures/glyphs/%1-%2.png").arg(QLatin1String(name)).arg(doubleGlyphSide));
    const int side = qRound(glyphSide * devicePixelRatio);
    if (image.width() != side)
        image = image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

// an icon holding the rendered picture at each of the given sizes
QIcon iconOfSizes(const QString& name, std::span<const int> sizes)
{
    QIcon icon;
    for (const int size : sizes)
        icon.addFile(QStringLiteral(":/pictures/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    return icon;
}

// The icon of the given name, made once for the run. Each QIcon keeps its own scaled copies in the
// pixmap cache (on Windows every window asks for its 16- and 32-pixel icons), so an icon made
// afresh for each window would add copies until the cache is full. User interface thread only;
// emptied when the application goes, while pixmaps may still be freed.
QIcon sharedIcon(const QString& name, std::span<const int> sizes)
{
    static QHash<QString, QIcon> made;
    auto found = made.constFind(name);
    if (found == made.constEnd()) {
        if (made.isEmpty())
            qAddPostRoutine([] { made.clear(); });
        found = made.insert(name, iconOfSizes(name, sizes));
    }
    return *found;
}

} // namespace

QPixmap glyphPixmap(Glyph glyph)
{
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    return glyphPixmap(glyph, ratio);
}

QPixmap glyphPixmap(Glyph glyph, qreal devicePixelRatio)
{
    const GlyphPictures pictures = glyphPictures(glyph);
    if (devicePixelRatio <= 1.0)
        return withCornerTransparent(QImage(pictures.picture));
    return highDensityGlyph(pictures.name, devicePixelRatio);
}

QIcon programIcon()
{
    return sharedIcon(QStringLiteral("kalvex"), programIconSizes);
}

QIcon aboutIcon()
{
    return sharedIcon(QStringLiteral("about"), aboutIconSizes);
}
