// The field scene's exit countdown (the part the window procedure's close protocol calls) and the
// confirmed-exit flag the countdown sets before it closes the window.
#pragma once
#include <cstdint>

// 1 from the countdown's end until the field is entered again: the next close skips the leave message.
extern int32_t g_nExitConfirmed;
// Whether the countdown is switched on, and whether it runs (until the countdown window exists, these two
// flags are all there is of it).
extern int32_t g_bExitCountdownEnabled;
extern int32_t g_bExitCountdownRunning;

// 0 when the countdown is not enabled or an exit is already confirmed; otherwise cancels a running
// countdown or starts one, and 1.
int ToggleExitCountdown();

// Both words of the countdown state back to 0 (a new entry into the world).
void ResetExitCountdownState();
