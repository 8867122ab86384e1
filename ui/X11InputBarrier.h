// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The X11 side of InputBarrier.h.
void x11InstallInputBarrier();
void x11DropInputMadeUntilNow(QWidget& window);
