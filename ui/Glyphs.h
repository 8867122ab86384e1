#pragma once

#include <QIcon>
#include <QPixmap>

// The 26 x 26 pictures of the command buttons.
enum class Glyph { ClosestPair, Threads, About, Exit, Clear, Motion, Stop, Random };

// the glyph with the colour of its bottom-left pixel made transparent
QPixmap glyphPixmap(Glyph glyph);

// the program's icon, also the icon of the demonstration windows
QIcon programIcon();
// the About window's icon
QIcon aboutIcon();
