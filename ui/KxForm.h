// SPDX-License-Identifier: MIT
#pragma once

#include "KxApplication.h"
#include "WindowPlacement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <utility>

class QIcon;

// A fixed-size window of the program: single border with only the system menu and the close
// box, button-face background, the windows' font, its whole frame centred on the screen each
// time it opens (not when it comes back from minimised; WindowPlacement does the centring). The
// main window stands alone on the desktop; every other window is a dialog over the window that
// opened it. Every way out (close box, system menu, close(), done()) passes through FormClose
// exactly once; then the window hides. A close requested while FormClose runs, or while a modal
// window blocks this one, is ignored. Escape
// closes only a window that asks for it. A request to maximise the window or make it fill the
// screen leaves it as it was.
//
// From the moment FormClose starts until the window is shown again the window is closed: user
// input (mouse, keys, wheel, touch) to it and its children is dropped, including input that
// arrived in the same batch as the closing click or waited while FormClose ran, and the
// handlers run through whileOpen do nothing. As FormClose ends, input that the window system made
// before then and the program has not handled yet is dropped (see InputBarrier.h): it was made
// while this window blocked the others.
class KxForm : public QDialog {
    Q_OBJECT

public:
    enum class Kind { mainWindow, dialog };

    KxForm(QWidget* owner, const QString& caption, int clientWidth, int clientHeight, const QIcon& icon,
           Kind kind = Kind::dialog);
    ~KxForm() override;

    void done(int result) override;

    bool isClosed() const { return closed; }

protected:
    // the window's close handler; runs guarded, once per closing
    virtual void FormClose() {}

    // runs an event's action guarded, or not at all once the window is closed
    template <class Action>
    void whileOpen(Action&& action)
    {
        if (!closed)
            guarded(std::forward<Action>(action));
    }

    void setClosesOnEscape(bool closes) { closesOnEscape = closes; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // runs FormClose and hides; false when a closing is already under way
    bool finishClosing(int result);
    void markClosed();
    bool isInside(const QObject* object) const;

    bool closing = false;
    bool closed = false;
    bool closesOnEscape = false;
    WindowPlacement placement{*this};
};

// Whether a modal window other than widget's own window (or one that window owns) is open.
bool blockedByModalWindow(const QWidget& widget);

// Whether a click on widget would act now: the widget is enabled and shown, its window is open
// (not closing or closed), no modal window blocks it, and no close has just ended whose waiting
// requests are still being handled (InputBarrier.h). Input that does not come as a window system
// event (a screen reader's action) asks this when it is made and again when it acts.
bool takesInput(const QWidget& widget);

// Creates Form(owner) (which holds its global variable, see FormVariable) and shows it modal to
// the whole program, then returns at once: no event loop of its own runs, so a window opened from
// a modal window works where only one loop can wait (the browser). When the window has closed, it
// is destroyed (which clears its variable) and afterClose runs, as soon as the event loop is back;
// if owner goes first, the form goes with it and nothing runs.
template <class Form>
void openModal(QWidget* owner, std::function<void()> afterClose = {})
{
    auto* form = new Form(owner);
    form->setWindowModality(Qt::ApplicationModal);
    QObject* context = owner != nullptr ? static_cast<QObject*>(owner) : QCoreApplication::instance();
    QPointer<Form> watched(form);
    QObject::connect(
        form, &QDialog::finished, context,
        [watched, afterClose = std::move(afterClose)] {
            if (watched.isNull())
                return;
            delete watched.data();
            if (afterClose)
                afterClose();
        },
        Qt::QueuedConnection);
    form->show();
}
