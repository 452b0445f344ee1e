// The worn wing's readiness and stat bonus. Until the wing workshop keeps a received wing state nothing
// is known about the wing: not ready, no bonus.
#include "progression/wing_stat_bonus.h"

bool IsWingInfoReady() {
    return false;
}

int GetWingStatBonus(int nEffectCode) {
    (void)nEffectCode;
    return 0;
}
