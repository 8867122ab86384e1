// SPDX-License-Identifier: MIT
// Names: T...F form class; kx program prefix; Princ/Sobre/Sair/Limpa (Portuguese) main/about/quit/clear; cp the
// divide-and-conquer side, bf the exhaustive (brute-force) side; 1/2 left/right; <Component><Event> event handler.
#pragma once

#include "ui/FormVariable.h"
#include "ui/KxForm.h"

class SpeedButton;

// The main menu: a strip of four picture buttons that open the two demonstrations and the
// About window, and end the program. It is the application's main window: a normal window of
// the desktop, not a dialog, which stays open on Escape.
class TkxMenuPrincF : public KxForm {
    Q_OBJECT

    // set before the parts below are made, cleared as the window goes
    FormVariable<TkxMenuPrincF> variable;

public:
    explicit TkxMenuPrincF(QWidget* owner);

    SpeedButton* SpeedButtonClosestPair;
    SpeedButton* SpeedButtonThreads;
    SpeedButton* SpeedButtonAbout;
    SpeedButton* SpeedButton1;

    void SpeedButtonClosestPairClick();
    void SpeedButtonThreadsClick();
    void SpeedButtonAboutClick();
    void SpeedButton1Click();
};

extern TkxMenuPrincF* kxMenuPrincF;
