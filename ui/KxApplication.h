// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QFont>

#include <exception>
#include <utility>

// The program's title: the taskbar's name for it and the caption of the exception display.
inline constexpr char applicationTitle[] = "Kalvex 2.0";

// The application object: title, program icon, the font substitutes the windows' fonts need,
// what the target sets up for the program (platform::install), and a last-resort display for
// exceptions that escape an event handler.
class KxApplication : public QApplication {
    Q_OBJECT

public:
    KxApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Ends the program, as Sair and the menu's close box do: on the desktop the event loop returns
    // to main; in a browser the page's runtime ends (platform::endProgram).
    void endProgram();
};

// posts the end of the program (KxApplication::endProgram), so that the messages already waiting
// are handled first
void postEndProgram();

// shows the message in a box captioned with the program's title, with an error icon, modal to the
// whole program until OK; returns while the box is still open
void showException(const std::exception& exception);

// shows an exception whose type says nothing, for a catch (...)
void showUnknownException();

// the windows' font: "MS Sans Serif", 8 point (character height 11 pixels)
QFont windowFont();

// runs body; an exception it throws is shown in the standard display and the program goes on;
// false when body threw
template <class Body>
bool guarded(Body&& body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception& exception) {
        showException(exception);
    } catch (...) {
        showUnknownException();
    }
    return false;
}
