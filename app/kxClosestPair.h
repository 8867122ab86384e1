// SPDX-License-Identifier: MIT
// Names: T...F form class; kx program prefix; Princ/Sobre/Sair/Limpa (Portuguese) main/about/quit/clear; cp the
// divide-and-conquer side, bf the exhaustive (brute-force) side; 1/2 left/right; <Component><Event> event handler.
#pragma once

#include "ui/FormVariable.h"
#include "ui/KxForm.h"

class MovingPointField;
class PaintBox;
class QFrame;
class Shape;
class SpeedButton;
class Timer;
class TrackBar;

// The moving points window: a black area on the right where a click places a point, and a
// column of six buttons over a tick slider on the left. Each event becomes one operation of the
// moving point field, which does all the drawing.
class TkxClosestPairF : public KxForm {
    Q_OBJECT

    // set before the parts below are made, cleared as the window goes
    FormVariable<TkxClosestPairF> variable;

public:
    explicit TkxClosestPairF(QWidget* owner);
    ~TkxClosestPairF() override;

    PaintBox* PaintBox1;
    QFrame* Panel1;
    SpeedButton* SpeedButtonExit;
    SpeedButton* SpeedButtonClear;
    SpeedButton* SpeedButtonMotion;
    SpeedButton* SpeedButtonStop;
    Timer* Timer1;
    Shape* Shape1;
    SpeedButton* SpeedButtonRandom;
    SpeedButton* SpeedButtonAbout;
    TrackBar* TrackBar1;

    void FormCreate();
    void SpeedButtonExitClick();
    void PaintBox1MouseDown(int x, int y);
    void SpeedButtonClearClick();
    void SpeedButtonStopClick();
    void SpeedButtonMotionClick();
    void Timer1Timer();
    void SpeedButtonAboutClick();
    void SpeedButtonRandomClick();
    void TrackBar1Change();

protected:
    void FormClose() override;
};

extern TkxClosestPairF* kxClosestPairF;

// the moving points and their search state: one for the whole run of the program, opened by
// each Closest Pair window while it is open
MovingPointField& movingPointField();
