// The least of the field scene's main-window operations: each shows, hides or flips its window by control id.
// The windows' own rules (shared places, grid kinds, what a closing window gives back) come with their issue.
#include "field/field_scene.h"
#include "ui/s_control_container.h"

namespace {

constexpr int32_t kSkillWindowId = 65567;
constexpr int32_t kCharacterWindowId = 65696;
constexpr int32_t kCargoWindowId = 65686;
constexpr int32_t kInventoryWindowId = 589832;
constexpr int32_t kNpcShopWindowId = 65692;
constexpr int32_t kTradeWindowId = 576;
constexpr int32_t kPartyWindowId = 475136;
constexpr int32_t kFieldObjectPanelId = 6400;

void SetShown(SControlContainer* pContainer, int32_t nId, int32_t nShow) {
    if (SControl* p = pContainer != nullptr ? pContainer->FindControl(nId) : nullptr) {
        p->SetVisible(nShow != 0 ? 1 : 0);
    }
}

void Flip(SControlContainer* pContainer, int32_t nId) {
    if (SControl* p = pContainer != nullptr ? pContainer->FindControl(nId) : nullptr) {
        p->SetVisible(p->IsVisible() != 0 ? 0 : 1);
    }
}

} // namespace

void KXFieldScene::ShowSkillWindow(int32_t nShow) {
    SetShown(m_pControlContainer.get(), kSkillWindowId, nShow);
}
void KXFieldScene::ToggleCharacterWindow() {
    Flip(m_pControlContainer.get(), kCharacterWindowId);
}
void KXFieldScene::ShowCargoWindow(int32_t nShow) {
    SetShown(m_pControlContainer.get(), kCargoWindowId, nShow);
}
void KXFieldScene::ToggleInventory() {
    Flip(m_pControlContainer.get(), kInventoryWindowId);
}
void KXFieldScene::ShowNpcShopWindow(int32_t nShow) {
    SetShown(m_pControlContainer.get(), kNpcShopWindowId, nShow);
}
void KXFieldScene::ShowTradeWindow(int32_t nShow) {
    SetShown(m_pControlContainer.get(), kTradeWindowId, nShow);
}
void KXFieldScene::TogglePartyWindow() {
    Flip(m_pControlContainer.get(), kPartyWindowId);
}
void KXFieldScene::ShowFieldObjectPanel(int32_t nShow, int32_t) {
    SetShown(m_pControlContainer.get(), kFieldObjectPanelId, nShow);
}
