// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class SpeedButton;

// A speed button as a screen reader sees it: a push button named by its hint with one action,
// "Press". The press acts only where a mouse click would (SpeedButton::pressLater), so a button
// of a window that a modal window blocks does nothing. AT-SPI's action and UI Automation's
// Invoke both come here.
QAccessibleInterface* accessibleButton(SpeedButton* button);
