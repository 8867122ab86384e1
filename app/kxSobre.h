// SPDX-License-Identifier: MIT
// Names: T...F form class; kx program prefix; Princ/Sobre/Sair/Limpa (Portuguese) main/about/quit/clear; cp the
// divide-and-conquer side, bf the exhaustive (brute-force) side; 1/2 left/right; <Component><Event> event handler.
#pragma once

#include "ui/FormVariable.h"
#include "ui/KxForm.h"

class QLabel;

// The About window: the program's name in large letters, what it demonstrates, and where and
// by whom it was made. Static content only.
class TkxSobreF : public KxForm {
    Q_OBJECT

    // set before the parts below are made, cleared as the window goes
    FormVariable<TkxSobreF> variable;

public:
    explicit TkxSobreF(QWidget* owner);

    QLabel* StaticText1;
    QLabel* StaticText2;
    QLabel* StaticText3;
    QLabel* StaticText4;
    QLabel* StaticText5;
    QLabel* StaticText6;
    QLabel* StaticText7;
};

extern TkxSobreF* kxSobreF;
