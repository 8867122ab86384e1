// SPDX-License-Identifier: MIT
#include "kxSobre.h"

#include "app/Layout.h"
#include "ui/Glyphs.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>

// Lays out the About window entirely in its constructor, as centred texts across the client width
// at fixed heights. One helper gives the labels their common settings, and the constructor then
// restyles the title and the line below it. No signal is connected, so nothing here changes the
// texts afterwards.
TkxSobreF* kxSobreF = nullptr;

namespace {

// The small lines start 16 pixels apart, at 144, 160, 176, 192 and 208, so each box overlaps the
// next by one pixel.
constexpr int textLineHeight = 17;
constexpr int titlePixelHeight = 67;
constexpr int institutionPixelHeight = 13;
const QColor navy(0x00, 0x00, 0x80);

// a static text across the whole client width, its text centred, in the window's font
QLabel* staticText(QWidget* parent, int top, int height, const QString& text)
{
    // The parent owns the label and deletes it with the window.
    auto* label = new QLabel(text, parent);
    label->setGeometry(0, top, aboutClientWidth, height);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Keeps QLabel from guessing the format and reading a text as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFont fontOf(const QString& family, int pixelHeight, bool bold)
{
    QFont font(family);
    // A size in pixels, not points, does not grow with the screen's resolution setting, so the 67
    // pixel title keeps fitting its 98 pixel box.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace

TkxSobreF::TkxSobreF(QWidget* owner)
    : KxForm(owner, QString::fromUtf8(aboutTitle), aboutClientWidth, aboutClientHeight, aboutIcon()),
      variable(kxSobreF, this),
      StaticText1(staticText(this, 0, 98, QStringLiteral("Kalvex 2.0"))),
      StaticText2(staticText(this, 120, 20, QStringLiteral("Instituto de Computação — Curso de Computação Gráfica"))),
      StaticText3(staticText(this, 144, textLineHeight,
                             QStringLiteral("Este software demonstra teorias de Computaçõa Gráfica: "))),
      StaticText4(staticText(this, 160, textLineHeight, QStringLiteral("Closest Pair Problem"))),
      StaticText5(staticText(this, 176, textLineHeight, QStringLiteral("Desenvolvido por:"))),
      StaticText6(staticText(this, 192, textLineHeight,
                             QStringLiteral("Equipe de Algoritmos Kalvex, 2026 — Computação Gráfica"))),
      StaticText7(staticText(this, 208, textLineHeight,
                             QStringLiteral("Equipe de Interface Kalvex, 2026 — Computação Gráfica")))
{
    // it holds nothing, so Escape may close it like the close box
    setClosesOnEscape(true);
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StaticText1->setLineWidth(1);
    StaticText1->setFont(fontOf(QStringLiteral("Comic Sans MS"), titlePixelHeight, true));
    // Changes a copy of the label's palette, so the colours of the other roles stay as they were.
    QPalette titlePalette = StaticText1->palette();
    titlePalette.setColor(QPalette::WindowText, navy);
    StaticText1->setPalette(titlePalette);

    StaticText2->setFont(fontOf(QStringLiteral("Arial"), institutionPixelHeight, false));
}
