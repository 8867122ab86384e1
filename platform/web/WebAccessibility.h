// SPDX-License-Identifier: MIT
#pragma once

// In the browser, where Qt 6.4 has no accessibility bridge: turns Qt's accessibility on and keeps
// the page's twin of the program's windows (web/accessibility-twin.js) current from its events,
// unless the page was opened without it. Call once the application object exists.
void startAccessibilityTwin();
