// The field input's services that the field start calls: the step lamps, the auto-hunt switch, the
// cooldown refine level. Also the kept "tab" command's owner and text.
#include <cstring>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/field_start.h"
#include "rules/item_slot.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"

char g_szTabOwnerName[kTabOwnerNameBytes] = {};
char g_szTabText[kTabTextBytes] = {};

namespace {

constexpr int32_t kAutoHuntButtonId = 312;
constexpr int kCooldownRefineSlot = 4;

} // namespace

void KXFieldScene::SetStepLights(int32_t nCount) {
    m_nStepLampCount = nCount;
    if (m_pStepLampPanel == nullptr) {
        return;
    }
    for (int32_t i = 0; i < 10; ++i) {
        if (m_apStepLamps[i] != nullptr) {
            m_apStepLamps[i]->SetVisible(nCount >= i + 1 ? 1 : 0);
        }
    }
}

void KXFieldScene::ToggleAutoHunt() {
    m_bAutoHunt = m_bAutoHunt != 0 ? 0 : 1;
    SControl* pControl = m_pControlContainer != nullptr ? m_pControlContainer->FindControl(kAutoHuntButtonId) : nullptr;
    if (auto* pButton = dynamic_cast<SButton*>(pControl)) {
        pButton->SetSelected(m_bAutoHunt);
    }
    if (m_bAutoHunt == 0) {
        m_pHuntTarget.Reset();
    }
    if (m_pStepLampPanel != nullptr) {
        m_pStepLampPanel->SetVisible(m_bAutoHunt);
    }
}

void KXFieldScene::UpdateCooldownRefineLevel() {
    if (g_pObjectManager != nullptr) {
        m_nCooldownLevel = GetItemRefineLevel(g_pObjectManager->m_OwnCharacter.m_aEquipment[kCooldownRefineSlot]);
    }
}
