// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// On X11: input made before a close's end is cut off at a marker request that the X server orders
// with its events. Install does nothing where the program does not run on X11.
void x11InstallInputBarrier();
void x11DropInputMadeUntilNow(QWidget& window);
