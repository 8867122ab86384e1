// SPDX-License-Identifier: MIT
#pragma once

// On Windows: input messages made up to a close's end, by their own time, are dropped.
void windowsInstallInputBarrier();
void windowsDropInputMadeUntilNow();
