// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The window system's side of InputBarrier.h, one implementation per target chosen by the build.
void platformInstallInputBarrier();
void platformDropInputMadeUntilNow(QWidget& window);
