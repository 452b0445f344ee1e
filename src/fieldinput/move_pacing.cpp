// GetMoveRepeatInterval and the move pacing value.
#include "fieldinput/move_pacing.h"

int32_t g_nMovePacingValue = 0;

uint32_t GetMoveRepeatInterval() {
    if (g_nMovePacingValue >= 1 && g_nMovePacingValue <= 979) {
        return static_cast<uint32_t>(g_nMovePacingValue) + 20;
    }
    return 1000;
}
