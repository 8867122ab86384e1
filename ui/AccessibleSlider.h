// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class TrackBar;

// A track bar as a screen reader sees it: a slider with its value, range and step, as Qt gives
// every slider, whose value a screen reader may set, and whose focus it may ask for, only where a
// person's input would act (takesInput): not in a window that a modal window blocks or that is
// closing, nor with a request that waited while a close ran.
QAccessibleInterface* accessibleSlider(TrackBar* slider);
