#pragma once

#include <QDialog>

#include <memory>

class QIcon;

// A fixed-size window of the program: single border with only the system menu and the close
// box, button-face background, the windows' font, centred on the screen each time it is shown.
// Every way out (close box, system menu, close(), Escape, done()) passes through FormClose
// exactly once; then the window hides and its modal loop ends. A close requested while
// FormClose runs is ignored.
class KxForm : public QDialog {
    Q_OBJECT

public:
    KxForm(QWidget* owner, const QString& caption, int clientWidth, int clientHeight, const QIcon& icon);

    void done(int result) override;

protected:
    // the window's close handler; runs guarded, once per closing
    virtual void FormClose() {}

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // runs FormClose and hides; false when a closing is already under way
    bool finishClosing(int result);
    void centreOnScreen();

    bool closing = false;
};

// Creates Form(owner) (whose constructor stores itself in its global variable), shows it
// modally, destroys it when the modal showing ends and clears the variable.
template <class Form>
void openModal(Form*& variable, QWidget* owner)
{
    struct ClearOnExit {
        Form*& variable;
        ~ClearOnExit() { variable = nullptr; }
    } clearOnExit{variable};
    const auto form = std::make_unique<Form>(owner);
    form->exec();
}
