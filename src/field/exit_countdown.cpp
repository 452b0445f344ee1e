// ToggleExitCountdown and its flags.
#include "field/exit_countdown.h"

int32_t g_nExitConfirmed = 0;
int32_t g_bExitCountdownEnabled = 0;
int32_t g_bExitCountdownRunning = 0;

int ToggleExitCountdown() {
    if (g_bExitCountdownEnabled == 0 || g_nExitConfirmed != 0) {
        return 0;
    }
    g_bExitCountdownRunning = g_bExitCountdownRunning != 0 ? 0 : 1;
    return 1;
}

void ResetExitCountdownState() {
    g_bExitCountdownRunning = 0;
    g_nExitConfirmed = 0;
}
