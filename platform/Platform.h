// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QAbstractNativeEventFilter;
class QGuiApplication;
class QWidget;

// What differs by target, behind one small interface. Each target implements it in a folder of its
// own, chosen by the build (platform/CMakeLists.txt): x11/ on Linux (X11, and Wayland or offscreen
// through the generic Qt pieces), windows/, and web/ for the browser; qt/ holds the generic Qt
// pieces they share. Code outside this folder never asks which system it runs on.
//
// Threading contract: the user interface thread only; displayAvailable runs before the
// application object exists.
namespace platform {

// whether a window system can be reached, or a platform plugin was chosen explicitly
bool displayAvailable();

// Once the application object exists, before the first window: the watches on the window
// system's input that dropInputMadeUntilNow needs, and how the program ends when its last window
// closes. A target's accessibility bridge, where Qt has none, starts here too.
void install(QGuiApplication& application);

// Centres window's whole frame on its screen; window is about to be mapped for an opening. A
// target that must watch the window until it is on the screen to correct the place once hands
// the watch to settling, which owns it from then on.
void placeOnOpening(QWidget& window, std::unique_ptr<QAbstractNativeEventFilter>& settling);

// Drops the window system's input that was made until now and not yet handled (InputBarrier.h
// says what and why); window is one of the program's windows that still exists.
void dropInputMadeUntilNow(QWidget& window);

// Ends the program, as Sair and the menu's close box do.
void endProgram();

} // namespace platform
