// SPDX-License-Identifier: MIT
#include "kxMenuPrinc.h"

#include "kxCPThreads.h"
#include "kxClosestPair.h"
#include "kxSobre.h"

#include "app/Layout.h"
#include "ui/Glyphs.h"
#include "ui/KxApplication.h"
#include "ui/SpeedButton.h"

#include <string_view>

TkxMenuPrincF* kxMenuPrincF = nullptr;

// the menu is titled with the program's name, which the message boxes carry too
static_assert(std::string_view(menuTitle) == std::string_view(applicationTitle));

namespace {

// the index'th button (from 0) of the menu's row, with its hint and no caption
SpeedButton* menuButton(QWidget* menu, int index, Glyph glyph, const QString& hint)
{
    return new SpeedButton(menu, index * menuButtonPitch, 0, glyphPixmap(glyph), {}, hint);
}

} // namespace

TkxMenuPrincF::TkxMenuPrincF(QWidget* owner)
    : KxForm(owner, QString::fromUtf8(menuTitle), menuClientWidth, menuClientHeight, programIcon(), Kind::mainWindow),
      variable(kxMenuPrincF, this),
      SpeedButtonClosestPair(menuButton(this, 0, Glyph::ClosestPair, QStringLiteral("Closest Pair"))),
      SpeedButtonThreads(menuButton(this, 1, Glyph::Threads, QStringLiteral("Threads"))),
      SpeedButtonAbout(menuButton(this, 2, Glyph::About, QStringLiteral("Sobre o Kalvex 2.0"))),
      SpeedButton1(menuButton(this, 3, Glyph::Exit, QStringLiteral("Sair")))
{
    connect(SpeedButtonClosestPair, &SpeedButton::clicked, this, [this] { SpeedButtonClosestPairClick(); });
    connect(SpeedButtonThreads, &SpeedButton::clicked, this, [this] { SpeedButtonThreadsClick(); });
    connect(SpeedButtonAbout, &SpeedButton::clicked, this, [this] { SpeedButtonAboutClick(); });
    connect(SpeedButton1, &SpeedButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TkxMenuPrincF::SpeedButtonClosestPairClick()
{
    whileOpen([this] { openModal<TkxClosestPairF>(this); });
}

void TkxMenuPrincF::SpeedButtonThreadsClick()
{
    whileOpen([this] { openModal<TkxCPThreadsF>(this); });
}

void TkxMenuPrincF::SpeedButtonAboutClick()
{
    whileOpen([this] { openModal<TkxSobreF>(this); });
}

// ends the program once the messages already waiting are handled
void TkxMenuPrincF::SpeedButton1Click()
{
    whileOpen([] { postEndProgram(); });
}
