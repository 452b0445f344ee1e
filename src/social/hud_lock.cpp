// OnHudLockGridClick: the lock takes no press.
#include "social/hud_lock.h"

int32_t OnHudLockGridClick(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return 0;
}
