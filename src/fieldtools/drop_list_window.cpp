// The drop list's spine: the build at the field start and the control events (opener, tabs, region and
// page buttons, filter edits) with their 300 ms guards.
#include <cstdio>

#include "core/game_clock.h"
#include "core/scene_interface.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "field/field_slot_move.h"
#include "fieldtools/drop_list.h"
#include "rules/string_table.h"
#include "trade/preview_camera.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_text.h"

namespace {

// Sets up the drop list window and turns its button events into mode changes, requests and
// redraws. OnDropListControl looks at the opener first, then the preview buttons, then the general
// guard, and after that the remaining controls; what comes last depends on g_nDropListMode. In
// mode 1 the region buttons request monsters, while in mode 2 the same buttons stand for filter
// slots. The tab functions set the mode before they reset the search, because that reset reads it.
constexpr uint32_t kGuardMs = 300;
constexpr int32_t kTitleAlignment = 3;
// Sent on opening without being stored in g_nDropListRegion, so the refresh button does not repeat
// it.
constexpr int32_t kOpeningRegion = 13;
// Region 16 is in neither region table, so it has no button or title of its own.
constexpr int32_t kFirstRefreshRegion = 16;

// Null if the control is missing or is of another type, so one test covers both.
template <typename T> T* Find(KXFieldScene& rScene, int32_t nId) {
    return dynamic_cast<T*>(FindDropListControl(rScene, nId));
}

void SetTextOf(KXFieldScene& rScene, int32_t nId, const char* szText) {
    if (auto* pText = Find<SText>(rScene, nId)) {
        pText->SetText(szText, 0);
    }
}

// Takes null, so a lookup can be passed in directly.
void Hide(SControl* pControl) {
    if (pControl != nullptr) {
        pControl->SetVisible(0);
    }
}

void ClearFocus(KXFieldScene& rScene) {
    if (SControlContainer* pContainer = DropListContainer(rScene)) {
        pContainer->SetFocus(nullptr);
    }
}

// Hides both windows but leaves the mode, region and lists as they are.
void HideWindow(KXFieldScene& rScene) {
    Hide(FindDropListControl(rScene, kDropListRootId));
    Hide(FindDropListControl(rScene, kDropFilterWindowId));
}

void ClearMobList(KXFieldScene& rScene) {
    if (auto* pList = Find<SListBox>(rScene, kDropListMobListId)) {
        pList->ClearItems();
        pList->m_bTakesMouse = 1;
    }
}

void ClearGridIfFilled(SGridControl* pGrid) {
    if (pGrid != nullptr && pGrid->m_nItemCount > 0) {
        pGrid->Clear();
    }
}

// The fixed region buttons' captions; the "Drop List" tab gives the eleventh its second name.
void CaptionFixedRegions(KXFieldScene& rScene, bool bSecondRuneTrail) {
    // Stored before the loop, so the flag is right even if some buttons are missing.
    g_bDropListSecondRuneTrail = bSecondRuneTrail;
    for (int32_t i = 0; i < kDropListFixedRegions; ++i) {
        const DropListRegion& r = g_aDropListFixedRegions[i];
        auto* pButton = Find<SButton>(rScene, r.nControlId);
        if (pButton == nullptr) {
            continue;
        }
        const bool bLast = i == kDropListFixedRegions - 1;
        // A caption is cut to 127 bytes.
        char szCaption[128];
        std::snprintf(szCaption, sizeof(szCaption), "%s",
                      bLast && bSecondRuneTrail ? GetStringById(1801, "RUNE_TRAIL_2")
                                                : GetStringById(r.nCaptionTextId, r.szCaption));
        pButton->SetText(szCaption);
    }
}

// Reuses the eleven fixed region buttons as filter slots: the first takes text 1805 or "Filtro 1",
// the eleventh text 1815 or "Filtro 11". CaptionFixedRegions puts the region names back.
void CaptionFilterSlots(KXFieldScene& rScene) {
    for (int32_t i = 0; i < kDropListFixedRegions; ++i) {
        auto* pButton = Find<SButton>(rScene, g_aDropListFixedRegions[i].nControlId);
        if (pButton == nullptr) {
            continue;
        }
        char szDefault[32];
        std::snprintf(szDefault, sizeof(szDefault), "Filtro %d", i + 1);
        char szCaption[128];
        std::snprintf(szCaption, sizeof(szCaption), "%s", GetStringById(1805 + i, szDefault));
        pButton->SetText(szCaption);
    }
}

// Fills and clears everything while the window may still be hidden, then shows it and asks for the
// opening region. The regions are first arranged with whatever search was left;
// ResetDropListSearch arranges them again if it had one to clear.
void Open(KXFieldScene& rScene, SGridControl* pGrid) {
    ClearMobList(rScene);
    g_nDropListMode = 1;
    RefreshDropListFilterGrid(rScene);
    CaptionFixedRegions(rScene, false);
    ArrangeDropListRegions(DropListContainer(rScene), 1);
    SetTextOf(rScene, kDropListDropHeaderId, GetStringById(1789, "Drops"));
    if (pGrid != nullptr) {
        pGrid->Clear();
    }
    ClearFocus(rScene);
    ResetDropListSearch(rScene);
    if (SControl* pRoot = FindDropListControl(rScene, kDropListRootId)) {
        pRoot->SetVisible(1);
    }
    SendDropListRequest(kOpeningRegion, kOpeningRegion);
}

// Sends no request itself: new monsters come when a region button or the action button is pressed.
void ShowDropTab(KXFieldScene& rScene, SGridControl* pGrid, SControl* pAction) {
    g_nDropListMode = 1;
    RefreshDropListFilterGrid(rScene);
    ClearGridIfFilled(pGrid);
    CaptionFixedRegions(rScene, true);
    ArrangeDropListRegions(DropListContainer(rScene), 1);
    if (pGrid != nullptr) {
        pGrid->m_nGridKind = kDropListGridKind;
    }
    ClearFocus(rScene);
    ResetDropListSearch(rScene);
    if (auto* pButton = dynamic_cast<SButton*>(pAction)) {
        pButton->SetText(GetStringById(1803, "Atualizar"));
    }
    SetTextOf(rScene, kDropListMobHeaderId, GetStringById(1804, "     Nomes"));
    SetTextOf(rScene, kDropListDropHeaderId, GetStringById(1789, "Drops"));
}

// Arranges the buttons for mode 2 by argument, but g_nDropListMode must also be 2 before the
// search is reset, or that reset could arrange them for mode 1 again.
void ShowFilterTab(KXFieldScene& rScene, SGridControl* pGrid, SControl* pAction) {
    ClearMobList(rScene);
    ClearGridIfFilled(pGrid);
    CaptionFilterSlots(rScene);
    ArrangeDropListRegions(DropListContainer(rScene), 2);
    if (pGrid != nullptr) {
        pGrid->m_nGridKind = kDropListGridKind;
    }
    g_nDropListMode = 2;
    RefreshDropListFilterGrid(rScene);
    ClearFocus(rScene);
    ResetDropListSearch(rScene);
    RefreshDropListFilterButton(pAction);
    SetTextOf(rScene, kDropListMobHeaderId, "");
    SetTextOf(rScene, kDropListDropHeaderId, "");
}

// Keeps the region so that the action button can ask for it again. The title changes at once,
// ahead of the answer with the monsters.
void ChooseRegion(KXFieldScene& rScene, int32_t nRegion) {
    if (auto* pText = Find<SText>(rScene, kDropListMobHeaderId)) {
        pText->m_nAlignment = kTitleAlignment;
        pText->SetText(GetDropListRegionTitle(nRegion), 0);
    }
    g_nDropListRegion = nRegion;
    RequestDropListMobs(nRegion, 0);
}

KXFieldScene* CurrentField() {
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

} // namespace

// Runs at the field start, before any control event. If the layout lacks the root control,
// m_pDropListWindow stays null and the filter receiver skips its refresh.
void KXFieldScene::BuildDropListWindow() {
    // Pointers kept from an earlier field scene must not be carried into this one.
    g_pDropListBackground = nullptr;
    g_pDropListCloseButton = nullptr;
    g_pDropFilterBackground = nullptr;
    SetTextOf(*this, kDropFilterHintId, GetStringById(1829, "Clique sobre o item para retira-lo do filtro"));
    m_pDropListWindow = FindDropListControl(*this, kDropListRootId);
    Hide(m_pDropListWindow);
    // Leaves the "not built" state before the grid refresh below, though the window is still
    // hidden.
    g_nDropListMode = 1;
    SetTextOf(*this, kDropListMobHeaderId, GetStringById(1804, "     Nomes"));
    SetTextOf(*this, kDropListDropHeaderId, GetStringById(1789, "Drops"));
    RefreshDropListFilterGrid(*this);
    g_pDropListGrid = Find<SGridControl>(*this, kDropListGridId);
    if (g_pDropListGrid != nullptr) {
        g_pDropListGrid->m_nGridKind = kDropListGridKind;
        g_pDropListGrid->SetVisible(0);
    }
    LayoutDropListWindow(*this);
}

// Returns 1 when the event was used and 0 when it was not, including outside the field scene. The
// grid and action button looked up here may be null, and the functions given them allow for that.
int32_t OnDropListControl(int32_t nControlId, int32_t nValue) {
    (void)nValue;
    KXFieldScene* pField = CurrentField();
    if (pField == nullptr) {
        return 0;
    }
    KXFieldScene& rScene = *pField;
    const uint32_t dwNow = GetGameTimeNow();
    auto* pGrid = Find<SGridControl>(rScene, kDropListGridId);
    SControl* pAction = FindDropListControl(rScene, kDropListActionButtonId);

    if (nControlId == kDropListOpenerId) {
        // After a press at 1000, one at 1200 is ignored and one at 1300 acts. The ignored press
        // does not move the time, so pressing on does not lengthen the wait.
        if (dwNow - g_dwDropListToggleTime < kGuardMs) {
            return 1;
        }
        g_dwDropListToggleTime = dwNow;
        SControl* pRoot = FindDropListControl(rScene, kDropListRootId);
        if (pRoot != nullptr && pRoot->IsVisible()) {
            HideWindow(rScene);
            ClearFocus(rScene);
            return 1;
        }
        // The opening always passes the general guard below.
        g_dwDropListControlTime = 0;
    }
    // These come before the general guard and do not start it, so quick repeated presses turn or
    // zoom the preview each time.
    switch (nControlId) {
    case kDropListRotateLeftId:
        RotateDropListPreview(-1);
        return 1;
    case kDropListRotateRightId:
        RotateDropListPreview(1);
        return 1;
    case kDropListZoomOutId:
        ZoomDropListPreview(-1);
        return 1;
    case kDropListZoomInId:
        ZoomDropListPreview(1);
        return 1;
    default:
        break;
    }
    // Every id that reaches here starts the guard, the window's own or not.
    if (dwNow - g_dwDropListControlTime < kGuardMs) {
        // Reports 0, unlike the opener's own guard. After any unrelated id at 1000, a region press
        // at 1200 ends here.
        return 0;
    }
    g_dwDropListControlTime = dwNow;

    // This group works the same in both modes, as the mode is not tested until later.
    switch (nControlId) {
    case kDropListCloseId:
    case kDropFilterCloseId:
        HideWindow(rScene);
        return 1;
    // Empties the filter grid at once and then sends kind 0. The clear button further down only
    // sends, so its grid waits for the answer.
    case kDropFilterHintId:
        if (auto* pFilterGrid = Find<SGridControl>(rScene, kDropFilterGridId)) {
            pFilterGrid->m_nGridKind = 0;
            pFilterGrid->Clear();
        }
        SendDropListData(0, 0, 0);
        return 1;
    case kDropListInertId:
        return 1;
    case kDropListClearFilterId:
        SendDropListData(0, 0, 0);
        return 1;
    // A newly picked monster starts on the first page of its drops.
    case kDropListMobListId:
        SetTextOf(rScene, kDropListDropHeaderId, GetStringById(1789, "Drops"));
        ShowDropListDrops(rScene, 0);
        return 1;
    default:
        break;
    }
    // The slot move panel is put away when the view changes; the page and action buttons leave it
    // open.
    if (IsDropListRegionButton(nControlId) || nControlId == kDropListDropsTabId ||
        nControlId == kDropListFiltersTabId) {
        Hide(rScene.m_pSlotMovePanel);
    }
    switch (nControlId) {
    case kDropListOpenerId:
        Open(rScene, pGrid);
        return 1;
    // The ids are neighbours, so 478485 - 478484 = 1 is the second page and the first gives 0.
    // Setting both selected states keeps one page button marked.
    case kDropListFirstPageId:
    case kDropListNextPageId:
        if (auto* pFirst = Find<SButton>(rScene, kDropListFirstPageId)) {
            pFirst->SetSelected(nControlId == kDropListFirstPageId ? 1 : 0);
        }
        if (auto* pNext = Find<SButton>(rScene, kDropListNextPageId)) {
            pNext->SetSelected(nControlId == kDropListNextPageId ? 1 : 0);
        }
        ShowDropListDrops(rScene, nControlId - kDropListFirstPageId);
        return 1;
    case kDropListDropsTabId:
        ShowDropTab(rScene, pGrid, pAction);
        return 1;
    case kDropListFiltersTabId:
        ShowFilterTab(rScene, pGrid, pAction);
        return 1;
    default:
        break;
    }
    // This return keeps the region buttons from requesting monsters while they stand for filter
    // slots; the action button switches the filter instead.
    if (g_nDropListMode == 2) {
        if (nControlId != kDropListActionButtonId) {
            return 0;
        }
        SwitchDropListFilter(rScene);
        return 1;
    }
    if (nControlId == kDropListActionButtonId) {
        // Without a chosen region the default is sent in both values, through the form that leaves
        // the keyboard focus alone.
        if (g_nDropListRegion < 1) {
            SendDropListRequest(kFirstRefreshRegion, kFirstRefreshRegion);
        } else {
            RequestDropListMobs(g_nDropListRegion, 0);
        }
        return 1;
    }
    if (IsDropListRegionButton(nControlId)) {
        // The test before this ensures a table row exists, so the index is at least 1.
        ChooseRegion(rScene, GetDropListRegionIndex(nControlId));
        return 1;
    }
    return 0;
}
