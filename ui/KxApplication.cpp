// SPDX-License-Identifier: MIT
#include "KxApplication.h"

#include "AccessibleArea.h"
#include "Glyphs.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFontDatabase>
#include <QMessageBox>
#include <QMetaObject>
#include <QStringList>

#include <cstdio>

namespace {

// Sets up the application object and gives escaping exceptions a way to the screen. The
// constructor readies fonts, icon, accessibility and the input barrier before a window can exist.
// From then on events pass through notify, which hands what a handler throws to showException or
// showUnknownException, and both end in showMessage. The program ends through endProgram, which
// postEndProgram queues behind the events already waiting.
constexpr int windowFontPixelHeight = 11;

// the fonts the program carries itself, where the system has none to offer (the browser)
void addCarriedFonts()
{
    const QDir folder(QStringLiteral(":/fonts"));
    // A build without this resource folder gives an empty list, so nothing is added.
    for (const QString& name : folder.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(name));
}

// the fonts the windows ask for by name, mapped to free fonts of similar shape and size
void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
}

// Opens the box and returns at once: it is modal to the whole program and goes when closed. No
// loop of its own waits for it, so it shows the same way where only the program's one event loop
// can run (the browser).
void showMessage(const QString& message)
{
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s: %s\n", applicationTitle, message.toLocal8Bit().constData());
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Critical, QString::fromUtf8(applicationTitle), message, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    // the browser stacks a window opened by a click beneath the window clicked until it is raised
    box->raise();
}

} // namespace

KxApplication::KxApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("kalvex"));
    setApplicationVersion(QStringLiteral("2.0"));
    addCarriedFonts();
    installFontSubstitutes();
    setWindowIcon(programIcon());
    installAccessibleInterfaces();
    platform::install(*this);
}

void KxApplication::endProgram()
{
    platform::endProgram();
}

bool KxApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void postEndProgram()
{
    // The cast is unchecked: the application object must exist and be a KxApplication.
    QMetaObject::invokeMethod(static_cast<KxApplication*>(QCoreApplication::instance()), &KxApplication::endProgram,
                              Qt::QueuedConnection);
}

void showException(const std::exception& exception)
{
    showMessage(QString::fromUtf8(exception.what()));
}

void showUnknownException()
{
    showMessage(QStringLiteral("Unknown exception"));
}

QFont windowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    // A size in pixels stays the same whatever the screen's dots per inch, unlike one in points.
    font.setPixelSize(windowFontPixelHeight);
    return font;
}
