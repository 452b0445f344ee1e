// The shared text-entry box (panel 65885): the gold buttons that open it, Enter, OK and Cancel, and what
// the typed text does by the pending input code.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/item_request_buffers.h"
#include "core/object_manager.h"
#include "field/field_bindings.h"
#include "field/field_scene.h"
#include "fieldinput/field_entry_messages.h"
#include "fieldinput/field_own_data.h"
#include "fieldinput/field_party_list_window.h"
#include "fieldinput/field_window_family.h"
#include "fieldinput/party_list_request.h"
#include "rules/client_log.h"
#include "rules/item_slot.h"
#include "rules/safe_format.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "trade/player_shop_state.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

using namespace windowfamily;

namespace {

constexpr int32_t kGoldButtonId = 65563;
constexpr int32_t kWithdrawButtonId = 65688;
constexpr int32_t kOkButtonId = 65886;
constexpr int32_t kCancelButtonId = 65887;
constexpr int32_t kPromptId = 65888;
constexpr int32_t kFieldId = 65889;
constexpr int32_t kChatInputId = 65671;
constexpr int32_t kChatSideId = 90113;
constexpr int32_t kTradeGoldLabelId = 619;

constexpr int32_t kPartyPasswordCode = kListaGrupoLeaderListId;
constexpr int32_t kAmountNoticeText = 34;
constexpr int32_t kSplitNoticeText = 409;
constexpr int32_t kCapNoticeText = 143;
constexpr int32_t kNameNoticeText = 370;
constexpr uint32_t kNoticeMs = 1000;
constexpr uint32_t kNameNoticeMs = 2000;
constexpr int64_t kPlainAmountCap = 1999999999;
constexpr int kPlacingTextMax = 15;
constexpr int kRequestTextMax = 21;
constexpr size_t kWhisperWordMax = 14;

bool IsOwnDead(const KXFieldScene& rScene) {
    return rScene.m_pMyHuman != nullptr && rScene.m_pMyHuman->m_bDead != 0;
}

uint16_t OwnHumanId(const KXFieldScene& rScene) {
    return uint16_t(rScene.m_pMyHuman != nullptr ? rScene.m_pMyHuman->m_nValue : 0);
}

int32_t CarriedGold() {
    return g_pObjectManager != nullptr ? GetRecordGold(g_pObjectManager->m_OwnCharacter) : 0;
}

// Reads the gold at the byte offset where the code 1 case of ConfirmTextEntry writes it, so both
// must keep using the same offset and width.
int32_t OfferedTradeGold() {
    if (g_pObjectManager == nullptr) {
        return 0;
    }
    int32_t nGold = 0;
    std::memcpy(&nGold, reinterpret_cast<const uint8_t*>(&g_pObjectManager->m_TradeStateMsg) + kTradeOfferedGoldOffset,
                sizeof(nGold));
    return nGold;
}

void Send(void* pMessage, uint16_t wSize) {
    SendGameMessage(static_cast<uint8_t*>(pMessage), int(wSize));
}

void SendValue(uint16_t wType, uint16_t wId, int32_t nValue) {
    MsgEntryValue msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = wType;
    msg.m_header.m_wId = wId;
    msg.m_nValue = nValue;
    Send(&msg, sizeof(msg));
}

// Gives null both when the control is missing and when it is of another type, so callers test the
// result before using it.
SEditableText* EntryField(KXFieldScene& rScene) {
    return dynamic_cast<SEditableText*>(Find(rScene, kFieldId));
}

void FocusField(KXFieldScene& rScene) {
    if (rScene.m_pControlContainer != nullptr) {
        rScene.m_pControlContainer->SetFocus(EntryField(rScene));
    }
}

void Notice(KXFieldScene& rScene, const char* szText, uint32_t uMs) {
    rScene.ShowNotice(szText, uMs);
}

// Writes a prompt, focuses the field and shows the panel.
void Prompt(KXFieldScene& rScene, SText* pPrompt, int32_t nCode, int32_t nText) {
    // This code is the only link between the prompt and its effect: ConfirmTextEntry reads it back
    // to choose the checks and the message.
    rScene.m_nPendingInputCode = nCode;
    pPrompt->SetText(GetStringById(nText, ""), 0);
    FocusField(rScene);
    SetShown(rScene, kTextEntryPanelId, 1);
}

// The amount read as a signed 64-bit decimal number; bNumeric false when any character is not a digit.
// Digits past what 64 bits hold read as the largest value.
int64_t ReadAmount(const char* szText, bool* pbNumeric) {
    *pbNumeric = true;
    // Empty text counts as numeric and reads as 0, so the caller has to test for emptiness itself.
    // A sign or a space makes the text non-numeric: "-5" gives false, although the number read
    // below is -5.
    for (const char* p = szText; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            *pbNumeric = false;
        }
    }
    errno = 0;
    // On overflow strtoll returns the largest 64-bit value, which then fails the caller's 32-bit
    // limit instead of wrapping to a small amount.
    const long long n = std::strtoll(szText, nullptr, 10);
    return static_cast<int64_t>(n);
}

// Newest first; the same word again changes nothing, and into an empty history it fills every row.
void RememberWhisperWord(KXFieldScene& rScene, const char* szWord) {
    auto& rows = rScene.m_szWhisperHistory;
    char szCut[sizeof(rows[0])] = {};
    const size_t uLength = std::strlen(szWord);
    CopyFixedText(szCut, sizeof(szCut), szWord, int(uLength >= sizeof(szCut) ? kWhisperWordMax : uLength));
    // The comparison comes after the cut, so two long words that differ only beyond the kept
    // characters count as the same word.
    if (std::strcmp(rows[0], szCut) == 0) {
        return;
    }
    if (rows[0][0] == '\0') {
        for (auto& row : rows) {
            std::memcpy(row, szCut, sizeof(row));
        }
        return;
    }
    // Runs from the oldest row down. Going upward would copy the newest row over all the others.
    // The oldest word drops out.
    for (int i = KXFieldScene::kChatHistoryRows - 1; i > 0; --i) {
        std::memcpy(rows[i], rows[i - 1], sizeof(rows[i]));
    }
    std::memcpy(rows[0], szCut, sizeof(rows[0]));
}

// The codes listed here take text, except 12, which takes a number but has its own check and
// notice in ConfirmTextEntry. A code unknown to the switch counts as an amount as well.
bool UsesAmount(int32_t nCode) {
    return nCode != 3 && nCode != 6 && nCode != 8 && nCode != 11 && nCode != 12;
}

} // namespace

// Returns whether the control belongs to the text-entry box. For other controls it returns false
// and leaves *pResult untouched, so the caller can go on looking for a handler.
bool KXFieldScene::OnTextEntryControl(int32_t nControlId, int32_t nValue, int32_t* pResult) {
    switch (nControlId) {
    case kGoldButtonId:
    case kWithdrawButtonId:
        *pResult = OpenGoldPrompt(nControlId);
        return true;
    case kFieldId:
        // The field reports Enter as 0; its other reports change nothing here.
        *pResult = 0;
        // Enter confirms only while the own character is not dead and the pending code is not 5;
        // otherwise the report is taken and nothing happens.
        if (nValue == 0 && !IsOwnDead(*this) && m_nPendingInputCode != 5) {
            *pResult = ConfirmTextEntry();
        }
        return true;
    case kOkButtonId:
        *pResult = ConfirmTextEntry();
        return true;
    case kCancelButtonId:
        CancelPetRename();
        CloseTextEntry();
        *pResult = 1;
        return true;
    default:
        return false;
    }
}

// Chooses the input code from the button and the open window: the withdraw button gives 2 with the
// cargo window open, the gold button 0 with the cargo window or 1 with the trade window. The
// result is 1 on every path, including those that open nothing.
int32_t KXFieldScene::OpenGoldPrompt(int32_t nControlId) {
    if (IsOwnDead(*this)) {
        return 1;
    }
    auto* pPrompt = dynamic_cast<SText*>(Find(*this, kPromptId));
    // Both controls are checked before any window is looked at, because Prompt uses the label
    // without a test and a prompt without its field could not be answered.
    if (pPrompt == nullptr || EntryField(*this) == nullptr) {
        return 1;
    }
    if (nControlId == kWithdrawButtonId) {
        if (IsShown(*this, kCargoWindowId)) {
            Prompt(*this, pPrompt, 2, 138);
            SetShown(*this, kChatSideId, 0);
        }
        return 1;
    }
    if (IsShown(*this, kNpcShopWindowId)) {
        Prompt(*this, pPrompt, 0, 136);
    }
    if (IsShown(*this, kCargoWindowId)) {
        Prompt(*this, pPrompt, 0, 136);
    } else if (IsShown(*this, windowfamily::kTradeWindowId)) {
        // Once gold has been offered in this trade, the prompt does not open again until the
        // offered amount is back at 0.
        if (OfferedTradeGold() != 0) {
            return 1;
        }
        Prompt(*this, pPrompt, 1, 137);
    } else {
        SetShown(*this, kTextEntryPanelId, 0);
    }
    SetShown(*this, kChatSideId, 0);
    return 1;
}

// Shared ending for Cancel and for finished entries. It does not reset the pending input code, so
// that code keeps its value until the next prompt sets another.
void KXFieldScene::CloseTextEntry() {
    if (m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(nullptr);
    }
    SetShown(*this, kTextEntryPanelId, 0);
    if (SEditableText* pField = EntryField(*this)) {
        // The field is shared by all prompts, so the text and the password flag are reset here, or
        // the next prompt would start with what the last one left.
        pField->SetInputText("");
        pField->m_bPassword = 0;
    }
    WipeListaGrupoPassword();
    // Comes after the focus was dropped above: with the chat kept open, the keyboard goes back to
    // the chat input instead of to no control.
    if (g_bChatAlwaysOpen != 0 && m_pControlContainer != nullptr) {
        if (SControl* pChat = Find(*this, kChatInputId)) {
            m_pControlContainer->SetFocus(pChat);
        }
    }
}

// Runs in stages: other windows may claim the text, then come the party password and the word
// "all", then the checks on the typed value, and last the action for the pending code. A failed
// check returns before the switch with the box still open, so the player can correct the entry.
int32_t KXFieldScene::ConfirmTextEntry() {
    SEditableText* pField = EntryField(*this);
    if (pField == nullptr) {
        return 1;
    }
    const char* szText = pField->GetText();
    if (szText == nullptr) {
        szText = "";
    }
    // The calls short-circuit: the first handler that returns true has taken the text, and neither
    // the later handlers nor the code below see it. Their order therefore decides who gets it.
    if (OnAuctionInput(szText) || OnFriendsTextInput(szText) || OnGuildTextInput(szText) ||
        OnPartyBoardTextInput(szText) || OnMercenaryTextInput(szText) || OnHelpDeskTextInput(szText) ||
        OnCharacterLookupTextInput(szText)) {
        return 1;
    }
    const int32_t nCode = m_nPendingInputCode;
    // Handled before the word "all" and the '%' replacement, so a password that is "all" or
    // contains '%' goes out as typed.
    if (nCode == kPartyPasswordCode) {
        CopyListaGrupoText(g_szPartyJoinPassword, sizeof(g_szPartyJoinPassword), szText, kListaGrupoPasswordBytes - 1);
        // Without a listed leader nothing is sent and the box stays open.
        if (IsListedPartyLeader()) {
            MsgChatCommand msg{};
            msg.m_header.m_wSize = sizeof(msg);
            msg.m_header.m_wType = MSG_ChatCommand;
            msg.m_header.m_wId = uint16_t(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0);
            CopyFixedText(msg.m_szCommand, sizeof(msg.m_szCommand), "join", kChatCommandWordMax);
            std::snprintf(msg.m_szText, sizeof(msg.m_szText), "%s %s", g_szPartyJoinLeader, g_szPartyJoinPassword);
            Send(&msg, sizeof(msg));
            std::memset(&msg, 0, sizeof(msg));
            CloseTextEntry();
        }
        return 1;
    }
    // Only fills in the amount and returns; the player has to confirm again to send it. Codes 0, 1
    // and 7 take the carried gold, code 2 takes m_nLoginValue, and for the remaining codes the
    // word has no effect.
    if (std::strcmp(szText, "all") == 0) {
        char sz[16];
        if (nCode == 0 || nCode == 1 || nCode == 7) {
            std::snprintf(sz, sizeof(sz), "%d", CarriedGold());
            pField->SetInputText(sz);
        } else if (nCode == 2) {
            std::snprintf(sz, sizeof(sz), "%d", g_pObjectManager != nullptr ? g_pObjectManager->m_nLoginValue : 0);
            pField->SetInputText(sz);
        }
        return 1;
    }
    // A '%' would reach the texts built from the field as a conversion.
    for (char* p = pField->m_szInput; *p != '\0'; ++p) {
        if (*p == '%') {
            *p = '!';
        }
    }
    // From here on the text is read from the field's own buffer, which the loop has just changed.
    // The earlier pointer could still be the empty literal used when GetText gave null.
    szText = pField->m_szInput;
    bool bNumeric = true;
    const int64_t nAmount = ReadAmount(szText, &bNumeric);
    // Must come before the amount checks, since ReadAmount takes empty text as a valid 0.
    if (szText[0] == '\0') {
        FocusField(*this);
        return 1;
    }
    // Nothing is sent that 32 bits cannot carry as typed.
    if (UsesAmount(nCode) &&
        (!bNumeric || nAmount < 0 || nAmount > INT32_MAX || (nCode == 0 && nAmount > CarriedGold()))) {
        Notice(*this, GetStringById(kAmountNoticeText, ""), kNoticeMs);
        FocusField(*this);
        SetShown(*this, kChatSideId, 0);
        return 1;
    }
    // Only the digits are checked here; the size is compared with the item's own amount in the
    // switch, where the item is known.
    if (nCode == 12 && !bNumeric) {
        Notice(*this, GetStringById(kSplitNoticeText, ""), kNoticeMs);
        FocusField(*this);
        return 1;
    }
    if (nCode == 4 && nAmount > kPlainAmountCap) {
        char sz[128];
        FormatStringById(sz, sizeof(sz), kCapNoticeText, "At most %d", int32_t(kPlainAmountCap + 1));
        Notice(*this, sz, kNoticeMs);
        FocusField(*this);
        return 1;
    }
    // For the codes that pass the amount check the value lies within 0..INT32_MAX, so nothing is
    // lost. Code 12 compares the 64-bit value with the stack before it uses this one, and the text
    // codes do not use it.
    const auto n32 = static_cast<int32_t>(nAmount);
    const uint16_t wOwnId = OwnHumanId(*this);
    switch (nCode) {
    case 0:
        SendValue(MSG_StorageGoldDeposit, wOwnId, n32);
        break;
    case 1: {
        // A new gold offer takes back both ticks and, below, the own accept flag, so that an
        // agreement given for the earlier offer does not carry over to the new amount.
        for (int32_t nId : {kTradeOwnTickId, kTradePartnerTickId}) {
            if (auto* pButton = dynamic_cast<SButton*>(Find(*this, nId))) {
                pButton->m_bPressed = 0;
            }
        }
        m_dwTradeEndTime = GetGameTimeNow();
        if (g_pObjectManager != nullptr) {
            TradeStateMsg& rTrade = g_pObjectManager->m_TradeStateMsg;
            rTrade.m_byAccept = 0;
            // The amount stays in the kept trade state, where OfferedTradeGold finds it; a nonzero
            // offer therefore stops OpenGoldPrompt from asking a second time.
            std::memcpy(reinterpret_cast<uint8_t*>(&rTrade) + kTradeOfferedGoldOffset, &n32, sizeof(n32));
            rTrade.m_header.m_wSize = sizeof(rTrade);
            rTrade.m_header.m_wType = MSG_TradeState;
            // SendGameMessage takes a writable pointer, so a copy is handed over and the kept
            // trade state cannot be altered by the sending.
            TradeStateMsg copy = rTrade;
            Send(&copy, sizeof(copy));
        }
        if (auto* pLabel = dynamic_cast<SText*>(Find(*this, kTradeGoldLabelId))) {
            char sz[24];
            // Right-aligned in ten places: 1500 becomes six spaces followed by the digits.
            std::snprintf(sz, sizeof(sz), "%10lld", static_cast<long long>(n32));
            pLabel->SetText(sz, 0);
        }
        break;
    }
    case 2:
        SendValue(MSG_StorageGoldWithdraw, wOwnId, n32);
        break;
    case 3: {
        pField->m_nMaxLength = 10;
        // The shop opens with the listing table it keeps, each entry named after the shop.
        uint8_t* pRequest = reinterpret_cast<uint8_t*>(&m_PlayerShopTable);
        const size_t uText = std::min(std::strlen(szText), size_t(kRequestTextMax));
        // The name takes at most 21 characters and its terminator, bytes 0..21 of the entry, so it
        // does not touch bytes 22 and 23, which are set to 0 separately.
        for (int i = 0; i < kAmountRequest919Entries; ++i) {
            uint8_t* pEntry = pRequest + kAmountRequest919EntriesOffset + size_t(i) * kAmountRequest919EntryBytes;
            pEntry[22] = 0;
            pEntry[23] = 0;
            char szEntry[kRequestTextMax + 1] = {};
            CopyFixedText(szEntry, sizeof(szEntry), szText, int(uText));
            std::memcpy(pEntry, szEntry, std::strlen(szEntry) + 1);
        }
        const int32_t nOwn = m_pMyHuman != nullptr ? m_pMyHuman->m_nValue : 0;
        std::memcpy(pRequest + kAmountRequest919OwnIdOffset, &nOwn, sizeof(nOwn));
        MsgHeader header{};
        header.m_wSize = kAmountRequest919Bytes;
        header.m_wType = MSG_AmountRequest919;
        header.m_wId = wOwnId;
        // The request is built in place: the header and the own id are written into the kept table
        // itself, and the changes remain there after sending.
        std::memcpy(pRequest, &header, sizeof(header));
        Send(pRequest, kAmountRequest919Bytes);
        break;
    }
    case 6:
        SendPetRename();
        break;
    case 7:
        SendValue(MSG_AmountRequest977, wOwnId, n32);
        break;
    case 8: {
        MsgChatCommand msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_ChatCommand;
        msg.m_header.m_wId = uint16_t(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0);
        CopyFixedText(msg.m_szCommand, sizeof(msg.m_szCommand), "subcreate", kChatCommandWordMax);
        char szName[sizeof(CharacterRecord::m_szName) + 1] = {};
        if (g_pObjectManager != nullptr) {
            CopyFixedText(szName, sizeof(szName), g_pObjectManager->m_OwnCharacter.m_szName,
                          int(sizeof(CharacterRecord::m_szName)));
        }
        FormatDataText(msg.m_szText, sizeof(msg.m_szText), "%s %s", "%s %s", szName, szText);
        // A refused name returns before the history and the field are touched, so the box stays
        // open with the typed text still in it.
        if (!IsValidNameText(msg.m_szText, true)) {
            Notice(*this, GetStringById(kNameNoticeText, ""), kNameNoticeMs);
            return 1;
        }
        // Remembered before the filter runs, so the history holds the text as typed and not the
        // filtered form.
        RememberWhisperWord(*this, msg.m_szText);
        const char* szFiltered = FilterText(msg.m_szText);
        // When the filter hands back the same pointer there is nothing to copy, and copying the
        // buffer onto itself is avoided.
        if (szFiltered != msg.m_szText) {
            CopyFixedText(msg.m_szText, sizeof(msg.m_szText), szFiltered, int(sizeof(msg.m_szText)) - 1);
        }
        // szText points into this field, so clearing has to wait until the message text has been
        // built from it.
        pField->SetInputText("");
        Send(&msg, sizeof(msg));
        break;
    }
    case 9:
        SendValue(MSG_AmountRequest3799, wOwnId, n32);
        break;
    case 10:
        SendValue(MSG_AmountRequest3800, wOwnId, n32);
        break;
    case 11:
        // The text is set only for the length of the drop: DropCursorItem runs while it is in
        // place, and it is wiped straight after, so a later drop does not pick it up.
        CopyFixedText(m_szPlacingText, sizeof(m_szPlacingText), szText, kPlacingTextMax);
        if (m_pPlacingGrid != nullptr) {
            m_pPlacingGrid->DropCursorItem();
        }
        std::memset(m_szPlacingText, 0, sizeof(m_szPlacingText));
        break;
    case 12: {
        SGridControlItem* pItem = g_pPendingGridItem;
        ItemSlot* pSlot = pItem != nullptr ? pItem->GetItem() : nullptr;
        // A split must leave something behind: of a stack of 10, up to 9 can be taken, while 10 or
        // more closes the box without a request. This is the one path that returns 0.
        if (pSlot == nullptr || nAmount >= GetItemAmount(*pSlot)) {
            CloseTextEntry();
            return 0;
        }
        SGridControl* pBag = m_pCurrentBagGrid;
        if (pBag == nullptr || SGridControl::GetSourceKind(pBag->m_nSlotMask, pBag->m_nGridKind) != kPlaceBag) {
            return 1;
        }
        // Each bag page has its own grid, with consecutive control ids and 30 cells in rows of 5.
        // Column 2, row 3 on the second page gives 2 + 15 + 30 = 47. An offset outside 0..90, the
        // four pages, counts as the first page.
        const int32_t nPage = (pBag->m_nControlId - kBagPageGridFirst) * 30;
        MsgAmountRequest741 msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_AmountRequest741;
        msg.m_header.m_wId = wOwnId;
        msg.m_nBagSlot = pItem->m_nColumn + pItem->m_nRow * 5 + (nPage >= 0 && nPage <= 90 ? nPage : 0);
        msg.m_nItemCode = pSlot->m_nItemCode;
        msg.m_nAmount = n32;
        Send(&msg, sizeof(msg));
        // The request is out: a second OK would split the stack again.
        CloseTextEntry();
        return 1;
    }
    case 13: {
        // The request has 16 bits for the amount, but only 1..255 is accepted. Anything else keeps
        // the box open and the prepared request unchanged.
        if (nAmount < 1 || nAmount > 255) {
            FocusField(*this);
            return 1;
        }
        const auto wAmount = static_cast<uint16_t>(nAmount);
        std::memcpy(m_PreparedRequest + kPreparedRequestAmountOffset, &wAmount, sizeof(wAmount));
        MsgHeader header{};
        // Only the size is changed in the header. The type and the id stay as they were put into
        // the prepared request earlier, so that request must be filled in before code 13 is
        // confirmed.
        std::memcpy(&header, m_PreparedRequest, sizeof(header));
        header.m_wSize = kPreparedRequestBytes;
        std::memcpy(m_PreparedRequest, &header, sizeof(header));
        Send(m_PreparedRequest, kPreparedRequestBytes);
        break;
    }
    default:
        break;
    }
    // Code 12 is left out because its case closes the box itself, and one of its paths leaves it
    // open on purpose of the return above. A code outside 0..13 leaves the box open.
    if (nCode >= 0 && nCode <= 13 && nCode != 12) {
        CloseTextEntry();
    }
    return 1;
}
