// The side windows beside the inventory (hell store, mission, the two combine windows, item mix) with their
// shared opening and closing rule, the option behind HUD button 307 and the party window.
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "ui/s_list_box.h"

using namespace windowfamily;

namespace {

// Opens and closes the windows beside the inventory by one shared rule, with the differences held
// as data in a SideWindow entry. Opening clears the left place, brings up the inventory, shows the
// window and then sets the grid kinds; closing hides both and runs the entry's reset method. Most
// Show methods go through ShowSideWindow, while the hell store calls the open and close steps
// itself because it also has text and page buttons to look after. The option and party toggles at
// the end stand apart from this.
struct SideWindow {
    int32_t nId;
    int32_t nGridKind;
    bool bMovesInventory; // the inventory goes to the place beside it
    bool bGivesBack;      // the cursor gives back a carried item when it opens
    // Runs on closing, after the window is hidden; null means there is nothing to run.
    void (KXFieldScene::*pfnReset)();
};

constexpr SideWindow kHellStore{kHellStoreWindowId, kGridKindShop, false, false, nullptr};
constexpr SideWindow kMission{kMissionWindowId, kGridKindCombine, true, true, &KXFieldScene::ResetMissionWindow};
constexpr SideWindow kEightSlot{kEightSlotCombineWindowId, kGridKindCombine, false, true,
                                &KXFieldScene::ResetEightSlotCombine};
constexpr SideWindow kThreeSlot{kThreeSlotCombineWindowId, kGridKindThreeSlot, false, true,
                                &KXFieldScene::ResetThreeSlotCombine};
constexpr SideWindow kItemMix{kItemMixWindowId, kGridKindItemMix, true, true, &KXFieldScene::ResetItemMixWindow};

// The windows at the left place give way; the cargo window stays beside the side window, the shop goes.
void ClearLeftPlace(KXFieldScene& rScene, int32_t nCargoShow) {
    if (IsShown(rScene, kTextEntryPanelId)) {
        rScene.CancelPetRename();
    }
    if (IsShown(rScene, kSkillWindowId)) {
        rScene.ShowSkillWindow(0);
    }
    // A toggle would open a hidden window, so it is called only for one that is shown.
    if (IsShown(rScene, kCharacterWindowId)) {
        rScene.ToggleCharacterWindow();
    }
    if (IsShown(rScene, kCargoWindowId)) {
        rScene.ShowCargoWindow(nCargoShow);
    }
    if (IsShown(rScene, kNpcShopWindowId)) {
        rScene.ShowCargoWindow(nCargoShow);
    }
}

void OpenSideWindow(KXFieldScene& rScene, const SideWindow& w) {
    ClearLeftPlace(rScene, 1);
    // Tested first for the same reason: an inventory that is already open must not be toggled
    // shut.
    if (!IsShown(rScene, kInventoryWindowId)) {
        rScene.ToggleInventory();
    }
    SetShown(rScene, w.nId, 1);
    if (w.bMovesInventory) {
        PlaceAtDesign(Find(rScene, kInventoryWindowId), kBesidePlaceX, kBesidePlaceY);
    }
    SetViewRightMargin(0);
    if (w.bGivesBack) {
        GiveBackCarried();
    }
    SetBagGridKinds(rScene, w.nGridKind);
    rScene.SetEquipmentGridKind(0);
}

void CloseSideWindow(KXFieldScene& rScene, const SideWindow& w) {
    if (IsShown(rScene, kInventoryWindowId)) {
        rScene.ToggleInventory();
    }
    SetViewRightMargin(0);
    SetShown(rScene, w.nId, 0);
    if (w.pfnReset != nullptr) {
        (rScene.*w.pfnReset)();
    }
}

void ShowSideWindow(KXFieldScene& rScene, const SideWindow& w, int32_t nShow) {
    // Reset even if the window does not exist and the call ends below.
    g_nTooltipItemCode = -1;
    if (Find(rScene, w.nId) == nullptr) {
        return;
    }
    if (nShow != 0) {
        OpenSideWindow(rScene, w);
    } else {
        CloseSideWindow(rScene, w);
    }
}

} // namespace

void KXFieldScene::ShowHellStoreWindow(int32_t nShow) {
    if (Find(*this, kHellStoreWindowId) == nullptr) {
        return;
    }
    if (nShow != 0) {
        OpenSideWindow(*this, kHellStore);
        FillTextPage(dynamic_cast<SListBox*>(Find(*this, kHellStoreListId)), "UI\\hellStoredesc.txt", 0, 20);
        return;
    }
    // The hell store entry has no reset method, so its two values, the grid kinds and the page
    // buttons are put back here.
    CloseSideWindow(*this, kHellStore);
    m_nHellStoreValueA = 0;
    m_nHellStoreValueB = 0;
    SetBagGridKinds(*this, kGridKindNormal);
    SetEquipmentGridKind(1);
    for (int32_t i = 0; i < 4; ++i) {
        SetButtonSelected(*this, kHellStoreButtonFirst + i, 0);
    }
}

void KXFieldScene::ShowMissionWindow(int32_t nShow) {
    ShowSideWindow(*this, kMission, nShow);
}

void KXFieldScene::ShowEightSlotCombineWindow(int32_t nShow) {
    ShowSideWindow(*this, kEightSlot, nShow);
}

void KXFieldScene::ShowThreeSlotCombineWindow(int32_t nShow) {
    ShowSideWindow(*this, kThreeSlot, nShow);
}

void KXFieldScene::ShowItemMixWindow(int32_t nShow) {
    ShowSideWindow(*this, kItemMix, nShow);
}

void KXFieldScene::ToggleOption307() {
    m_bOption307 = m_bOption307 != 0 ? 0 : 1;
    // The button shows the reverse of the option: switching it from 0 to 1 clears the selection,
    // switching it back sets it.
    SetButtonSelected(*this, kOption307ButtonId, m_bOption307 != 0 ? 0 : 1);
}

void KXFieldScene::TogglePartyWindow() {
    if (SControl* p = Find(*this, kPartyWindowId)) {
        p->SetVisible(p->IsVisible() != 0 ? 0 : 1);
    }
}
