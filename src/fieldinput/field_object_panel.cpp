// The field-object (reel) panel at the side of the view.
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"

namespace {

constexpr int32_t kFirstReelIndex = 0;
constexpr int32_t kSecondReelIndex = 1;

} // namespace

using namespace windowfamily;

// Opening first closes the windows that are shown, then picks the reel: kind 1 shows the first and
// hides the second, kind 2 the reverse, and other kinds leave both as they were.
void KXFieldScene::ShowFieldObjectPanel(int32_t nShow, int32_t nKind) {
    g_nTooltipItemCode = -1;
    // Until the scene's start binds the panel, it is found by its id.
    SControl* pPanel = m_pFieldObjectPanel != nullptr ? m_pFieldObjectPanel : Find(*this, kFieldObjectPanelId);
    if (pPanel == nullptr) {
        return;
    }
    if (nShow == 0) {
        // A running second reel keeps the panel open until it has stopped.
        const SReelPanel* pReel = m_apReelPanels[kSecondReelIndex];
        // The return comes before the panel and the margin are touched, so a caller asking to hide
        // may find it still open and has to ask again. The first reel's state does not hold it.
        if (pPanel->IsVisible() != 0 && pReel != nullptr && (pReel->m_nSpinState != 0 || pReel->m_byBusy == 1)) {
            return;
        }
        pPanel->SetVisible(0);
        // Hiding also resets the right margin; opening does not set it here.
        SetViewRightMargin(0);
        return;
    }
    if (IsShown(*this, kTextEntryPanelId)) {
        CancelPetRename();
    }
    if (IsShown(*this, kSkillWindowId)) {
        ShowSkillWindow(0);
    }
    // This call and the inventory's are toggles, so the shown test is essential: without it a
    // hidden window would be opened instead.
    if (IsShown(*this, kCharacterWindowId)) {
        ToggleCharacterWindow();
    }
    if (IsShown(*this, kCargoWindowId)) {
        ShowCargoWindow(0);
    }
    if (IsShown(*this, kNpcShopWindowId)) {
        ShowCargoWindow(0);
    }
    if (IsShown(*this, kInventoryWindowId)) {
        ToggleInventory();
    }
    if (IsShown(*this, kNpcShopWindowId)) {
        ShowNpcShopWindow(0);
    }
    if (nKind == 1 || nKind == 2) {
        if (m_apReelPanels[kFirstReelIndex] != nullptr) {
            m_apReelPanels[kFirstReelIndex]->SetVisible(nKind == 1 ? 1 : 0);
        }
        if (m_apReelPanels[kSecondReelIndex] != nullptr) {
            m_apReelPanels[kSecondReelIndex]->SetVisible(nKind == 2 ? 1 : 0);
        }
    }
    pPanel->SetVisible(1);
    if (auto* pGrid = dynamic_cast<SGridControl*>(Find(*this, kObjectPanelGridId))) {
        pGrid->m_nGridKind = kGridKindObjectPanel;
    }
    SetEquipmentGridKind(0);
}
