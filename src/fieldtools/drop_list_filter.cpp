// The drop filter: the filter window beside the drop list, its grid of up to 24 items, the on/off button
// and its switch request.
#include "field/field_scene.h"
#include "fieldtools/drop_list.h"
#include "render/render_device.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"

namespace {

// In milliseconds; passed to ShowMessage by SwitchDropListFilter.
constexpr uint32_t kEmptyFilterMessageMs = 4000;

// One set of measurements for each mode of the drop list. The two groups use different units: the
// window scales with the drop list, the grid inside it with the render size, so numbers can't be
// moved from one group to the other.
struct FilterPlace {
    float fX, fY, fWidth, fHeight;        // the window, in the drop list's units
    float fGridX, fGridY, fGridW, fGridH; // the grid, in UI-scaled units
    float fGridWidthAfter;                // 0: unchanged
    float fItemSize;
};
// Either place holds three rows of eight items: 8 x 23 = 184 fits the final width of 215 and 3 x
// 23 = 69 the height of 75; in filter mode 8 x 29 = 232 fits 295 and 3 x 29 = 87 fits 111.
constexpr FilterPlace kDropModePlace = {258, 396, 306, 114, 16, 31, 295, 75, 215, 23};
constexpr FilterPlace kFilterModePlace = {167, 147, 335, 190, 24, 50, 295, 111, 0, 29};

} // namespace

void PlaceDropListFilterWindow(SControl* pWindow, SControl* pRoot, float fX, float fY, float fWidth, float fHeight) {
    if (pWindow == nullptr || pRoot == nullptr) {
        return;
    }
    // The place is relative to the drop list's root, so the root's position is added unscaled,
    // while the background below starts at 0, 0 of the filter window itself.
    pWindow->SetPosition(fX * g_fDropListScaleX + pRoot->m_fX, fY * g_fDropListScaleY + pRoot->m_fY);
    pWindow->SetSize(fWidth * g_fDropListScaleX, fHeight * g_fDropListScaleY);
    PlaceDropListControl(g_pDropFilterBackground, 0, 0, fWidth, fHeight);
}

void RefreshDropListFilterGrid(KXFieldScene& rScene) {
    SControl* pWindow = FindDropListControl(rScene, kDropFilterWindowId);
    if (pWindow == nullptr) {
        return;
    }
    pWindow->SetVisible(1);
    const FilterPlace& p = g_nDropListMode == 2 ? kFilterModePlace : kDropModePlace;
    PlaceDropListFilterWindow(pWindow, FindDropListControl(rScene, kDropListRootId), p.fX, p.fY, p.fWidth, p.fHeight);
    auto* pGrid = dynamic_cast<SGridControl*>(FindDropListControl(rScene, kDropFilterGridId));
    if (pGrid == nullptr) {
        return;
    }
    // Both axes follow one scale here; the two agree at a render size with equal scales.
    pGrid->SetPosition(p.fGridX * g_fRenderScaleX, p.fGridY * g_fRenderScaleY);
    pGrid->SetSize(p.fGridW * g_fRenderScaleX, p.fGridH * g_fRenderScaleY);
    if (p.fGridWidthAfter > 0.0f) {
        pGrid->SetSize(p.fGridWidthAfter * g_fRenderScaleX, pGrid->m_fHeight);
    }
    // Cleared before the refill, so a refresh doesn't stack items and an emptied filter leaves an
    // empty grid.
    pGrid->Clear();
    pGrid->m_nGridKind = kDropListGridKind;
    int32_t c = 0;
    int32_t r = 0;
    for (const ItemSlot& rSlot : g_DropFilter.m_aItems) {
        // An empty slot doesn't advance the cell, so the items close up: slots 0, 2 and 5 land in
        // columns 0, 1 and 2.
        if (rSlot.m_nItemCode == 0) {
            continue;
        }
        auto* pShown = new ItemSlot{};
        pShown->m_nItemCode = rSlot.m_nItemCode;
        auto* pItem = new SGridControlItem(nullptr, pShown, 0, 0, 1);
        pItem->m_fHeight = p.fItemSize * g_fRenderScaleY;
        pItem->m_fWidth = p.fItemSize * g_fRenderScaleX;
        if (pGrid->PlaceItem(pItem, c, r) == 0) {
            // An item the grid refused didn't join it and has to be freed here; the remaining
            // slots are not tried.
            delete pItem;
            break;
        }
        if (++c >= kDropListGridColumns) {
            c = 0;
            ++r;
        }
    }
}

void RefreshDropListFilterButton(SControl* pButton) {
    auto* pFlat = dynamic_cast<SFlatButton*>(pButton);
    if (pFlat == nullptr) {
        return;
    }
    pFlat->SetText(g_DropFilter.m_byOn != 0 ? GetStringById(2073, "Filter: ON") : GetStringById(2074, "Filter: OFF"));
}

void SwitchDropListFilter(KXFieldScene& rScene) {
    // A filter that is on counts as reason enough, so it can be switched off even with an empty
    // list; only switching on needs an item.
    bool bAny = g_DropFilter.m_byOn != 0;
    for (const ItemSlot& rSlot : g_DropFilter.m_aItems) {
        bAny = bAny || rSlot.m_nItemCode > 0;
    }
    if (bAny) {
        // Sends the wanted state, 0 while the filter is on and 1 while it is off. The flag itself
        // stays as it is here.
        SendDropListData(2, g_DropFilter.m_byOn == 0 ? 1 : 0, 0);
        return;
    }
    if (SMessagePanel* pPanel = rScene.GetMessagePanel()) {
        pPanel->ShowMessage(
            GetStringById(2076, "The filter list is empty. Click an item in the drop list to add it first."),
            kEmptyFilterMessageMs);
        pPanel->Show(1, 1);
    }
}
