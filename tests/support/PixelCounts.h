// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

// how many pixels of the area (clipped to the image) have the colour
inline int countOf(const QImage& image, QRgb colour, const QRect& area)
{
    int found = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            found += image.pixel(x, y) == colour ? 1 : 0;
    return found;
}

inline int countOf(const QImage& image, QRgb colour)
{
    return countOf(image, colour, image.rect());
}

inline bool hasColour(const QImage& image, QRgb colour)
{
    return countOf(image, colour) > 0;
}

inline bool everyPixelIs(const QImage& image, QRgb colour)
{
    return countOf(image, colour) == image.width() * image.height();
}

// every pixel of the picture in the given colour, row by row
inline std::vector<QPoint> pixelsOf(const QImage& image, QRgb colour)
{
    std::vector<QPoint> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                found.emplace_back(x, y);
    return found;
}

// the pixels of the mark of (x, y): the point sits in the lower-right of the two middle columns and rows
inline QRect markOf(int x, int y)
{
    return QRect(x - 3, y - 3, 6, 6);
}
