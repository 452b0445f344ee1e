// The player shop's trading roads: the price box's OK that puts a storage item on sale, and the confirm
// box's visit, withdrawal and purchase of a listing.
#include "trade/player_shop_sales.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "trade/player_shop_controls.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"

namespace {

// Turns the answers of the price box and the confirm box into shop requests. ConfirmPrice checks
// the typed text, finds the stored item and sends the listing; the OnPlayerShopConfirm methods
// send the visit, withdrawal and purchase. The selected entry, sale type and storage slot come
// from shared window state, so they must be set before the box is answered. Each encoder starts
// from a zeroed record and only fills it; sending is a separate step.
constexpr int32_t kPriceFieldId = 565889;
constexpr int32_t kChatInputId = 65671;
constexpr int32_t kChatSideId = 90113;
constexpr int32_t kPlayerMenuId = 640;
constexpr int32_t kStoragePageSlots = 40;
constexpr int32_t kStorageColumns = 5;
constexpr int32_t kStorageSlots = 160;
constexpr int32_t kKindBrowsing = 29;
constexpr uint32_t kPriceNoticeMs = 1000;
constexpr uint32_t kVisitNoticeMs = 5000;
constexpr uint32_t kSaleTypeNoticeMs = 5000;

// Zeroing comes first because encoders rely on it: the purchase's m_abyZero and the bytes after a
// short shop name are not written again. T must be a plain record with a MsgHeader named m_header.
template <typename T> void StartRecord(T& rMsg, uint16_t wType, uint16_t wClientId) {
    std::memset(&rMsg, 0, sizeof(rMsg));
    rMsg.m_header.m_wSize = uint16_t(sizeof(rMsg));
    rMsg.m_header.m_wType = wType;
    rMsg.m_header.m_wId = wClientId;
}

template <typename T> void Send(T& rMsg) {
    SendGameMessage(reinterpret_cast<uint8_t*>(&rMsg), int(sizeof(rMsg)));
}

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

// Without an object manager the gold counts as 0, so purpose 0 then refuses any amount above 0.
int32_t OwnGold() {
    return g_pObjectManager != nullptr ? GetRecordGold(g_pObjectManager->m_OwnCharacter) : 0;
}

// The selected listing, or null (with a log line for a named road) when the selection is outside the table.
PlayerShopEntry* SelectedEntry(KXFieldScene& r, const char* szRoad) {
    const int32_t n = g_nPlayerShopSelectedEntry;
    // The index is checked on each use, since a negative value is a normal "nothing selected"
    // state.
    PlayerShopEntry* p = n >= 0 && n < kPlayerShopEntryCount ? &r.m_PlayerShopTable.m_aEntries[n] : nullptr;
    if (p == nullptr && szRoad != nullptr) {
        char sz[96];
        std::snprintf(sz, sizeof(sz), "Player shop %s: no listing %d\r\n", szRoad, g_nPlayerShopSelectedEntry);
        WriteLogLine(sz);
    }
    return p;
}

// The shop name as the texts show it: server names may fill all 24 bytes, so the text ends at 23.
void ShopNameOf(const PlayerShopEntry& rEntry, char (&szName)[kPlayerShopNameBytes]) {
    const size_t uLength = strnlen(rEntry.m_szShopName, kPlayerShopNameBytes - 1);
    std::memcpy(szName, rEntry.m_szShopName, uLength);
    szName[uLength] = '\0';
}

// The talk ends even when the menu control is not found: only the hiding depends on it.
void LeaveTalk(KXFieldScene& r) {
    if (SControl* p = playershop::FindControl(r, kPlayerMenuId)) {
        p->SetVisible(0);
    }
    r.m_nTalkNpcId = 0;
}

void FocusPrice(KXFieldScene& r, SEditableText* pPrice) {
    if (r.m_pControlContainer != nullptr && pPrice != nullptr) {
        r.m_pControlContainer->SetFocus(pPrice);
    }
}

// Puts the chosen storage item on sale; false when the item is no longer in the storage grid.
bool SendListing(KXFieldScene& r, int64_t nPrice) {
    const int32_t nSlot = g_nPlayerShopStorageSlot;
    // Slot 57 lies on page 1 at place 17, so column 2, row 3 of that grid. ConfirmPrice has
    // already excluded negative slots; those from 160 up get no grid and end as "not found".
    const int32_t nPage = nSlot / kStoragePageSlots;
    SGridControl* pCargo = nSlot < kStorageSlots ? r.m_apCargoGrids[nPage] : nullptr;
    const int32_t nInPage = nSlot % kStoragePageSlots;
    SGridControlItem* pItem =
        pCargo != nullptr ? pCargo->PickItemAt(nInPage % kStorageColumns, nInPage / kStorageColumns) : nullptr;
    // The slot was chosen earlier and the grid may have changed since, so the item is looked up
    // again at the moment of sending.
    if (pItem == nullptr || pItem->GetItem() == nullptr) {
        std::printf("Item no Cargo nao encontrado!\n");
        return false;
    }
    PlayerShopEntry* pEntry = SelectedEntry(r, "listing");
    if (pEntry == nullptr) {
        return false;
    }
    pItem->m_Sprite.m_dwColor = kGridFlaggedColor;
    // The price has passed the purpose 4 check and lies in 0..1999999999, so narrowing it to 32
    // bits loses nothing. The shop name comes from the selected entry, the sale type from the
    // window state.
    MsgPlayerShopList msg = EncodePlayerShopList(OwnClientId(), g_nPlayerShopSaleType, nSlot,
                                                 static_cast<int32_t>(static_cast<uint32_t>(nPrice)),
                                                 pEntry->m_szShopName, *pItem->GetItem());
    Send(msg);
    // The slot is spent: another OK finds -1, and ConfirmPrice then skips the sending until a new
    // slot is chosen. This must follow the encoding, although the local copy nSlot would still
    // hold the old number.
    g_nPlayerShopStorageSlot = -1;
    pEntry->m_nSaleType = -1;
    return true;
}

} // namespace

MsgPlayerShopList EncodePlayerShopList(uint16_t wClientId, int32_t nSaleType, int32_t nStorageSlot, int32_t nPrice,
                                       const char (&szShopName)[kPlayerShopNameBytes], const ItemSlot& rItem) {
    MsgPlayerShopList msg;
    StartRecord(msg, MSG_PlayerShopList, wClientId);
    msg.m_nSaleType = nSaleType;
    msg.m_nStorageSlot = nStorageSlot;
    msg.m_nPrice = nPrice;
    std::memcpy(msg.m_szShopName, szShopName, strnlen(szShopName, kPlayerShopNameBytes - 1));
    msg.m_Item = rItem;
    return msg;
}

MsgPlayerShopRequest EncodePlayerShopRequest(uint16_t wClientId, int32_t nSaleType, int32_t nEntry) {
    MsgPlayerShopRequest msg;
    StartRecord(msg, MSG_PlayerShopRequest, wClientId);
    msg.m_nSaleType = nSaleType;
    msg.m_nEntry = nEntry;
    return msg;
}

MsgShopRequest2802 EncodeShopRequest2802(uint16_t wClientId, int32_t nSellerId, int32_t nZero) {
    MsgShopRequest2802 msg;
    StartRecord(msg, MSG_ShopRequest2802, wClientId);
    msg.m_nSellerId = nSellerId;
    msg.m_nZero = nZero;
    return msg;
}

// The index is passed separately because an entry does not hold its own position. The other values
// go back as the table holds them, so price and item are those the player was shown.
MsgShopBuy EncodeShopBuy(uint16_t wClientId, const PlayerShopEntry& rEntry, int32_t nEntry) {
    MsgShopBuy msg;
    StartRecord(msg, MSG_ShopBuy, wClientId);
    msg.m_nSaleType = rEntry.m_nSaleType;
    msg.m_nStorageSlot = rEntry.m_nStorageSlot;
    msg.m_nEntry = nEntry;
    msg.m_nPrice = rEntry.m_nPrice;
    msg.m_nPassThrough = rEntry.m_nPassThrough;
    msg.m_nSellerId = rEntry.m_nSellerId;
    msg.m_Item = rEntry.m_Item;
    return msg;
}

// The order of the tests decides the answer: "all", then empty, then a bad amount, then the limit.
// For purpose 4, "1999999999" is accepted, "2000000000" is OverLimit and "12%" becomes "12!" and
// is BadAmount. szText must be writable and end with a NUL.
PlayerShopPriceCheck CheckPlayerShopPrice(int32_t nPurpose, char* szText, int32_t nOwnGold, int64_t* pnValue) {
    *pnValue = 0;
    if (std::strcmp(szText, "all") == 0) {
        return PlayerShopPriceCheck::All;
    }
    bool bNumeric = true;
    for (char* p = szText; *p != '\0'; ++p) {
        if (*p == '%') {
            *p = '!';
        }
        if (*p < '0' || *p > '9') {
            bNumeric = false;
        }
    }
    // Digits past what 64 bits hold read as the largest value, which the limit then refuses.
    const int64_t nValue = static_cast<int64_t>(std::strtoll(szText, nullptr, 10));
    *pnValue = nValue;
    // An empty text passes the digit loop as numeric with value 0, so without this test it would
    // be accepted as a price of 0.
    if (szText[0] == '\0') {
        return PlayerShopPriceCheck::Empty;
    }
    // The five purposes listed may hold other text than digits. With purpose 3, "5x" is accepted
    // and the value is 5, read from the leading digits; purpose 12 has its own digit test with its
    // own result.
    const bool bPlainAmount = nPurpose != 12 && nPurpose != 11 && nPurpose != 8 && nPurpose != 3 && nPurpose != 6;
    if (bPlainAmount && (!bNumeric || nValue < 0 || (nPurpose == 0 && nValue > nOwnGold))) {
        return PlayerShopPriceCheck::BadAmount;
    }
    if (nPurpose == 12 && !bNumeric) {
        return PlayerShopPriceCheck::BadSplit;
    }
    if (nPurpose == 4 && nValue > kPlayerShopPriceLimit) {
        return PlayerShopPriceCheck::OverLimit;
    }
    return PlayerShopPriceCheck::Accepted;
}

namespace playershop {

// A refused price leaves the box open, in some cases with the focus back on the field. An accepted
// one sends the listing, then closes and empties the box.
void ConfirmPrice(KXFieldScene& r) {
    auto* pPrice = dynamic_cast<SEditableText*>(FindControl(r, kPriceFieldId));
    if (g_nPlayerShopSaleType == -1) {
        r.ShowNotice(GetStringById(1864, "Selecione qual tipo de venda para o item"), kSaleTypeNoticeMs);
        return;
    }
    char szEmpty[1] = {};
    // A missing edit field reads as empty text and ends in the Empty case, where FocusPrice does
    // nothing for a null field.
    char* szText = pPrice != nullptr ? pPrice->m_szInput : szEmpty;
    int64_t nValue = 0;
    PlayerShopPriceCheck eCheck = CheckPlayerShopPrice(r.m_nPendingInputCode, szText, OwnGold(), &nValue);
    // With purpose 3, "5x" gets through the first check, and this second one turns it into
    // BadAmount.
    if (eCheck == PlayerShopPriceCheck::Accepted && r.m_nPendingInputCode != 4) {
        // Another road may have changed the shared purpose word while the box stayed open; what goes out is
        // still a price, so the price's own checks apply.
        eCheck = CheckPlayerShopPrice(4, szText, OwnGold(), &nValue);
    }
    switch (eCheck) {
    case PlayerShopPriceCheck::All:
        return;
    case PlayerShopPriceCheck::Empty:
        FocusPrice(r, pPrice);
        return;
    case PlayerShopPriceCheck::BadAmount:
        r.ShowNotice(GetStringById(34, ""), kPriceNoticeMs);
        FocusPrice(r, pPrice);
        if (SControl* p = FindControl(r, kChatSideId)) {
            p->SetVisible(0);
        }
        return;
    case PlayerShopPriceCheck::BadSplit:
        r.ShowNotice(GetStringById(409, ""), kPriceNoticeMs);
        return;
    case PlayerShopPriceCheck::OverLimit: {
        // The text names the first refused value, 2000000000, which still fits the 32-bit
        // argument.
        char sz[128];
        FormatStringById(sz, sizeof(sz), 1865, "Limite para definicao de valores e de ate %2d",
                         int32_t(kPlayerShopPriceLimit + 1));
        r.ShowNotice(sz, kPriceNoticeMs);
        FocusPrice(r, pPrice);
        return;
    }
    case PlayerShopPriceCheck::Accepted:
        break;
    }
    // If no slot or entry is chosen, or the grid is missing, nothing is sent, yet the box still
    // closes below.
    if (g_nPlayerShopStorageSlot >= 0 && g_nPlayerShopSelectedEntry >= 0 && r.m_pPlayerShopGrid != nullptr) {
        // On failure the box stays open with its text, so the typed price is not lost.
        if (!SendListing(r, nValue)) {
            return;
        }
    }
    if (r.m_pControlContainer != nullptr) {
        r.m_pControlContainer->SetFocus(nullptr);
    }
    HidePriceBox(r);
    if (pPrice != nullptr) {
        pPrice->SetInputText("");
    }
    // With the chat line locked, the focus goes back to the chat input. This has to come after the
    // focus was cleared above.
    if (g_nChatLineLock == 1 && r.m_pControlContainer != nullptr) {
        if (SControl* pChat = FindControl(r, kChatInputId)) {
            r.m_pControlContainer->SetFocus(pChat);
        }
    }
}

} // namespace playershop

// The request needs only the seller id from the confirm box. The selected entry serves the notice
// alone, so without a selection the visit is still sent, just silently.
void KXFieldScene::OnPlayerShopConfirmVisit(int32_t nZero, int32_t nSellerId) {
    if (const PlayerShopEntry* pEntry = SelectedEntry(*this, nullptr)) {
        char szName[kPlayerShopNameBytes];
        ShopNameOf(*pEntry, szName);
        char sz[160];
        FormatStringById(sz, sizeof(sz), 1948, "Acesso confirmado com sucesso. Anuncios da loja %s", szName);
        ShowNotice(sz, kVisitNoticeMs);
    }
    MsgShopRequest2802 msg = EncodeShopRequest2802(OwnClientId(), nSellerId, nZero);
    Send(msg);
    LeaveTalk(*this);
}

void KXFieldScene::OnPlayerShopConfirmRemove(int32_t nEntry, int32_t nSaleType) {
    if (m_pPlayerShopGrid != nullptr) {
        // The grid returns to browsing at once, before any answer to the withdrawal.
        m_pPlayerShopGrid->m_nGridKind = kKindBrowsing;
    }
    MsgPlayerShopRequest msg = EncodePlayerShopRequest(OwnClientId(), nSaleType, nEntry);
    Send(msg);
    LeaveTalk(*this);
}

void KXFieldScene::OnPlayerShopConfirmBuy() {
    std::printf("Pacote de inicio de negociacao preparado.\n");
    // Without a valid selection only a log line is written and no request leaves.
    if (const PlayerShopEntry* pEntry = SelectedEntry(*this, "purchase")) {
        MsgShopBuy msg = EncodeShopBuy(OwnClientId(), *pEntry, g_nPlayerShopSelectedEntry);
        Send(msg);
    }
}
