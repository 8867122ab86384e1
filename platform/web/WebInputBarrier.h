// SPDX-License-Identifier: MIT
#pragma once

// In the browser: the page drops its events made up to a close's end (web/input-barrier.js).
void webDropInputMadeUntilNow();
