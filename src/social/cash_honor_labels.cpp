// The HUD lock takes nothing yet: every event and message goes on to the field scene's panels.
#include "social/cash_honor_labels.h"

#include "core/msg_header.h"
#include "field/field_code_panel.h"
#include "field/field_scene.h"

namespace {

constexpr int32_t kHudLockFieldPageCode = 30000;
constexpr uint16_t kDropListHookType = 3253;
constexpr uint16_t kHudLockStatusType = 3888;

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

int32_t OnReceiveHudLockStatus(int32_t nPageCode, const uint8_t* pMessage) {
    KXFieldScene* pScene = CurrentFieldScene();
    if (pScene == nullptr || pMessage == nullptr || nPageCode != kHudLockFieldPageCode) {
        return 0;
    }
    if (pScene->OnReceivePointShopListMessage(pMessage) == 1) {
        return 1;
    }
    // The drop list's hook and the HUD lock's flags: their windows are not built, so the message is only
    // taken.
    const uint16_t wType = GetMsgType(pMessage);
    return wType == kDropListHookType || wType == kHudLockStatusType ? 1 : 0;
}

// The HUD's cash labels are built with the HUD windows; until then there is nothing to refresh.
void RefreshCashHonorLabels() {}
