// SPDX-License-Identifier: MIT
#include "app/Layout.h"
#include "app/kxMenuPrinc.h"
#include "app/kxSobre.h"
#include "support/UiTestSupport.h"
#include "ui/Glyphs.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

namespace {

// gtest builds a new fixture for each test, so each one gets its own about window, made without a
// parent and not shown: size, palette and fonts are read straight from the constructed widgets.
class AboutTest : public testing::Test {
protected:
    std::unique_ptr<TkxSobreF> about = std::make_unique<TkxSobreF>(nullptr);
};

TEST_F(AboutTest, IsAFixedWindowOf444By225WithItsCaptionAndIcon)
{
    // The global is expected to point at the living window; the opening test at the end expects it
    // null again after the close.
    EXPECT_EQ(kxSobreF, about.get());
    EXPECT_EQ(about->windowTitle(), QStringLiteral(".. Sobre o Kalvex"));
    EXPECT_EQ(about->size(), QSize(aboutClientWidth, aboutClientHeight));
    EXPECT_EQ(about->minimumSize(), about->maximumSize());
    EXPECT_FALSE(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(about->windowIcon().pixmap(32, 32).toImage(), aboutIcon().pixmap(32, 32).toImage());
}

// One row of the table below. The pointer to member names a label without needing a window, so the
// same row can be applied to whichever window the fixture holds.
struct TextCase {
    QLabel* TkxSobreF::*text;
    int top;
    int height;
    const char* content; // empty: the text is ours to write
    const char* family;
    int pixelHeight;
    bool bold;
};

TEST_F(AboutTest, StacksSevenCentredTextsAcrossTheWholeWidth)
{
    // Tops and heights are in pixels. The last row starts at 208 and is 17 high, so it ends at
    // 225, the foot of the window.
    const TextCase texts[] = {
        {&TkxSobreF::StaticText1, 0, 98, "Kalvex 2.0", "Comic Sans MS", 67, true},
        {&TkxSobreF::StaticText2, 120, 20, "", "Arial", 13, false},
        {&TkxSobreF::StaticText3, 144, 17, "Este software demonstra teorias de Computaçõa Gráfica: ", "MS Sans Serif", 11,
         false},
        {&TkxSobreF::StaticText4, 160, 17, "Closest Pair Problem", "MS Sans Serif", 11, false},
        {&TkxSobreF::StaticText5, 176, 17, "", "MS Sans Serif", 11, false},
        {&TkxSobreF::StaticText6, 192, 17, "", "MS Sans Serif", 11, false},
        {&TkxSobreF::StaticText7, 208, 17, "", "MS Sans Serif", 11, false},
    };
    for (const TextCase& expected : texts) {
        // unique_ptr has no ->* operator, so the raw pointer is taken to follow the pointer to
        // member.
        const QLabel* label = about.get()->*expected.text;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(label->geometry(), QRect(0, expected.top, aboutClientWidth, expected.height));
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
        if (*expected.content != '\0')
            EXPECT_EQ(label->text(), QString::fromUtf8(expected.content));
        else
            EXPECT_FALSE(label->text().trimmed().isEmpty());
        // family() gives back the name that was asked for, even on a system without that font; the
        // face it resolves to is checked in a later test.
        EXPECT_EQ(label->font().family(), QString::fromUtf8(expected.family));
        EXPECT_EQ(label->font().pixelSize(), expected.pixelHeight);
        EXPECT_EQ(label->font().bold(), expected.bold);
    }
    // QRect::bottom() is the last row inside, 208 + 17 - 1 = 224, so one is added to reach the
    // edge at 225.
    EXPECT_EQ(about->StaticText7->geometry().bottom() + 1, about->height());
}

TEST_F(AboutTest, TheTitleIsNavyInASunkenFrame)
{
    EXPECT_EQ(about->StaticText1->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(about->StaticText1->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(about->StaticText1->lineWidth(), 1);
    // Comparing the second text with the window's own colour shows that the navy is set on the
    // title and not on the whole window.
    EXPECT_EQ(about->StaticText2->palette().color(QPalette::WindowText),
              about->palette().color(QPalette::WindowText));
}

// the face asked for by name when the system has it (Windows has both), else its free substitute
QString expectedFace(const QString& asked, const QString& substitute)
{
    return QFontDatabase::hasFamily(asked) ? asked : substitute;
}

// the fonts asked for by name are drawn with those faces, or with the free fonts installed in their place
TEST_F(AboutTest, TheFontsAskedForResolveToThemOrToInstalledSubstitutes)
{
    const QString title = expectedFace(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    const QString institution = expectedFace(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    const QString window = expectedFace(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(about->StaticText1->font()).family(), title);
    EXPECT_EQ(QFontInfo(about->StaticText2->font()).family(), institution);
    EXPECT_EQ(QFontInfo(about->StaticText3->font()).family(), window);
}

TEST(AboutOpeningTest, OpensCentredFromTheMenuAndIsGoneAfterItsCloseBox)
{
    const auto menu = std::make_unique<TkxMenuPrincF>(nullptr);
    menu->show();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (int opening = 0; opening < 2; ++opening) {
        QPoint aboutCentre;
        // Set up before the click, since the centre can be read only while the window is open.
        uitest::onNextModal([&aboutCentre](QWidget* modal) {
            aboutCentre = modal->frameGeometry().center();
            modal->close();
        });
        uitest::untilOpenedModalEnds([&menu] { menu->SpeedButtonAboutClick(); });
        // manhattanLength() is |dx| + |dy|, so one pixel off in both directions still passes,
        // which leaves room for the rounding of centres.
        EXPECT_LE((aboutCentre - screenCentre).manhattanLength(), 2);
        EXPECT_EQ(kxSobreF, nullptr);
    }
}

} // namespace
