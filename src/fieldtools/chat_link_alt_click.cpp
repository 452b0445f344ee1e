// Alt+click on an own item: the source slot by grid, the checks, and one create request per 500 ms. The
// press that made a request and the releases right after it are taken, so the grid never picks the item up.
#include "fieldtools/chat_link_alt_click.h"

#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_state_internal.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"

namespace {

// Turns an Alt+click in an item grid into a link request. A release is settled first, from the
// marks its press left in the shared ChatLinkState; a press is mapped by FindSource to a kind and
// slot, SourceItem looks up the own item there, and the request goes out when that item's code
// matches the one picked in the grid. A press that reaches these checks is taken even when it is
// refused, so its release must be taken as well.
constexpr int32_t kBagPageColumns = 5;
constexpr int32_t kBagPageSlots = 30;
constexpr int32_t kCargoPageSlots = 40;
constexpr int32_t kBagLastPage = 3;
constexpr int32_t kCargoGridKind = 2;
constexpr int32_t kNoEquipmentLinkKind = 5;
// Four pages (0 to 3) of 30 bag slots or 40 cargo slots.
constexpr int32_t kBagLinkSlots = 120;
constexpr int32_t kCargoLinkSlots = 160;
constexpr int32_t kEquipmentFirstLinkSlot = 1;
constexpr int32_t kEquipmentLastLinkSlot = 19;

struct LinkSource {
    int32_t nKind = -1; // -1: the grid holds nothing to link
    int32_t nSlot = -1;
};

// Numbers slots through page, row and column: on bag page index 1, column 3 and row 2 give 30 + 3
// + 10 = 43. An empty cell counts as column 0 and row 0; the caller refuses it because no item was
// picked.
LinkSource FindSource(const SGridControl& rGrid, const SGridControlItem* pItem) {
    const int32_t nId = rGrid.m_nControlId;
    const int32_t nColumn = pItem != nullptr ? pItem->m_nColumn : 0;
    const int32_t nRow = pItem != nullptr ? pItem->m_nRow : 0;
    if (nId >= kBagPageGridFirst && nId <= kBagPageGridFirst + kBagLastPage) {
        return {kLinkSourceBag, (nId - kBagPageGridFirst) * kBagPageSlots + nColumn + nRow * kBagPageColumns};
    }
    // The control id alone is not enough for cargo; a grid of another kind goes on to the
    // equipment test.
    if (nId >= kCargoPageGridFirst && nId <= kCargoPageGridFirst + kBagLastPage &&
        rGrid.m_nGridKind == kCargoGridKind) {
        return {kLinkSourceCargo, (nId - kCargoPageGridFirst) * kCargoPageSlots + nColumn + nRow * kBagPageColumns};
    }
    if (rGrid.m_nSlotMask != 0 && rGrid.m_nGridKind != kNoEquipmentLinkKind) {
        return {kLinkSourceEquipment, SGridControl::EquipSlotFromMask(rGrid.m_nSlotMask)};
    }
    return {};
}

// The own item a source slot addresses; null outside the slot's range.
const ItemSlot* SourceItem(const LinkSource& r) {
    ObjectManager& rManager = *g_pObjectManager;
    switch (r.nKind) {
    case kLinkSourceBag:
        return r.nSlot >= 0 && r.nSlot < kBagLinkSlots ? &rManager.m_OwnCharacter.m_aInventory[r.nSlot] : nullptr;
    case kLinkSourceCargo:
        return r.nSlot >= 0 && r.nSlot < kCargoLinkSlots ? &rManager.m_aStorage[r.nSlot] : nullptr;
    case kLinkSourceEquipment:
        // Slot 0 is outside the linkable range and gives null, which the caller answers with the
        // refusal notice.
        return r.nSlot >= kEquipmentFirstLinkSlot && r.nSlot <= kEquipmentLastLinkSlot
                   ? &rManager.m_OwnCharacter.m_aEquipment[r.nSlot]
                   : nullptr;
    default:
        return nullptr;
    }
}

const char* ChatInputText() {
    KXFieldScene* pScene = GetFieldScene();
    return pScene != nullptr && pScene->m_pChatEditBox != nullptr ? pScene->m_pChatEditBox->m_szInput : "";
}

} // namespace

int32_t OnChatLinkGridClick(SGridControl* pGrid, uint32_t uMessage, int32_t nColumn, int32_t nRow) {
    ChatLinkState& s = MutableChatLinkState();
    const bool bAlt = plat::GetKeyState(plat::VK_MENU) < 0;
    const uint32_t uNow = GetGameTimeNow();

    if (uMessage == plat::WM_LBUTTONUP) {
        // A further release within the window after a taken one is taken too. The unsigned
        // subtraction stays right when the clock wraps past zero.
        const bool bTaken = s.gridPressConsumed != 0 ||
                            (s.lastReleaseSwallowTime != 0 && uNow - s.lastReleaseSwallowTime < kLinkReleaseSwallowMs);
        if (s.gridPressConsumed != 0) {
            // Zero means no time noted yet, so a stamp must never be stored as 0.
            s.lastReleaseSwallowTime = StampNotZero(uNow);
        }
        s.gridPressConsumed = 0;
        return bTaken ? 1 : 0;
    }
    // A press arriving before the last one's release, shortly after a request, is taken without
    // asking again. Later than that the mark is stale and is cleared below.
    if (s.gridPressConsumed != 0 && s.lastCreateTime != 0 && uNow - s.lastCreateTime < kLinkReleaseSwallowMs) {
        return 1;
    }
    s.gridPressConsumed = 0;

    if (!bAlt || s.linksEnabled == 0 || pGrid == nullptr || g_pObjectManager == nullptr) {
        return 0;
    }
    // With an item on the cursor the click is left to the grid, Alt or not.
    if (g_pCursor != nullptr && g_pCursor->m_pCarried != nullptr) {
        return 0;
    }
    SGridControlItem* pItem = pGrid->PickItemAt(nColumn, nRow);
    const LinkSource source = FindSource(*pGrid, pItem);
    if (source.nKind < 0) {
        return 0;
    }
    // Set before the checks, so that the release of a refused press is taken like that of a
    // successful one.
    s.gridPressConsumed = 1;
    const ItemSlot* pPicked = pItem != nullptr ? pItem->GetItem() : nullptr;
    const ItemSlot* pSource = SourceItem(source);
    if (pPicked == nullptr || pPicked->m_nItemCode <= 0 || pSource == nullptr ||
        pSource->m_nItemCode != pPicked->m_nItemCode) {
        ShowChatLinkNotice(GetStringById(kLinkRefusedText, "This item cannot be linked."));
        return 1;
    }
    // Labels are matched against the current input before they are counted, so the limit goes by
    // the text as it stands now.
    PruneChatLinkLabels(ChatInputText());
    if (s.labelCount >= kChatLinkMaxLabels) {
        ShowChatLinkNotice(GetStringById(kLinkLimitText, "Up to 2 item links in one message."));
        return 1;
    }
    // A press that comes too soon is dropped without a notice but still kept from the grid.
    if (s.lastCreateTime != 0 && uNow - s.lastCreateTime < kLinkCreateIntervalMs) {
        return 1;
    }
    s.lastCreateTime = StampNotZero(uNow);
    RequestLinkSnapshot(kItemLinkCreate, source.nKind, source.nSlot, 0);
    return 1;
}
