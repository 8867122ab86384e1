// SPDX-License-Identifier: MIT
#pragma once

// The page is the screen, and it changes size when the browser's window does or a phone is turned
// (the page then widens its viewport until the windows fit): from this call on, each open window
// is centred again on the screen's new size, where Qt would leave it at its old place, perhaps past
// the new edge. Call once the application object exists.
void recentreWindowsOnScreenChange();
