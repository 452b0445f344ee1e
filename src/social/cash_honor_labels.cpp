// The HUD lock takes nothing yet: every event and message goes on to the field scene's panels.
#include "social/cash_honor_labels.h"

#include "field/field_code_panel.h"
#include "field/field_scene.h"

namespace {

KXFieldScene* CurrentFieldScene() {
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

} // namespace

int32_t OnHudLockControl(int32_t nControlId) {
    KXFieldScene* pScene = CurrentFieldScene();
    if (pScene == nullptr) {
        return 0;
    }
    if (pScene->OnPointShopListControl(nControlId) == 1) {
        return 1;
    }
    if (nControlId == kCodePanelConfirmId) {
        pScene->OnCodePanelControl(nControlId);
        return 1;
    }
    return 0;
}

int32_t OnReceiveHudLockStatus(const uint8_t* pMessage) {
    KXFieldScene* pScene = CurrentFieldScene();
    return pScene != nullptr ? pScene->OnReceivePointShopListMessage(pMessage) : 0;
}

// The HUD's cash labels are built with the HUD windows; until then there is nothing to refresh.
void RefreshCashHonorLabels() {}
