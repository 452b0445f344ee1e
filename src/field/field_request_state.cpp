/*
 * Defines the zero-initialised request state and reports whether the exit countdown is running.
 */
#include "field/field_request_state.h"

#include "field/exit_countdown.h"

uint32_t g_dwLeaveRequestTime = 0;
int32_t g_nLastMoveType = 0;
int32_t g_bFreeAttack = 0;
int32_t g_nAutoAttackMode = 0;

bool IsExitCountdownActive() {
    return g_bExitCountdownRunning != 0;
}
