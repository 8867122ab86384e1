// SPDX-License-Identifier: MIT
#include "WindowPlacement.h"

#include "platform/Platform.h"

#include <QAbstractNativeEventFilter>

// Leaves the centring to the platform layer and keeps its watch.
WindowPlacement::WindowPlacement(QWidget& placedWindow) : window(placedWindow)
{
}

// Defined here, where the filter's type is complete, as unique_ptr needs to delete it.
WindowPlacement::~WindowPlacement() = default;

void WindowPlacement::placeOnOpening()
{
    // Ends any watch left from the previous opening first.
    settling.reset();
    platform::placeOnOpening(window, settling);
}
