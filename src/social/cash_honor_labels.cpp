// The HUD lock takes nothing yet: every event and message goes on to the field scene's panels. The cash
// and honour labels' refresh.
#include "social/cash_honor_labels.h"

#include "core/msg_header.h"
#include <cstdio>

#include "field/field_code_panel.h"
#include "field/field_sort_buttons.h"
#include "field/field_scene.h"
#include "fieldtools/drop_list.h"
#include "fieldtools/item_roll_state.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"

namespace {

constexpr int32_t kHudLockFieldPageCode = 30000;
constexpr uint16_t kHudLockStatusType = 3888;

KXFieldScene* CurrentFieldScene() {
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

} // namespace

int32_t OnHudLockControl(int32_t nPageCode, int32_t nControlId, int32_t nValue) {
    KXFieldScene* pScene = CurrentFieldScene();
    if (pScene == nullptr || nPageCode != kHudLockFieldPageCode) {
        return 0;
    }
    if (pScene->OnPointShopListControl(nControlId) == 1) {
        return 1;
    }
    if (nControlId == kCodePanelConfirmId) {
        pScene->OnCodePanelControl(nControlId);
        return 1;
    }
    if (OnDropListControl(nControlId, nValue) == 1) {
        return 1;
    }
    // The premium box's roll and close buttons.
    if (OnItemRollControl(nControlId, nValue)) {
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
    if (OnReceiveIgnored3253(pMessage) == 1) {
        return 1;
    }
    // The HUD lock's flags: its window is not built, so the message is only taken.
    return GetMsgType(pMessage) == kHudLockStatusType ? 1 : 0;
}

namespace {

// The amount as "%d", its right edge at 71 - 2 design units whatever its width.
void PlaceCurrencyValueText(SText* pText, int32_t nValue) {
    if (pText == nullptr) {
        return;
    }
    char szValue[16] = {};
    std::snprintf(szValue, sizeof(szValue), "%d", nValue);
    pText->SetText(szValue, 0);
    const float rx = g_fDesignWidth > 0.0f ? GetRenderWidth() / g_fDesignWidth : 1.0f;
    pText->SetPosition(71.0f * rx - MeasureLabelText(szValue) - 2.0f * rx, pText->m_fY);
}

} // namespace

void RefreshCashHonorLabels() {
    KXFieldScene* pScene = CurrentFieldScene();
    if (pScene != nullptr && pScene->m_pControlContainer != nullptr) {
        if (auto* p = dynamic_cast<SText*>(pScene->m_pControlContainer->FindControl(kHonorLabelId))) {
            p->SetText(GetStringById(2219, "Honor"), 0);
        }
        if (auto* p = dynamic_cast<SText*>(pScene->m_pControlContainer->FindControl(kCashLabelId))) {
            p->SetText(GetStringById(2218, "Cash"), 0);
        }
    }
    PlaceCurrencyValueText(g_SortButtons.m_pHonorText.Get(), g_nHonorPoints);
    PlaceCurrencyValueText(g_SortButtons.m_pCashText.Get(), g_nCashPoints);
}
