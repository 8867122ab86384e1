// SPDX-License-Identifier: MIT
#pragma once

class QWindow;

// In the browser Qt's window frame gives the keyboard to whatever window a press lands on, a
// blocked one too; from this call on, as a desktop window manager does, the modal window takes it
// back. Call once the application object exists.
void keepKeyboardWithModalWindow();

// Whether modal blocks window's input: it blocks every window but itself and those it owns.
bool webWindowBlocked(const QWindow& window, const QWindow& modal);
