// OnHudLockGridClick: the lock takes no press; the field scene's grid-kind-32 handler sees it first.
// OnHudLockKey: the pages the lock holds take every key.
#include "social/hud_lock.h"

#include "field/field_scene.h"

int32_t OnHudLockGridClick(int32_t, int32_t, int32_t, int32_t, int32_t nGridKind, int32_t nGridId) {
    if (auto* pField = dynamic_cast<KXFieldScene*>(g_pCurrentScene)) {
        pField->OnPointShopListCellClick(nGridKind, nGridId);
    }
    return 0;
}

bool OnHudLockKey(int32_t nPage, int32_t, int32_t) {
    return nPage == 30000 || nPage == 30001 || nPage == 30004;
}
