// Item uses that wait for a choice: the item of window 8705 with the buttons the player selected (969),
// the item of a confirm box (883), and the naming item's text entry (972 kept for the rename); and the uses
// of the keys: the quick slots and the first HP or MP potion of the bags.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_scene.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/grid_hooks.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

constexpr uint32_t kItemUseSpacingMs = 200;
constexpr int kItemKindAbility = 38;
constexpr int32_t kKindMountPotion = 15;
constexpr int32_t kKindSilent = 19;
constexpr int32_t kMountSlot = 14;
constexpr int32_t kKindConfirmed = 14;
constexpr int32_t kSelectionWindowId = 8705;
constexpr int kSelectionButtons = 100;
constexpr int32_t kConfirmedItemGridId = 65554;
constexpr uint16_t kMsgUseItem = 883;
constexpr uint16_t kMsgFieldRequest969 = 969;
constexpr uint16_t kMsgFieldRequest972 = 972;
constexpr size_t kUseItemBytes = 36;
constexpr size_t kRequest969Bytes = 52;
constexpr int kBagColumns = 5;
constexpr int32_t kInventorySlots = 124;
constexpr int32_t kAlwaysGoFirst = 2330;
constexpr int32_t kAlwaysGoLast = 2389;
constexpr int kSoundUse = 41;
constexpr int kSoundUseLoud = 54;
constexpr int kSoundConfirmedUse = 47;
constexpr int32_t kNamingInputCode = 6;
constexpr int32_t kNamingPromptText = 349;
constexpr int32_t kNamingTextLimit = 16;
constexpr int32_t kPromptTextId = 65888;
constexpr int32_t kEntryFieldId = 65889;
constexpr int32_t kEntryPanelId = 65885;
constexpr int32_t kEntryRaisedId = 574;
constexpr char kQuickSlotKeys[] = "QWERT";
constexpr int32_t kRefreshQuickUse = 0x10;
constexpr int kBagRows = 6;
constexpr int32_t kKindPotion = 1;
// The potions the keys and the automatic hunting look for, in the order the codes are listed.
constexpr int32_t kHpPotionCodes[] = {4097, 3431, 3322, 3477, 400, 401, 402, 403, 404, 428,
                                      429,  430,  431,  680,  681, 682, 683, 684, 685};
constexpr int32_t kMpPotionCodes[] = {3323, 3472, 405, 406, 407, 408, 409, 432, 433,
                                      434,  435,  686, 687, 688, 689, 690, 691};

bool WithinSpacing(uint32_t uLast, uint32_t uNow) {
    return uLast != 0 && uNow - uLast < kItemUseSpacingMs;
}

// The cell index of an item in its grid: the equipment slot of the grid's mask, else row x 5 + column.
int32_t CellIndex(const SGridControl& rGrid, int32_t nColumn, int32_t nRow) {
    const int32_t nEquip = SGridControl::EquipSlotFromMask(rGrid.m_nSlotMask);
    return nEquip != -1 ? nEquip : nRow * kBagColumns + nColumn;
}

int32_t PageOf(const SGridControl& rGrid) {
    return rGrid.m_nControlId - kBagPageGridFirst;
}

void FillHeader(uint8_t* p, size_t uSize, uint16_t wType) {
    std::memset(p, 0, uSize);
    SetMsgU16(p, 0, uint16_t(uSize));
    SetMsgType(p, wType);
    SetMsgU16(p, 6, GridRequestOwnId());
}

void PutOwnPosition(uint8_t* p, const KXHuman* pHuman) {
    if (pHuman != nullptr) {
        SetMsgU16(p, 28, uint16_t(int16_t(pHuman->m_afPosition[0])));
        SetMsgU16(p, 30, uint16_t(int16_t(pHuman->m_afPosition[2])));
    }
}

void PlayUseSound(int32_t nKind) {
    if (nKind == kKindSilent) {
        return;
    }
    PlaySoundById(nKind >= 11 && nKind <= 13 ? kSoundUseLoud : kSoundUse, 0, 0);
}

// The last of a stack has been used: it leaves its cell and its inventory slot, and a drag of it ends. A drag
// of any other item goes on, so a key that uses a potion never drops what the player is carrying.
void RemoveUsedUpItem(SGridControlItem* pItem, int32_t nSlot) {
    if (g_pCursor != nullptr && g_pCursor->m_pCarried == pItem) {
        g_pCursor->EndDrag();
    }
    if (SGridControl* pGrid = pItem->m_pOwnerGrid; pGrid != nullptr) {
        pGrid->TakeItemWithOrigin(pItem->m_nColumn, pItem->m_nRow);
    }
    delete pItem; // the shared item pointers let go
    if (g_pObjectManager != nullptr && nSlot >= 0 && nSlot < kInventorySlots) {
        g_pObjectManager->m_OwnCharacter.m_aInventory[nSlot] = ItemSlot{};
    }
}

// One use off the stack (items 2330..2389 always go); the last one leaves its grid and its inventory slot.
void ConsumeOne(SGridControlItem* pItem, int32_t nSlot, bool bAlwaysGoCodes) {
    ItemSlot* pSlot = pItem->GetItem();
    const int32_t nCode = pItem->GetItemCode();
    const bool bAlwaysGo = bAlwaysGoCodes && nCode >= kAlwaysGoFirst && nCode <= kAlwaysGoLast;
    const int32_t nAmount = bAlwaysGo || pSlot == nullptr ? 0 : GetItemAmount(*pSlot);
    if (1 < nAmount) {
        SetItemAmount(*pSlot, nAmount - 1);
        std::snprintf(pItem->m_Sprite.m_szText, sizeof(pItem->m_Sprite.m_szText), "%2d", nAmount - 1);
        pItem->m_Font.SetText(pItem->m_Sprite.m_szText, pItem->m_Sprite.m_dwColor, 0);
        return;
    }
    RemoveUsedUpItem(pItem, nSlot);
}

void SetAmountLabel(SGridControlItem* pItem, int32_t nAmount) {
    std::snprintf(pItem->m_Sprite.m_szText, sizeof(pItem->m_Sprite.m_szText), "%2d", nAmount);
    pItem->m_Font.SetText(pItem->m_Sprite.m_szText, pItem->m_Sprite.m_dwColor, 0);
}

template <size_t N> bool IsOneOfCodes(int32_t nCode, const int32_t (&anCodes)[N]) {
    return std::find(std::begin(anCodes), std::end(anCodes), nCode) != std::end(anCodes);
}

void MarkRightDrag() {
    if (g_pEventTranslator != nullptr) {
        g_pEventTranslator->m_nRightPressConsumed = 1;
    }
}

} // namespace

int32_t KXFieldScene::UseItemWithSelection() {
    int32_t& rColumn = g_FieldItemState.m_nListWindowColumn;
    int32_t& rRow = g_FieldItemState.m_nListWindowRow;
    if (m_pControlContainer == nullptr || m_pControlContainer->FindControl(kSelectionWindowId) == nullptr ||
        rColumn < 0 || rRow < 0 || m_pCurrentBagGrid == nullptr) {
        return 0;
    }
    SGridControl& rGrid = *m_pCurrentBagGrid;
    SGridControlItem* pItem = rGrid.PickItemAt(rColumn, rRow);
    const uint32_t uNow = GetGridClock();
    if (pItem == nullptr || pItem->GetItem() == nullptr || WithinSpacing(m_nLastItemUseTime, uNow)) {
        return 0;
    }
    const int32_t nKind = GetItemAbility(*pItem->GetItem(), kItemKindAbility);
    const int32_t nCell = CellIndex(rGrid, pItem->m_nColumn, pItem->m_nRow);
    const int32_t nPage = PageOf(rGrid);
    const int32_t nSlot = nCell < kBagPageSlots && nPage >= 0 && nPage < 4 ? nPage * kBagPageSlots + nCell : nCell;
    uint8_t m[kRequest969Bytes];
    FillHeader(m, sizeof(m), kMsgFieldRequest969);
    SetMsgU32(m, 12, 1);
    SetMsgU32(m, 16, uint32_t(nSlot));
    SetMsgU32(m, 24, nKind == kKindMountPotion ? uint32_t(kMountSlot) : 0u);
    PutOwnPosition(m, m_pMyHuman);
    for (int i = 0; i < kSelectionButtons; ++i) {
        if (m_apPickerButtons[i] != nullptr && m_apPickerButtons[i]->m_bSelected != 0) {
            SetBitInArray(m + 34, i);
        }
    }
    SendGridRequest(m, int(sizeof(m)));
    m_nLastItemUseTime = StampNotZero(uNow);
    rColumn = -1;
    rRow = -1;
    ConsumeOne(pItem, nSlot, false);
    PlayUseSound(nKind);
    RefreshStatusPanel(0);
    return 1;
}

int32_t KXFieldScene::UseConfirmedItem(int32_t nColumn, int32_t nRow) {
    auto* pGrid = m_pControlContainer != nullptr
                      ? dynamic_cast<SGridControl*>(m_pControlContainer->FindControl(kConfirmedItemGridId))
                      : nullptr;
    SGridControlItem* pItem = pGrid != nullptr ? pGrid->PickItemAt(nColumn, nRow) : nullptr;
    const uint32_t uNow = GetGridClock();
    if (pItem == nullptr || pItem->GetItem() == nullptr || WithinSpacing(m_nLastItemUseTime, uNow) ||
        GetItemAbility(*pItem->GetItem(), kItemKindAbility) != kKindConfirmed) {
        return 0;
    }
    const int32_t nCell = CellIndex(*pGrid, pItem->m_nColumn, pItem->m_nRow);
    uint8_t m[kUseItemBytes];
    FillHeader(m, sizeof(m), kMsgUseItem);
    SetMsgU32(m, 12, uint32_t(kPlaceBag));
    SetMsgU32(m, 16, uint32_t(nCell));
    PutOwnPosition(m, m_pMyHuman);
    SendGridRequest(m, int(sizeof(m)));
    m_nLastItemUseTime = StampNotZero(uNow);
    MarkRightDrag();
    ConsumeOne(pItem, nCell, true);
    PlaySoundById(kSoundConfirmedUse, 0, 0);
    RefreshStatusPanel(0);
    return 1;
}

void KXFieldScene::PromptPetRename(SGridControlItem* pItem, int32_t nColumn, int32_t nRow) {
    // Only the prompt: nothing is sent, so the spacing is checked but not restarted.
    if (pItem == nullptr || m_pCurrentBagGrid == nullptr || WithinSpacing(m_nLastItemUseTime, GetGridClock())) {
        return;
    }
    const int32_t nPage = PageOf(*m_pCurrentBagGrid);
    const int32_t nBase = nPage * kBagPageSlots >= 0 && nPage * kBagPageSlots <= 90 ? nPage * kBagPageSlots : 0;
    uint8_t* m = m_PetRenameMessage;
    FillHeader(m, sizeof(m_PetRenameMessage), kMsgFieldRequest972);
    SetMsgU32(m, 12, 1);
    SetMsgU32(m, 16, uint32_t(nBase + CellIndex(*m_pCurrentBagGrid, nColumn, nRow)));
    SetMsgU16(m, 28, uint16_t(int16_t(nColumn)));
    SetMsgU16(m, 30, uint16_t(int16_t(nRow)));
    if (m_pControlContainer == nullptr) {
        return;
    }
    if (auto* pPrompt = dynamic_cast<SText*>(m_pControlContainer->FindControl(kPromptTextId)); pPrompt != nullptr) {
        pPrompt->SetText(GetStringById(kNamingPromptText, ""), 0);
    }
    m_nPendingInputCode = kNamingInputCode;
    if (auto* pField = dynamic_cast<SEditableText*>(m_pControlContainer->FindControl(kEntryFieldId)); pField) {
        pField->m_nMaxLength = kNamingTextLimit;
        // A name typed into an earlier prompt must not go out as this item's name.
        pField->SetInputText("");
        m_pControlContainer->SetFocus(pField);
    }
    for (int32_t nId : {kEntryPanelId, kEntryRaisedId}) {
        if (SControl* p = m_pControlContainer->FindControl(nId); p != nullptr) {
            p->SetVisible(1);
        }
    }
}

int32_t KXFieldScene::UseQuickSlotItem(int32_t nKey) {
    const char* pKey = nKey > 0 && nKey < 128 ? std::strchr(kQuickSlotKeys, std::toupper(nKey)) : nullptr;
    if (pKey == nullptr || *pKey == '\0') {
        return 0;
    }
    SGridControl* pQuick = m_apQuickUseGrids[pKey - kQuickSlotKeys];
    SGridControlItem* pShortcut = pQuick != nullptr ? pQuick->PickItemAt(0, 0) : nullptr;
    if (pShortcut == nullptr || pShortcut->GetItem() == nullptr) {
        return 0;
    }
    const int32_t nCode = pShortcut->GetItemCode();
    // The first bag item of the code, pages, then rows, then columns; and whether another one stays.
    SGridControlItem* pUsed = nullptr;
    int32_t nSlot = -1;
    int nSameCode = 0;
    for (int32_t page = 0; page < kFieldBagPages; ++page) {
        SGridControl* pBag = m_apBagGrids[page];
        for (int32_t row = 0; pBag != nullptr && row < kBagRows; ++row) {
            for (int32_t col = 0; col < kBagColumns; ++col) {
                SGridControlItem* p = pBag->PickItemWithOrigin(col, row);
                if (p == nullptr || p->GetItem() == nullptr || p->GetItemCode() != nCode) {
                    continue;
                }
                ++nSameCode;
                if (pUsed == nullptr) {
                    pUsed = p;
                    nSlot = page * kBagPageSlots + CellIndex(*pBag, col, row);
                }
            }
        }
    }
    const uint32_t uNow = GetGridClock();
    if (pUsed == nullptr || nSlot < 0 || nSlot >= kBagPageSlots * kFieldBagPages ||
        WithinSpacing(m_nLastItemUseTime, uNow)) {
        return 0;
    }
    SGridControl* pBag = pUsed->m_pOwnerGrid;
    uint8_t m[kUseItemBytes];
    FillHeader(m, sizeof(m), kMsgUseItem);
    SetMsgU32(m, 12, uint32_t(SGridControl::GetSourceKind(pBag->m_nSlotMask, pBag->m_nGridKind)));
    SetMsgU32(m, 16, uint32_t(nSlot));
    PutOwnPosition(m, m_pMyHuman);
    SendGridRequest(m, int(sizeof(m)));
    m_nLastItemUseTime = StampNotZero(uNow);
    const int32_t nAmount = GetItemAmount(*pUsed->GetItem());
    if (nAmount > 1) {
        SetItemAmount(*pUsed->GetItem(), nAmount - 1);
        SetAmountLabel(pUsed, nAmount - 1);
        SetAmountLabel(pShortcut, nAmount - 1);
    } else {
        // The item leaves the cell it was found at, so no other item of the page can go instead.
        RemoveUsedUpItem(pUsed, nSlot);
        if (nSameCode == 1) {
            delete pQuick->TakeItemWithOrigin(0, 0);
        }
    }
    PlaySoundById(kSoundUse, 0, 0);
    RefreshStatusPanel(kRefreshQuickUse);
    return 1;
}

namespace {

// Which potion of the bags is taken: the keys take the first listed one, the hunting the first it can drink.
enum class PotionPick { FirstListed, FirstDrinkable };

// The potion of the bags (pages, then rows, then columns), used at once: the request, one off the stack (the
// last one leaves its cell and the record), sound 41 and the status refresh with the quick-use flag. A first
// listed item of another kind sends nothing but still refreshes. The keys and the hunting both drink here.
template <size_t N> int32_t UseFirstPotion(KXFieldScene& rScene, const int32_t (&anCodes)[N], PotionPick ePick) {
    SGridControlItem* pFound = nullptr;
    int32_t nSlot = -1;
    for (int32_t page = 0; page < kFieldBagPages && pFound == nullptr; ++page) {
        SGridControl* pBag = rScene.m_apBagGrids[page];
        for (int32_t row = 0; pBag != nullptr && pFound == nullptr && row < kBagRows; ++row) {
            for (int32_t col = 0; col < kBagColumns; ++col) {
                SGridControlItem* p = pBag->PickItemWithOrigin(col, row);
                if (p != nullptr && p->GetItem() != nullptr && IsOneOfCodes(p->GetItemCode(), anCodes) &&
                    (ePick == PotionPick::FirstListed ||
                     GetItemAbility(*p->GetItem(), kItemKindAbility) == kKindPotion)) {
                    pFound = p;
                    nSlot = page * kBagPageSlots + CellIndex(*pBag, col, row);
                    break;
                }
            }
        }
    }
    if (pFound == nullptr || nSlot < 0 || nSlot >= kBagPageSlots * kFieldBagPages) {
        return 0;
    }
    const uint32_t uNow = GetGridClock();
    if ((rScene.m_pMyHuman != nullptr && rScene.m_pMyHuman->m_bAffect32 != 0) ||
        WithinSpacing(rScene.m_nLastItemUseTime, uNow)) {
        return 0;
    }
    if (GetItemAbility(*pFound->GetItem(), kItemKindAbility) == kKindPotion) {
        uint8_t m[kUseItemBytes];
        FillHeader(m, sizeof(m), kMsgUseItem);
        SetMsgU32(m, 12, uint32_t(kPlaceBag));
        SetMsgU32(m, 16, uint32_t(nSlot));
        PutOwnPosition(m, rScene.m_pMyHuman);
        SendGridRequest(m, int(sizeof(m)));
        rScene.m_nLastItemUseTime = StampNotZero(uNow);
        const int32_t nAmount = GetItemAmount(*pFound->GetItem());
        if (nAmount > 1) {
            SetItemAmount(*pFound->GetItem(), nAmount - 1);
            SetAmountLabel(pFound, nAmount - 1);
        } else {
            RemoveUsedUpItem(pFound, nSlot);
        }
        PlaySoundById(kSoundUse, 0, 0);
    }
    rScene.RefreshStatusPanel(kRefreshQuickUse);
    return 1;
}

} // namespace

int32_t KXFieldScene::UseFirstHpPotion() {
    return UseFirstPotion(*this, kHpPotionCodes, PotionPick::FirstListed);
}

int32_t KXFieldScene::UseFirstMpPotion() {
    return UseFirstPotion(*this, kMpPotionCodes, PotionPick::FirstListed);
}

// The hunting drinks the first potion it can: one of another kind earlier in the bags would otherwise end
// every step without a drink, however many real potions follow.
bool KXFieldScene::UseHpPotion() {
    return UseFirstPotion(*this, kHpPotionCodes, PotionPick::FirstDrinkable) != 0;
}

bool KXFieldScene::UseMpPotion() {
    return UseFirstPotion(*this, kMpPotionCodes, PotionPick::FirstDrinkable) != 0;
}
