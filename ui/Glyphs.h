// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>

// The 26 x 26 pictures of the command buttons.
enum class Glyph { ClosestPair, Threads, About, Exit, Clear, Motion, Stop, Random };

// the glyph with the colour of its bottom-left pixel made transparent, sharp at the screens'
// highest device pixel ratio
QPixmap glyphPixmap(Glyph glyph);

// the glyph for a device pixel ratio: the 26-pixel picture at 1, the double-resolution picture
// (scaled to 26 x ratio pixels) above 1; always 26 x 26 device-independent pixels
QPixmap glyphPixmap(Glyph glyph, qreal devicePixelRatio);

// the program's icon, also the icon of the demonstration windows, at every icon-theme size
QIcon programIcon();
// the About window's icon, at 32 and 64 pixels
QIcon aboutIcon();
