// The drop and move actions of the item grid: the second step of a move (886), the drop by grid kind
// (sale to the NPC shop, skill-bar shortcuts, kind-17 cells, the move hand-on) and the requests.
#include <cstdio>
#include <cstring>

#include "core/event_translator.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/cargo_keeper.h"
#include "field/field_item_state.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/safe_format.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_skill_bar_message.h"

namespace {

constexpr int32_t kSaleConfirmText = 342;
constexpr int32_t kSaleConfirmSecondText = 343;
constexpr int32_t kSaleRequest = 890;
// Names are copied as exactly 64 bytes into zeroed buffers one byte longer, so a name that fills
// all 64 is still terminated.
constexpr int32_t kItemNameBytes = 64;
constexpr int32_t kKindTwentyThreeRequest = 740;
constexpr int32_t kKindTwentyThreeSecondText = 18;
// Grid kinds 18..22 are the quick-use slots; subtracting this gives the slot index, so kind 20 is
// slot 2.
constexpr int32_t kKindFirstQuickUse = 18;
constexpr int32_t kEffectFootprint = 33;
constexpr float kQuickUseScale = 0.9f;
constexpr int kSkillBarDropSound = 31;

// The potions and scrolls a quick-use slot takes.
bool IsQuickUseCode(int32_t n) {
    constexpr int32_t kSingles[] = {415, 416, 646, 647, 1739, 3383, 3384, 3431, 3472, 3477, 4097, 4145};
    for (int32_t c : kSingles) {
        if (n == c) {
            return true;
        }
    }
    // Both ends of each range count: 409 passes and 410 does not, while 3207 falls in the gap
    // between two ranges.
    return (n >= 400 && n <= 409) || (n >= 428 && n <= 435) || (n >= 680 && n <= 691) || (n >= 3200 && n <= 3206) ||
           (n >= 3208 && n <= 3210) || (n >= 3310 && n <= 3312) || (n >= 3319 && n <= 3323) || (n >= 3368 && n <= 3377);
}

// The slot of an item in its own grid for a request: its equipment slot, or page base + cell.
int32_t SourceSlotOf(const SGridControlItem& rItem) {
    const SGridControl* pGrid = rItem.m_pOwnerGrid;
    if (pGrid == nullptr) {
        return rItem.m_nColumn + rItem.m_nRow * 5;
    }
    const int32_t nEquip = SGridControl::EquipSlotFromMask(pGrid->m_nSlotMask);
    // Cells count five to a row. Column 2, row 3 is cell 17, and with a page base of 30 the slot
    // is 47. An equipment grid has one slot, so the cell does not matter there.
    return nEquip != -1 ? nEquip : SGridControl::GetPageBaseSlot(pGrid) + rItem.m_nColumn + rItem.m_nRow * 5;
}

// An item without an owner grid counts as lying in the bag.
int32_t PlaceOf(const SGridControl* pGrid) {
    return pGrid != nullptr ? SGridControl::GetSourceKind(pGrid->m_nSlotMask, pGrid->m_nGridKind) : kPlaceBag;
}

// Null when there is no cursor, when nothing is carried, or when the carried object is not a grid
// item, so callers must test the result.
SGridControlItem* Carried() {
    return g_pCursor != nullptr ? dynamic_cast<SGridControlItem*>(g_pCursor->m_pCarried) : nullptr;
}

// While set, this receives the requests of the grid in place of the game connection.
GridRequestSink g_pfnRequestSink = nullptr;

void Send(void* pMessage, int nSize) {
    SendGridRequest(pMessage, nSize);
}

constexpr int32_t kItemTypeAbility = 38;
constexpr uint32_t kItemUseIntervalMs = 200;
constexpr int32_t kUseRefusedText = 303;
constexpr uint32_t kUseRefusedMs = 3000;

// Values of ability 38 that let a carried item be used on an equipped one; UseCarriedOnItem also
// demands that the target's own value is 0. Of these, 4 and 5 may work on bag items too.
bool InUseSet(int32_t k) {
    switch (k) {
    case 4:
    case 5:
    case 6:
    case 9:
    case 15:
    case 16:
    case 179:
    case 186:
    case 196:
        return true;
    default:
        return (k >= 90 && k <= 94) || (k >= 180 && k <= 183) || (k >= 235 && k <= 240);
    }
}

// Page base of a bag page grid (30 x page), 0 for any other grid.
int32_t BagBaseOf(const SGridControl* pGrid) {
    if (pGrid == nullptr || pGrid->m_nControlId < kBagPageGridFirst || pGrid->m_nControlId > kBagPageGridFirst + 3) {
        return 0;
    }
    return (pGrid->m_nControlId - kBagPageGridFirst) * 30;
}

// Stands in for the hook's time value, so the interval between two uses is kept even when no hook
// is installed.
uint32_t g_nFallbackLastUseTime = 0;

// Returns a reference: UseCarriedOnItem reads the last time through it and later writes the new
// one to the same place, whichever of the two was chosen.
uint32_t& LastItemUseTime() {
    uint32_t* p = g_GridWindowHooks.pfnLastItemUseTime != nullptr ? g_GridWindowHooks.pfnLastItemUseTime() : nullptr;
    return p != nullptr ? *p : g_nFallbackLastUseTime;
}

// Empties the game state's copy of a used-up slot. Bag slots run 0..121 (120 inventory slots and the two
// bag extensions); anything else from a request's arithmetic is left alone.
void ClearUsedSlot(int32_t nPlace, int32_t nSlot) {
    if (g_pObjectManager == nullptr) {
        return;
    }
    CharacterRecord& r = g_pObjectManager->m_OwnCharacter;
    if (nPlace == kPlaceEquipment && nSlot >= 0 && nSlot < kEquipmentSlots) {
        r.m_aEquipment[nSlot] = ItemSlot{};
    } else if (nPlace == kPlaceBag && nSlot >= 0 && nSlot < kInventorySlots) {
        r.m_aInventory[nSlot] = ItemSlot{};
    } else if (nPlace == kPlaceBag && nSlot >= kInventorySlots && nSlot < kInventorySlots + 2) {
        // The extensions follow the inventory in slot numbers but live in their own array: with
        // 120 inventory slots, slot 121 is extension 1.
        r.m_aBagExtension[nSlot - kInventorySlots] = ItemSlot{};
    }
}

// The status panel, then both shortcut bars rebuilt from the game state.
void RefreshBars() {
    if (g_FieldItemHooks.RefreshStatusPanel != nullptr) {
        g_FieldItemHooks.RefreshStatusPanel(0);
    }
    if (g_GridWindowHooks.pfnRefreshSkillBars != nullptr) {
        g_GridWindowHooks.pfnRefreshSkillBars();
    }
}

} // namespace

// Hands back the former sink so that a caller can put it back afterwards; null restores normal
// sending.
GridRequestSink SetGridRequestSink(GridRequestSink pfnSink) {
    GridRequestSink pOld = g_pfnRequestSink;
    g_pfnRequestSink = pfnSink;
    return pOld;
}

void SendGridRequest(void* pMessage, int nSize) {
    // A sink takes the message instead of the connection, not in addition to it.
    if (g_pfnRequestSink != nullptr) {
        g_pfnRequestSink(static_cast<const uint8_t*>(pMessage), nSize);
        return;
    }
    SendGameMessage(static_cast<uint8_t*>(pMessage), nSize);
}

uint16_t GridRequestOwnId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

MsgMoveItem BuildMoveItem(int32_t nTargetPlace, int32_t nTargetSlot, int32_t nSourcePlace, int32_t nSourceSlot) {
    MsgMoveItem msg;
    // Zeroes padding and any field not set below, so no leftover stack bytes go out with the
    // message.
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_MoveItem;
    msg.m_header.m_wId = GridRequestOwnId();
    // Places and slots are cut to one byte each here, which is why MoveHeldItem compares slots as
    // bytes too.
    msg.m_byTargetPlace = uint8_t(nTargetPlace);
    msg.m_byTargetSlot = uint8_t(nTargetSlot);
    msg.m_bySourcePlace = uint8_t(nSourcePlace);
    msg.m_bySourceSlot = uint8_t(nSourceSlot);
    msg.m_wCargoKeeperId = g_nCargoKeeperId;
    return msg;
}

// Takes the source first and the target second, the reverse of BuildMoveItem. All four are plain
// integers, so swapped arguments would compile without a word.
MsgUseItem BuildUseItem(int32_t nSourcePlace, int32_t nSourceSlot, int32_t nTargetPlace, int32_t nTargetSlot) {
    MsgUseItem msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_UseItem;
    msg.m_header.m_wId = GridRequestOwnId();
    msg.m_nSourcePlace = nSourcePlace;
    msg.m_nSourceSlot = nSourceSlot;
    msg.m_nTargetPlace = nTargetPlace;
    msg.m_nTargetSlot = nTargetSlot;
    return msg;
}

MsgItemRequest890 BuildItemSale(int32_t nShopCharacterId, int32_t nPlace, int32_t nSlot) {
    MsgItemRequest890 msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_ItemRequest890;
    msg.m_header.m_wId = GridRequestOwnId();
    msg.m_wShopCharacterId = uint16_t(nShopCharacterId);
    msg.m_wPlace = uint16_t(nPlace);
    msg.m_wSlot = uint16_t(nSlot);
    return msg;
}

namespace {

// A free place for a footprint on the other side of a quick move: the current page first, then pages
// 0 .. nPages - 1 in turn. The base is the page's first slot.
bool FindQuickMoveCell(SGridControl* (*pfnCurrent)(), SGridControl* (*pfnPage)(int32_t), int32_t nPages,
                       int32_t nFirstId, int32_t nPageSlots, int32_t nWidth, int32_t nHeight, int32_t* pnBase,
                       GridCell* pCell) {
    // Writes the base and the cell only when it succeeds; after a failed search the caller's
    // values are unchanged.
    auto fnTry = [&](SGridControl* pGrid) {
        if (pGrid == nullptr) {
            return false;
        }
        const GridCell cell = pGrid->FindFreeCell(nWidth, nHeight);
        // A negative column is how FindFreeCell reports that the footprint fits nowhere on the
        // page.
        if (cell.nColumn < 0) {
            return false;
        }
        // The page number comes from the control id, so the current page needs no separate index.
        // Cargo page 2 gives base 2 * 40 = 80; an id outside the four pages gives 0.
        const int32_t nPage = pGrid->m_nControlId - nFirstId;
        *pnBase = nPage >= 0 && nPage <= 3 ? nPage * nPageSlots : 0;
        *pCell = cell;
        return true;
    };
    // The page on view wins over lower-numbered ones. If it is full, the loop below merely tries
    // it a second time.
    if (pfnCurrent != nullptr && fnTry(pfnCurrent())) {
        return true;
    }
    for (int32_t n = 0; pfnPage != nullptr && n < nPages; ++n) {
        if (fnTry(pfnPage(n))) {
            return true;
        }
    }
    return false;
}

} // namespace

// Moves an item between bag and cargo without dragging. The item stays in its grid here: the
// method only finds a free cell on the other side and sends a move request. It returns 0 on every
// path, so the result does not tell whether anything was sent.
int32_t SGridControl::QuickMoveItem(int32_t nColumn, int32_t nRow) {
    SGridControlItem* pItem = HighlightItemAt(nColumn, nRow);
    // An item drawn in the flagged colour is left alone, as is an empty cell.
    if (pItem == nullptr || pItem->m_Sprite.m_dwColor == kGridFlaggedColor || pItem->GetItem() == nullptr) {
        return 0;
    }
    const int32_t nSourcePlace = PlaceOf(pItem->m_pOwnerGrid);
    const int32_t nEquip = pItem->m_pOwnerGrid != nullptr ? EquipSlotFromMask(pItem->m_pOwnerGrid->m_nSlotMask) : -1;
    const int32_t nSourceSlot = (nEquip != -1 ? nEquip : pItem->m_nColumn + pItem->m_nRow * 5) + GetPageBaseSlot(this);
    int32_t nWidth = 1;
    int32_t nHeight = 1;
    GetItemFootprint(GetItemAbility(*pItem->GetItem(), 33), &nWidth, &nHeight);
    const GridWindowHooks& h = g_GridWindowHooks;
    int32_t nTargetPlace = -1;
    int32_t nBase = 0;
    GridCell cell;
    // The source place alone decides the direction. Items from any place other than bag or cargo,
    // such as worn equipment, end in the last branch without a request.
    if (nSourcePlace == kPlaceBag) {
        nTargetPlace = kPlaceCargo;
        // Three cargo pages are searched, not four.
        if (!FindQuickMoveCell(h.pfnGetCurrentCargoGrid, h.pfnGetCargoGrid, 3, kCargoPageGridFirst, 40, nWidth, nHeight,
                               &nBase, &cell)) {
            return 0;
        }
    } else if (nSourcePlace == kPlaceCargo) {
        nTargetPlace = kPlaceBag;
        if (!FindQuickMoveCell(h.pfnGetCurrentBagGrid, h.pfnGetBagGrid, 4, kBagPageGridFirst, 30, nWidth, nHeight,
                               &nBase, &cell)) {
            return 0;
        }
    } else {
        return 0;
    }
    // Target slot is page base plus cell: column 2, row 4 on the second bag page is 30 + 2 + 20 =
    // 52.
    MsgMoveItem msg = BuildMoveItem(nTargetPlace, nBase + cell.nColumn + cell.nRow * 5, nSourcePlace, nSourceSlot);
    Send(&msg, sizeof(msg));
    if (h.pfnClearPickedCharacter != nullptr) {
        h.pfnClearPickedCharacter();
    }
    return 0;
}

// Grid kinds with their own case finish inside the switch. The rest try three things in order: use
// the carried item on the one under it, check whether it may lie here, then hand it to the move
// through g_pHeldGridItem.
int32_t SGridControl::DropCarriedItem(int32_t nColumn, int32_t nRow, uint32_t uMessage, uint32_t uButtons) {
    SGridControlItem* pItem = Carried();
    const GridWindowHooks& h = g_GridWindowHooks;
    switch (m_nGridKind) {
    case 1: {
        if (pItem == nullptr || (h.pfnIsPagedShop != nullptr && h.pfnIsPagedShop())) {
            return 1;
        }
        // Remembers the item for the answer to the question, because the cursor lets go of it
        // below. With Ctrl held the sale goes out at once without a question, and the pointer is
        // cleared again.
        g_pPendingGridItem = pItem;
        if (g_pEventTranslator != nullptr && g_pEventTranslator->m_nCtrlHeld != 0) {
            MsgItemRequest890 msg = BuildItemSale(m_nOwnerValue, PlaceOf(pItem->m_pOwnerGrid), SourceSlotOf(*pItem));
            Send(&msg, sizeof(msg));
            g_pPendingGridItem = nullptr;
        } else {
            char szName[kItemNameBytes + 1] = {};
            if (pItem->GetItem() != nullptr) {
                std::memcpy(szName, GetItemDef(pItem->GetItem()->m_nItemCode).m_szName, kItemNameBytes);
            }
            char szText[128];
            FormatStringById(szText, sizeof(szText), kSaleConfirmText, "%s", szName);
            if (h.pfnAskConfirm != nullptr) {
                h.pfnAskConfirm(szText, kSaleRequest, GetStringById(kSaleConfirmSecondText, ""));
            }
            // Only the cursor's pointer is dropped; the item itself lives on and stays reachable
            // through g_pPendingGridItem.
            g_pCursor->m_pCarried = nullptr;
        }
        m_nDropColor = 0;
        return 2;
    }
    case 5: {
        // Only the two skill-bar rows have shortcut entries behind their columns 0..9.
        const bool bBar = m_nControlId == kSkillBarGridFirst || m_nControlId == kSkillBarGridSecond;
        // The column check also guards the write into m_abySkillBar further down, which is indexed
        // by base plus column.
        if (pItem == nullptr || pItem->GetItem() == nullptr || !IsSkillItemCode(pItem->GetItemCode()) || !bBar ||
            nColumn < 0 || nColumn >= kSkillBarColumns) {
            return 1;
        }
        // Both bars share one array, the second following the first: with ten columns, column 3 of
        // the second bar is entry 13.
        const int32_t nBase = m_nControlId == kSkillBarGridSecond ? kSkillBarColumns : 0;
        SGridControlItem* pAside = TakeItemAt(nColumn, nRow);
        // The shortcut gets its own copy of the item data, so it does not depend on the carried
        // item. The copy must be made before pAside is deleted, since a shortcut dropped on its
        // own cell is both.
        auto* pCopy = new ItemSlot(*pItem->GetItem());
        auto* pNew = new SGridControlItem(nullptr, pCopy, 0.0f, 0.0f, 1);
        if (PlaceItem(pNew, nColumn, nRow) == 0) {
            delete pNew;
        } else if (g_pObjectManager != nullptr && g_pObjectManager->m_bySkillBarSlot - nBase == nColumn) {
            // The new shortcut landed on the slot named by m_bySkillBarSlot, so it gets the
            // picture for that state at once. Slot 13 on the second bar matches column 3.
            pNew->m_Sprite.m_nPicture = 200;
        }
        g_pCursor->EndDrag();
        delete pAside;
        if (g_pObjectManager != nullptr) {
            ObjectManager& rOm = *g_pObjectManager;
            // A bar entry is one byte, so only the low byte of the texture number is kept. It is
            // stored before the message is built, because the message is made from the whole bar.
            rOm.m_abySkillBar[nBase + nColumn] = uint8_t(GetItemDef(pCopy->m_nItemCode).m_nTextureNumber & 0xFF);
            MsgSkillBarUpdate msg =
                BuildSkillBarUpdate(rOm.m_abySkillBar, GridRequestOwnId(), rOm.m_OwnCharacter.m_nClass);
            Send(&msg, sizeof(msg));
        }
        PlaySoundById(kSkillBarDropSound, 0, 0);
        // Comes after the array was changed, as the bars are rebuilt from it.
        RefreshBars();
        return 2;
    }
    case 23: {
        if (pItem == nullptr || pItem->GetItem() == nullptr) {
            return 1;
        }
        // Same hand-over as in a sale: the item waits in g_pPendingGridItem for the answer while
        // the cursor lets go of it. Here the question text is just the item's name.
        g_pPendingGridItem = pItem;
        char szName[kItemNameBytes + 1] = {};
        std::memcpy(szName, GetItemDef(pItem->GetItemCode()).m_szName, kItemNameBytes);
        if (h.pfnAskConfirm != nullptr) {
            h.pfnAskConfirm(szName, kKindTwentyThreeRequest, GetStringById(kKindTwentyThreeSecondText, ""));
        }
        g_pCursor->m_pCarried = nullptr;
        return 2;
    }
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
        return DropOnQuickUseSlot(pItem, nColumn, nRow);
    case 17: {
        // The carried item is only checked for presence; what gets removed is whatever lies in the
        // target cell.
        if (pItem == nullptr || pItem->GetItem() == nullptr) {
            return 0;
        }
        // The taken item is deleted here: its destructor frees the cursor and the shared pointers, so
        // nothing keeps it (it may be the carried item itself).
        delete TakeItemAt(nColumn, nRow);
        RefreshBars();
        return 2;
    }
    default:
        break;
    }
    if (pItem == nullptr) {
        return 2;
    }
    // -1 means the drop is not a use and goes on as a move; any other value ends it here.
    if (const int32_t r = UseCarriedOnItem(pItem, nColumn, nRow); r != -1) {
        return r;
    }
    // A 0 is not always a refusal: CanDropItem may have sent the off-hand move itself. Stopping
    // here keeps a second request from following it.
    if (CanDropItem(pItem, 0) == 0) {
        return 2;
    }
    // A locked bag page takes no items; the page index is the control id's distance from the first
    // page grid.
    if (m_nControlId >= kBagPageGridFirst && m_nControlId <= kBagPageGridFirst + 3 && g_pObjectManager != nullptr &&
        IsBagPageLocked(g_pObjectManager->m_OwnCharacter.m_aInventory, m_nControlId - kBagPageGridFirst)) {
        return 0;
    }
    // Must be set before the mouse message is sent round again, because MoveHeldItem takes its
    // item from here and does nothing when it is null.
    g_pHeldGridItem = pItem;
    if (h.pfnRedispatchMouse != nullptr) {
        const Vector2 v = g_pCursor->GetPosition();
        h.pfnRedispatchMouse(uMessage, uButtons, int32_t(v.x), int32_t(v.y));
    }
    return 2;
}

// Puts a copy of a usable item into a quick-use slot. The real item stays where it was and no
// request is sent.
int32_t SGridControl::DropOnQuickUseSlot(SGridControlItem* pItem, int32_t nColumn, int32_t nRow) {
    if (pItem == nullptr || pItem->GetItem() == nullptr) {
        return 1;
    }
    // An unsuitable item ends the drag, whereas the footprint refusal below leaves the item on the
    // cursor.
    if (!IsQuickUseCode(pItem->GetItemCode())) {
        g_pCursor->EndDrag();
        return 1;
    }
    if (GetItemAbility(*pItem->GetItem(), kEffectFootprint) >= 1) {
        return 1;
    }
    SGridControl* pSlotGrid = g_GridWindowHooks.pfnGetQuickUseGrid != nullptr
                                  ? g_GridWindowHooks.pfnGetQuickUseGrid(m_nGridKind - kKindFirstQuickUse)
                                  : nullptr;
    if (pSlotGrid == nullptr) {
        pSlotGrid = this;
    }
    // Copied first: the carried item may be the one the slot shows, which emptying the slot deletes.
    const ItemSlot copy = *pItem->GetItem();
    // A slot shows one item, so the former one is removed before the new one is placed.
    pSlotGrid->Clear();
    auto* pNew = new SGridControlItem(nullptr, new ItemSlot(copy), 0.0f, 0.0f, 1);
    // The control and its sprite are scaled alike; changing only one pair would make the picture
    // and its area differ in size.
    pNew->m_fWidth *= kQuickUseScale;
    pNew->m_fHeight *= kQuickUseScale;
    pNew->m_Sprite.m_fWidth *= kQuickUseScale;
    pNew->m_Sprite.m_fHeight *= kQuickUseScale;
    // A result of 0 means the grid did not take the item, so it is still owned here and must be
    // deleted.
    if (pSlotGrid->PlaceItem(pNew, nColumn, nRow) == 0) {
        delete pNew;
    }
    g_pCursor->EndDrag();
    return 2;
}

int32_t SGridControl::MoveHeldItem(int32_t nColumn, int32_t nRow) {
    const GridWindowHooks& h = g_GridWindowHooks;
    if (h.pfnIsCurrentBagPageLocked != nullptr && h.pfnIsCurrentBagPageLocked()) {
        return 0;
    }
    SGridControlItem* pHeld = g_pHeldGridItem;
    if (pHeld == nullptr) {
        return 0;
    }
    const int32_t nPlace = PlaceOf(this);
    const int32_t nHeldPlace = PlaceOf(pHeld->m_pOwnerGrid);
    const int32_t nSourceSlot = SourceSlotOf(*pHeld);
    // No slot mask means a grid of many cells, where the cell gives the target slot. Otherwise the
    // grid is a single equipment slot, and the item must fit its mask.
    if (m_nSlotMask == 0) {
        const int32_t nTargetSlot = GetPageBaseSlot(this) + nColumn + nRow * 5;
        // Putting an item back on its own cell sends nothing. Slots are compared as bytes, the
        // width they have in the message.
        if (!(uint8_t(nSourceSlot) == uint8_t(nTargetSlot) && nPlace == nHeldPlace)) {
            MsgMoveItem msg = BuildMoveItem(nPlace, nTargetSlot, nHeldPlace, nSourceSlot);
            Send(&msg, sizeof(msg));
        }
    } else {
        const uint32_t uItemMask =
            pHeld->GetItem() != nullptr ? uint32_t(GetItemAbility(*pHeld->GetItem(), kEffectSlotMask)) : 0;
        const int32_t nEquip = EquipSlotFromMask(m_nSlotMask);
        // The item needs all bits of the grid's mask: an item mask of 192 fits a grid of 64 or
        // 128, but an item of 64 does not fit a grid of 192. Moves within place 0 send nothing.
        if ((uItemMask & m_nSlotMask) == m_nSlotMask && !(nPlace == 0 && nHeldPlace == 0) &&
            !(uint8_t(nEquip) == uint8_t(nSourceSlot) && nHeldPlace == 0)) {
            MsgMoveItem msg = BuildMoveItem(0, nEquip, nHeldPlace, nSourceSlot);
            Send(&msg, sizeof(msg));
        }
    }
    // Cleared whether or not a request went out, so the same hold cannot lead to a second move.
    g_pHeldGridItem = nullptr;
    return 0;
}

// Returns -1 when the drop is no use at all, so that DropCarriedItem goes on with a move.
// Otherwise it sends the request and lowers the local stack at once, without waiting for a reply.
int32_t SGridControl::UseCarriedOnItem(SGridControlItem* pItem, int32_t nColumn, int32_t nRow) {
    SGridControlItem* pTarget = PickItemAt(nColumn, nRow);
    if (pTarget == nullptr || pItem->GetItem() == nullptr) {
        return -1;
    }
    const int32_t k = GetItemAbility(*pItem->GetItem(), kItemTypeAbility);
    // -1 for a target without item data keeps it from passing as type 0 in the tests below.
    const int32_t tk = pTarget->GetItem() != nullptr ? GetItemAbility(*pTarget->GetItem(), kItemTypeAbility) : -1;
    const int32_t nPlace = PlaceOf(this);
    const int32_t nEquip = EquipSlotFromMask(m_nSlotMask);
    const uint32_t h = m_nDropColor;
    // Type, place and, for some, the current drop colour decide. Type 4 works on an equipped item
    // of type 0, but in the bag only under the green colour. Code 3465 is accepted on any target
    // item.
    const bool bUse = (InUseSet(k) && nPlace == kPlaceEquipment && tk == 0) ||
                      (k == 190 && nPlace == kPlaceBag && h == kDropColorAllowedBlue && tk == 0) ||
                      (k == 241 && nPlace == kPlaceBag && tk == 16) ||
                      ((k == 4 || k == 5) && nPlace == kPlaceBag && h == kDropColorAllowedGreen) ||
                      pItem->GetItemCode() == 3465;
    if (!bUse) {
        // Type 190 on an unsuitable bag item shows a notice and returns 2, so the drop does not
        // turn into a move.
        if (k == 190 && nPlace == kPlaceBag) {
            if (g_GridWindowHooks.pfnShowNotice != nullptr) {
                g_GridWindowHooks.pfnShowNotice(GetStringById(kUseRefusedText, ""), kUseRefusedMs);
            }
            return 2;
        }
        return -1;
    }
    uint32_t& rLastUse = LastItemUseTime();
    const uint32_t uNow = GetGridClock();
    // A last time of 0 means no use yet. With a last use at 1000, a try at 1150 is turned away and
    // one at 1200 passes. The unsigned difference stays right when the clock wraps round.
    if (rLastUse != 0 && uNow - rLastUse < kItemUseIntervalMs) {
        return 1;
    }
    SGridControl* pSourceGrid = pItem->m_pOwnerGrid;
    const int32_t nSourcePlace = PlaceOf(pSourceGrid);
    const int32_t nSourceEquip = pSourceGrid != nullptr ? EquipSlotFromMask(pSourceGrid->m_nSlotMask) : -1;
    const int32_t nSourceSlot = nSourceEquip != -1 ? nSourceEquip : pItem->m_nColumn + pItem->m_nRow * 5;
    const int32_t nTargetSlot = nEquip != -1 ? nEquip : pTarget->m_nColumn + pTarget->m_nRow * 5;
    // Items in cargo cannot be used directly from there.
    if (nSourcePlace == kPlaceCargo) {
        return 0;
    }
    const int32_t nSourceBase = BagBaseOf(pSourceGrid);
    const int32_t nTargetBase = GetPageBaseSlot(this);
    if (g_pObjectManager != nullptr &&
        IsBagPageLocked(g_pObjectManager->m_OwnCharacter.m_aInventory, GetBagSlotPage(nSourceBase))) {
        return 1;
    }
    // Places and slots are worked out before the stack is touched: pStack may be pItem itself and
    // be deleted below, yet ClearUsedSlot still needs them.
    MsgUseItem msg = BuildUseItem(nSourcePlace, nSourceSlot + nSourceBase, nPlace, nTargetSlot + nTargetBase);
    Send(&msg, sizeof(msg));
    // Set only after a request was sent, so a refused try does not lengthen the wait.
    rLastUse = uNow;

    int32_t nAmount = 0;
    SGridControlItem* pStack =
        pSourceGrid != nullptr ? pSourceGrid->PickItemAt(pItem->m_nColumn, pItem->m_nRow) : pItem;
    if (pStack != nullptr && pStack->GetItem() != nullptr) {
        const int32_t nCode = pStack->GetItemCode();
        // Codes 2330..2389 count as amount 0, so such an item vanishes on its first use whatever
        // amount it carries.
        nAmount = nCode >= 2330 && nCode <= 2389 ? 0 : GetItemAmount(*pStack->GetItem());
        if (nAmount <= 1) {
            if (pSourceGrid != nullptr) {
                // Taken out of the grid before the deletion, so the grid keeps no pointer to a
                // freed item.
                pSourceGrid->TakeItemAt(pItem->m_nColumn, pItem->m_nRow);
            }
            delete pStack; // lets the cursor and the shared pointers go
        } else {
            // A stack of 3 becomes 2; the number and its drawn text are changed together so that
            // the display matches.
            SetItemAmount(*pStack->GetItem(), nAmount - 1);
            std::snprintf(pStack->m_Sprite.m_szText, sizeof(pStack->m_Sprite.m_szText), "%2d", nAmount - 1);
            pStack->m_Font.SetText(pStack->m_Sprite.m_szText, pStack->m_Sprite.m_dwColor, 0);
        }
    }
    if (g_pCursor != nullptr) {
        g_pCursor->EndDrag();
    }
    // Amounts 0 and 1 both mean nothing is left. The amount also stays 0 when no stack was found,
    // so the slot is emptied in that case too.
    if (nAmount <= 1) {
        ClearUsedSlot(nSourcePlace, nSourceSlot + nSourceBase);
    }
    return 2;
}

// Gives bit 30 of the learned mask as 1 or 0 for the equip check; without an object manager it is
// 0.
int32_t GetStageRuleFlag() {
    return g_pObjectManager != nullptr && (g_pObjectManager->m_OwnCharacter.m_dwLearnedMask & (1u << 30)) != 0 ? 1 : 0;
}

// Returns 1 when the normal move may go on. Outside equipment any item except a skill passes; for
// equipment the character's own state decides. With bTestOnly set to 0 it may also send a request,
// so a mere check must pass a nonzero value.
int32_t SGridControl::CanDropItem(SGridControlItem* pItem, int32_t bTestOnly) {
    if (pItem == nullptr || pItem->GetItem() == nullptr || IsSkillItemCode(pItem->GetItemCode())) {
        return 0;
    }
    if (PlaceOf(this) != kPlaceEquipment) {
        return 1;
    }
    if (g_pObjectManager == nullptr) {
        return 0;
    }
    const CharacterRecord& rOwn = g_pObjectManager->m_OwnCharacter;
    const ItemSlot& rItem = *pItem->GetItem();
    const int32_t nFace = rOwn.m_aEquipment[0].m_nItemCode;
    const int32_t m = GetItemAbility(rItem, kEffectSlotMask);
    constexpr int32_t kHandGrid = 65556;
    constexpr int32_t kOffHandSlot = 6;
    // Masks 64 (bit 6) and 192 (bits 6 and 7) get special treatment on this grid: while equipment
    // slot 6 is empty, the item goes there instead of into the grid it was dropped on.
    if (m_nControlId == kHandGrid && (m == 64 || m == 192)) {
        const SGridControl* pFrom = pItem->m_pOwnerGrid;
        if (rOwn.m_aEquipment[kOffHandSlot].m_nItemCode < 1) {
            // Both a test and a failed equip check end with 0 and send nothing.
            if (bTestOnly != 0 || CanEquipItem(rItem, GetEquipStatBlock(rOwn), kOffHandSlot, nFace, rOwn.m_aEquipment,
                                               nFace, GetStageRuleFlag()) == 0) {
                return 0;
            }
            MsgMoveItem msg = BuildMoveItem(kPlaceEquipment, kOffHandSlot, PlaceOf(pFrom), SourceSlotOf(*pItem));
            Send(&msg, sizeof(msg));
            // Still 0 after sending, since the move has been requested and the caller must not
            // start another.
            return 0;
        }
        // An item already worn in slot 6 cannot be moved from there to this grid.
        if (PlaceOf(pFrom) == kPlaceEquipment && pFrom != nullptr && EquipSlotFromMask(pFrom->m_nSlotMask) == 6) {
            return 0;
        }
    }
    // The ordinary case checks against the slot of this grid, including a 64 or 192 item when slot
    // 6 is taken by another one.
    return CanEquipItem(rItem, GetEquipStatBlock(rOwn), EquipSlotFromMask(m_nSlotMask), nFace, rOwn.m_aEquipment, nFace,
                        GetStageRuleFlag()) != 0
               ? 1
               : 0;
}
