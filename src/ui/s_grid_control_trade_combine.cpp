// The combine windows' clicks: laying a bag item into a material slot of the three-slot combine (kind 15,
// request 960) and taking a material out of either combine window (kinds 12 and 14, requests 934, 960).
#include "core/object_manager.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_grid_control_trade.h"

namespace {

// Fills and empties the material slots of the combine windows. Adding tests the item against its
// slot, places a copy there, records item and bag slot in the combine message and flags the
// original in the bag. Taking reverses those steps, using the recorded bag slot to find the
// original. Grid, message and bag colour must therefore change together. Nothing is sent from
// here; the messages stay in the object manager.
constexpr int32_t kThreeSlotGridFirst = 6436; // .. 6438
constexpr int32_t kThreeSlots = 3;
constexpr int32_t kEightSlotGridFirst = 65861; // .. 65868
constexpr int32_t kEightSlots = 8;
constexpr int32_t kEffectCombinable = 112;
constexpr int32_t kEffectCombineGroup = 87;
constexpr uint32_t kNoticeMs = 2000;
constexpr int32_t kMinimumRefineLevel = 9;
constexpr int32_t kBagSlotLimit = 122;

void Refuse(int32_t nText) {
    gridclick::ShowNotice(nText, "", kNoticeMs);
}

// 0 when the item may lie in material slot j next to the first material F, else the refusal text.
int32_t MaterialRefusal(int32_t j, const ItemSlot& rSlot, SGridControlItem* pFirst) {
    // The order of the tests decides which text the player sees when several fail. Slot 2 has no
    // test of its own and goes straight to the common one at the end.
    const ItemDef& rDef = GetItemDef(rSlot.m_nItemCode);
    if (j == 0) {
        if (GetItemAbility(rSlot, kEffectCombinable) != 1) {
            return 273;
        }
        if (GetItemAbility(rSlot, kEffectCombineGroup) != 6) {
            return 302;
        }
        // The lowest six bits must be clear while the last test needs a mask other than 0: 64
        // passes both, 32 is refused here, and 0 is refused at the end.
        if ((rDef.m_nSlotMask & 0x3F) != 0) {
            return 276;
        }
    } else if (j == 1) {
        // Integer division makes this a test by tens: class 39 gives 3 and is refused, class 40
        // gives 4 and passes.
        if (rDef.m_nItemClass / 10 < 4) {
            return 276;
        }
        if (GetItemAbility(rSlot, kEffectCombineGroup) != 6) {
            return 302;
        }
        if (pFirst == nullptr || pFirst->GetItem() == nullptr) {
            return 276;
        }
        // The second material must match the first in slot mask and class. The one exception runs
        // one way: 48 may follow 45, but 45 may not follow 48.
        const ItemDef& rFirst = GetItemDef(pFirst->GetItemCode());
        const bool bClassFits =
            rDef.m_nItemClass == rFirst.m_nItemClass || (rFirst.m_nItemClass == 45 && rDef.m_nItemClass == 48);
        if (rDef.m_nSlotMask != rFirst.m_nSlotMask || !bClassFits) {
            return 276;
        }
    }
    if (GetItemRefineLevel(rSlot) < kMinimumRefineLevel || rDef.m_nSlotMask == 0) {
        return 192;
    }
    return 0;
}

} // namespace

namespace gridclick {

int32_t AddThreeSlotMaterial(SGridControl& rGrid, int32_t nColumn, int32_t nRow) {
    SGridControlItem* pItem = rGrid.PickItemAt(nColumn, nRow);
    // The colour test also turns away an item that already lies in a slot, since adding it flagged
    // the original.
    if (pItem == nullptr || pItem->GetItem() == nullptr || pItem->m_Sprite.m_dwColor != kGridItemNormalColor) {
        return 2;
    }
    const int32_t nPage = rGrid.m_nControlId - kBagPageGridFirst;
    // Same numbering as for trade offers, with grids outside the four bag pages counted as page 0:
    // page 1, column 4, row 2 is 30 + 4 + 10 = 44.
    const int32_t nBagSlot = (nPage >= 0 && nPage <= 3 ? nPage * 30 : 0) + pItem->m_nColumn + pItem->m_nRow * 5;
    if (nBagSlot < 0 || nBagSlot >= kBagSlotLimit || g_pObjectManager == nullptr) {
        return 0;
    }
    // The first empty slot is used, so the player does not choose it; after slot 0 is emptied, the
    // next item is tested by the rules for slot 0 again.
    int32_t j = -1;
    SGridControl* pSlotGrid = nullptr;
    for (int32_t i = 0; i < kThreeSlots && j < 0; ++i) {
        SGridControl* pGrid = FindGrid(kThreeSlotGridFirst + i);
        if (pGrid != nullptr && pGrid->GetCell(0, 0) == 0) {
            j = i;
            pSlotGrid = pGrid;
        }
    }
    if (pSlotGrid == nullptr) {
        return 0;
    }
    // Only the rules for slot 1 read the first material; a missing grid or item is passed as null
    // and refused there.
    SGridControl* pFirstGrid = FindGrid(kThreeSlotGridFirst);
    SGridControlItem* pFirst =
        pFirstGrid != nullptr && pFirstGrid->m_nItemCount > 0 ? pFirstGrid->m_apItems[0] : nullptr;
    // Tested before anything is placed, so a refused item leaves grid, message and colour
    // unchanged. The answer 1 ends the click after the notice.
    if (const int32_t nText = MaterialRefusal(j, *pItem->GetItem(), pFirst); nText != 0) {
        Refuse(nText);
        return 1;
    }
    // Only the copy in slot 2 is shifted, to (13, 28); the other two sit at (0, 0).
    const float fOffset = j == 2 ? 1.0f : 0.0f;
    if (PlaceCopy(pSlotGrid, *pItem->GetItem(), 13.0f * fOffset, 28.0f * fOffset) == nullptr) {
        return 0;
    }
    // Index j must be the same in both arrays, because TakeMaterial finds the bag slot by the
    // grid's position.
    ItemCombineMsg& rMsg = g_pObjectManager->m_ThreeSlotCombineMsg;
    rMsg.m_aMaterials[j] = *pItem->GetItem();
    rMsg.m_abyBagSlot[j] = int8_t(nBagSlot);
    pItem->m_Sprite.m_dwColor = kGridFlaggedColor;
    return 1;
}

int32_t TakeMaterial(SGridControl& rGrid, int32_t nColumn, int32_t nRow) {
    if (rGrid.PickItemAt(nColumn, nRow) == nullptr) {
        return 1;
    }
    // One function serves both windows; the kind picks the id range, the slot count and the
    // message. Grid 65863 of the eight-slot window is index 2.
    const bool bEight = rGrid.m_nGridKind == 12;
    const int32_t nFirst = bEight ? kEightSlotGridFirst : kThreeSlotGridFirst;
    const int32_t nSlots = bEight ? kEightSlots : kThreeSlots;
    const int32_t i = rGrid.m_nControlId - nFirst;
    // A grid given this kind under another id has no material slot behind it.
    if (i < 0 || i >= nSlots || g_pObjectManager == nullptr) {
        return 1;
    }
    ItemCombineMsg& rMsg = bEight ? g_pObjectManager->m_EightSlotCombineMsg : g_pObjectManager->m_ThreeSlotCombineMsg;
    // Read before the entry is reset below, as it is the only link back to the original item in
    // the bag.
    const int32_t s = rMsg.m_abyBagSlot[i];
    SGridControlItem* pTaken = rGrid.TakeItemAt(0, 0);
    // A recorded value outside 0 to 121 names no bag cell, so only the colour reset is skipped.
    if (s >= 0 && s < kBagSlotLimit) {
        const int32_t nPage = GetBagSlotPage(s);
        SGridControl* pBag = nPage >= 0 && nPage <= 3 && g_GridWindowHooks.pfnGetBagGrid != nullptr
                                 ? g_GridWindowHooks.pfnGetBagGrid(nPage)
                                 : nullptr;
        if (SGridControlItem* pBagItem =
                pBag != nullptr ? pBag->PickItemAt(GetBagSlotColumn(s), GetBagSlotRow(s)) : nullptr;
            pBagItem != nullptr) {
            // The normal colour makes the original available again, since AddThreeSlotMaterial
            // accepts no other.
            pBagItem->m_Sprite.m_dwColor = kGridItemNormalColor;
        }
    }
    // The entry is cleared even when the bag page or the original was not found, so the message
    // does not keep a material that has left its slot.
    rMsg.m_abyBagSlot[i] = kNoBagSlot;
    rMsg.m_aMaterials[i] = ItemSlot{};
    delete pTaken; // the cursor and the shared item pointers let go of it first
    return 1;
}

} // namespace gridclick
