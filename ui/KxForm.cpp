#include "KxForm.h"

#include "KxApplication.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QScreen>

KxForm::KxForm(QWidget* owner, const QString& caption, int clientWidth, int clientHeight, const QIcon& icon)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(caption);
    setWindowIcon(icon);
    setFixedSize(clientWidth, clientHeight);
    setSizeGripEnabled(false);
    setFont(windowFont());
    QPalette facePalette = palette();
    facePalette.setColor(QPalette::Window, facePalette.color(QPalette::Button));
    setPalette(facePalette);
    setAutoFillBackground(true);
}

void KxForm::done(int result)
{
    finishClosing(result);
}

void KxForm::closeEvent(QCloseEvent* event)
{
    if (!isVisible()) {
        event->accept();
        return;
    }
    if (finishClosing(Rejected))
        event->accept();
    else
        event->ignore();
}

bool KxForm::finishClosing(int result)
{
    if (closing)
        return false;
    closing = true;
    guarded([this] { FormClose(); });
    QDialog::done(result);
    closing = false;
    return true;
}

void KxForm::showEvent(QShowEvent* event)
{
    centreOnScreen();
    QDialog::showEvent(event);
}

void KxForm::centreOnScreen()
{
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    // before the first showing the frame is unknown and the client area is centred
    const QSize outer = frameGeometry().size();
    move(available.left() + (available.width() - outer.width()) / 2,
         available.top() + (available.height() - outer.height()) / 2);
}
