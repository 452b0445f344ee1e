// The gear panel of the Mercenary page: four slots with their worn items, the grids over them kept in
// step with the state, the hint, and the Dismiss and Buy out buttons.
#include <cstring>

#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_pages.h"
#include "mercenaries/mercenary_rules.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "rules/item_defs.h"
#include "rules/string_table.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

// Draws the gear panel for one mercenary and brings the four item grids into line with the state.
// Frames, names and buttons are queued afresh through the drawing kit at every call, while the
// grids are lasting controls, so a cache per slot remembers what each one holds and touches it on
// a change alone. An index outside the mercenary range leaves before anything is drawn, synced or
// shown.
constexpr const char* kSlotNames = "Helmet|Armor|Weapon|Shield|Empty";
// Indexed by gear slot, giving the column on screen: slot 2 (Weapon) takes column 0 at x 232, slot
// 3 column 1 at 346, slot 1 column 2 at 460 and slot 0 column 3 at 574.
constexpr int32_t kColumns[kMercenaryGearSlots] = {3, 2, 0, 1};
constexpr uint32_t kRule = 0xFF3A322A;
constexpr uint32_t kChosen = 0xFFB08A4A;

// What a gear grid shows; a grid of a new window build starts empty.
struct GridCache {
    // Serves as an identity to compare with the window's current grid; the grid is never reached
    // through it.
    const SGridControl* pGrid = nullptr;
    bool bShowsItem = false;
    ItemSlot item{};
};
GridCache s_aGrids[kMercenaryGearSlots];

// Refills the grid when the item's bytes differ from the cached copy, and empties it once when the
// item goes.
void SyncGrid(int32_t s, const ItemSlot& rItem, bool bHas) {
    SGridControl* pGrid = g_MercenaryWindowControls.m_apGearGrids[s];
    if (pGrid == nullptr) {
        return;
    }
    GridCache& c = s_aGrids[s];
    if (c.pGrid != pGrid) {
        // Without this a rebuilt, empty grid would be taken for one that already shows the cached
        // item.
        c = GridCache{pGrid, false, {}};
    }
    if (bHas) {
        if (!c.bShowsItem || std::memcmp(&c.item, &rItem, sizeof(ItemSlot)) != 0) {
            pGrid->Clear();
            pGrid->AddItem(&rItem, 0, 0);
            c.item = rItem;
            c.bShowsItem = true;
        }
    } else if (c.bShowsItem) {
        pGrid->Clear();
        c.bShowsItem = false;
    }
}

} // namespace

void DrawMercenaryGearPanel(float fX, float fWidth, int32_t nMercenary, bool bHired) {
    if (nMercenary < 0 || nMercenary >= kMercenaryCount) {
        return;
    }
    char szNames[96];
    CutTextAtCharacter(szNames, sizeof(szNames), GetStringById(4861, kSlotNames), 95);
    const MercenaryWindowState& w = g_MercenaryWindow;
    const bool bPermanent = GetMercenaryState()->m_aEntries[nMercenary].m_byContract == 2;
    AddRect(fX, 442, fWidth, 1, kRule);
    AddLabel(fX, 449, 200, GetStringById(4860, "Mercenary gear"), kMercenaryTitleColour, kTextAlignLeft, 30);
    AddActionButton(586, 446, 100, 22, GetStringById(4864, "Dismiss"), 100, nMercenary, 0, bHired && !bPermanent,
                    false);
    const int64_t nPrice = GetBuyOutPrice(nMercenary);
    // The button is left out when buying out is not on offer, but drawn disabled while a gear
    // action is running.
    if (AreGoldServicesOpen() && !bPermanent && nPrice > 0) {
        const char* szDefault = "Buy out %s gold";
        AddActionButton(
            424, 446, 154, 22,
            FormatMercenaryText(GetStringById(4878, szDefault), szDefault, FormatGroupedAmount(nPrice).c_str()).c_str(),
            101, nMercenary, 0, !IsGearActionBusy(), false);
    }
    char szEmpty[24];
    // Part 4, after the four slot names, is the word for an empty slot.
    GetMercenaryListPart(szNames, 4, szEmpty, sizeof(szEmpty));
    for (int32_t s = 0; s < kMercenaryGearSlots; ++s) {
        const float x = 232.0f + 114.0f * float(kColumns[s]);
        const ItemSlot& rItem = GetMercenaryState()->m_aGear[nMercenary][s];
        const bool bHas = bHired && rItem.m_nItemCode >= 1;
        const bool bChosen = bHired && w.m_nChosenGearSlot == s;
        AddFramedRect(x, 474, 38, 38, 0xFF25201A, bChosen ? kChosen : kRule);
        char szSlot[24];
        GetMercenaryListPart(szNames, s, szSlot, sizeof(szSlot));
        AddLabel(x + 44, 477, 70, szSlot, bChosen ? kMercenaryTitleColour : kMercenaryHintColour, kTextAlignLeft, 12);
        if (bHas) {
            AddFittedLabel(x + 44, 495, 70, GetItemDef(rItem.m_nItemCode).m_szName, 0xFFF2EEE6, kTextAlignLeft, 12);
        } else {
            AddLabel(x + 44, 495, 70, szEmpty, kMercenaryHintColour, kTextAlignLeft, 12);
        }
        // Also runs for a mercenary that is not hired: bHas is then false, so an item left from
        // the one viewed before is cleared.
        SyncGrid(s, rItem, bHas);
    }
    if (bHired) {
        if (w.m_nChosenGearSlot < 0) {
            AddLabel(
                fX, 520, fWidth,
                GetStringById(4862, "Click an empty slot, then an item in your bag. Click a worn item to take it off."),
                0xFFBFB5A5, kTextAlignLeft, 90);
        } else {
            AddLabel(fX, 520, fWidth, GetStringById(4863, "Now click an item in your bag to wear it"),
                     kMercenarySuccessColour, kTextAlignLeft, 90);
        }
    }
    SetGearGridsVisible(bHired);
}
