// The quest notice fills the quest window and the tracker; it never opens or closes them (the controls do).
#include "field/field_quest_notice.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>

#include "core/message_check.h"
#include "field/field_scene.h"
#include "packs/language.h"
#include "rules/client_log.h"
#include "rules/item_slot.h"
#include "rules/safe_format.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_text.h"

// Overwritten by each notice that passes the size check, even when there are no controls to fill.
uint8_t g_QuestNoticeCopy[kQuestNoticeSize] = {};
// Both texts stay empty until a quest text message arrives. They are only stored then, and
// FillNoticeList reads them at the next notice, so a later text does not change rows already
// shown.
char g_szQuestAcceptText[kQuestTextBytes] = {};
char g_szQuestFinishText[kQuestTextBytes] = {};

namespace {

constexpr size_t kAcceptedOffset = 12;
constexpr size_t kNameOffset = 13;
constexpr size_t kNameBytes = 35;
// The monster entries follow the name directly (13 + 35 = 48).
constexpr size_t kMonsterOffset = 48;
constexpr size_t kMonsterStride = 24;
constexpr size_t kMonsterNameBytes = 16;
constexpr int kMonsters = 5;
// The rows start 48 bytes apart and the second ends at 324, where the amounts begin, which leaves
// 8 bytes for each of the six slots.
constexpr size_t kRewardRowOffsets[2] = {228, 276};
constexpr int kRewardsPerRow = 6;
constexpr size_t kAmount32Offset = 324;
constexpr size_t kAmount64Offset = 328;
// Belongs to the quest text message, not the notice: 12 + 256 = 268, and 268 + 256 = 524 is that
// message's full size.
constexpr size_t kFinishTextOffset = 268;
constexpr int32_t kRewardGridKind = 5;
constexpr uint32_t kRowBackground = 0x77777777;

// Null means no locale was set, and OnReceiveQuestNotice then asks GetUserLocale.
std::unique_ptr<std::locale>& InjectedLocale() {
    static std::unique_ptr<std::locale> s_pLocale;
    return s_pLocale;
}

// A terminated copy of a fixed-width text field of the message.
template <size_t N> void CopyField(char (&szOut)[N], const uint8_t* pField, size_t uWidth) {
    // One byte is kept for the terminator: a 35-byte name fits whole in its 36-byte buffer, while
    // a 256-byte quest text keeps its first 255 bytes. The field needs no terminator of its own.
    const size_t n = uWidth < N - 1 ? uWidth : N - 1;
    std::memcpy(szOut, pField, n);
    szOut[n] = '\0';
}

SListBoxItem* MakeRow(uint32_t dwBackground) {
    auto* pRow = new SListBoxItem("", 0xFFFFFFFF, 0, 0, 100, 12, 1, dwBackground, 0, 0);
    pRow->m_nAlignment = 0;
    return pRow;
}

// Rebuilds the list from nothing: the header row with both quest texts, then one row for each used
// monster entry.
void FillNoticeList(SListBox* pList, bool bTracker, const uint8_t* pMessage) {
    pList->ClearItems();
    pList->m_bTakesMouse = bTracker ? 1 : 0;
    char szHeader[1028];
    FormatStringById(szHeader, sizeof(szHeader), 1954, "Missao aceita: %s | Missao encerrar: %s", g_szQuestAcceptText,
                     g_szQuestFinishText);
    SListBoxItem* pHeader = MakeRow(bTracker ? 0x00000000 : kRowBackground);
    pHeader->SetText(szHeader, 0);
    pHeader->SetTextColor(0xFFAAFFAA);
    pList->AddItem(pHeader);
    std::cout << "--- Mobs da Missao ---" << std::endl;
    for (int i = 0; i < kMonsters; ++i) {
        const uint8_t* pEntry = pMessage + kMonsterOffset + size_t(i) * kMonsterStride;
        char szName[kMonsterNameBytes + 1];
        CopyField(szName, pEntry, kMonsterNameBytes);
        const int32_t nFirst = int32_t(GetMsgU32(pEntry, 16));
        const int32_t nSecond = int32_t(GetMsgU32(pEntry, 20));
        // An entry is skipped only when both numbers and the name are empty, so a named entry with
        // zero counts still shows as 00/00. Later entries are still read after a gap.
        if (nFirst == 0 && nSecond == 0 && szName[0] == '\0') {
            continue;
        }
        SListBoxItem* pRow = MakeRow(kRowBackground);
        pList->AddItem(pRow);
        char szLine[128];
        // The second number of the entry is printed first: 10 then 3 in the message shows as
        // "03/10".
        std::snprintf(szLine, sizeof(szLine), "%02d/%02d %s", nSecond, nFirst, TranslateMobName(szName));
        pRow->SetText(szLine, 0);
        pRow->SetTextColor(0xFFFFFFFF);
    }
    if (pList->GetItemCount() > 0) {
        pList->m_nSelectedIndex = 0;
    }
}

void FillRewardGrid(SGridControl* pGrid, const uint8_t* pSlots) {
    pGrid->Clear();
    for (int k = 0; k < kRewardsPerRow; ++k) {
        ItemSlot slot{};
        // Copied into a local slot because the message is plain bytes with no promised alignment
        // for an ItemSlot.
        std::memcpy(&slot, pSlots + size_t(k) * sizeof(ItemSlot), sizeof(slot));
        // An empty slot leaves its cell free; later rewards keep the cell of their own index.
        if (slot.m_nItemCode < 1) {
            continue;
        }
        auto pItem = std::make_unique<SGridControlItem>(nullptr, new ItemSlot(slot), 0.0f, 0.0f, 1);
        // The index runs across two cells before the next step: k = 3 gives 1, 1 and k = 5 gives
        // 1, 2.
        if (pGrid->PlaceItem(pItem.get(), k % 2, k / 2) == 0) {
            // The grid refused it: the item and its copy go with pItem.
            continue;
        }
        // Ownership is let go only after the grid took the item; released earlier, a refused item
        // would leak.
        SGridControlItem* pPlaced = pItem.release();
        const int nAmount = GetItemAmount(slot);
        if (nAmount > 0) {
            std::snprintf(pPlaced->m_Sprite.m_szText, sizeof(pPlaced->m_Sprite.m_szText), "%2d", nAmount);
            pPlaced->m_Font.SetText(pPlaced->m_Sprite.m_szText, pPlaced->m_Sprite.m_dwColor, 0);
        }
        pGrid->m_nGridKind = kRewardGridKind;
    }
}

} // namespace

std::locale GetUserLocale() {
    try {
        return std::locale("");
    } catch (const std::exception&) {
        return std::locale::classic();
    }
}

// Keeps its own copy, so the caller's locale may go away after the call. The change shows from the
// next notice on.
void SetQuestAmountLocale(const std::locale* pLocale) {
    InjectedLocale() = pLocale != nullptr ? std::make_unique<std::locale>(*pLocale) : nullptr;
}

std::string FormatLocaleAmount(int64_t nValue, const std::locale& rLocale) {
    std::ostringstream stream;
    // The locale must be set before the number is written, since it supplies the grouping: 1234567
    // becomes 1,234,567 where thousands are split by commas and stays 1234567 in the classic
    // locale.
    stream.imbue(rLocale);
    stream << nValue;
    return stream.str();
}

int32_t KXFieldScene::OnReceiveQuestText(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kQuestTextSize)) {
        return 1;
    }
    CopyField(g_szQuestAcceptText, pMessage + 12, kQuestTextBytes);
    CopyField(g_szQuestFinishText, pMessage + kFinishTextOffset, kQuestTextBytes);
    return 1;
}

// Returns 1 only when the size check fails, and then nothing is changed; otherwise 0, with or
// without controls.
int32_t KXFieldScene::OnReceiveQuestNotice(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kQuestNoticeSize)) {
        return 1;
    }
    std::memcpy(g_QuestNoticeCopy, pMessage, kQuestNoticeSize);
    char szName[kNameBytes + 1];
    CopyField(szName, pMessage + kNameOffset, kNameBytes);
    std::cout << "=== Missao Recebida ===" << std::endl;
    std::cout << "Nome da Missao: " << szName << std::endl;
    std::cout << "Missao Aceita: " << (pMessage[kAcceptedOffset] != 0 ? "Sim" : "Nao") << std::endl;
    if (m_pControlContainer == nullptr) {
        return 0;
    }
    SControlContainer& rControls = *m_pControlContainer;
    // The cast gives null for a missing control as well as for one of another type, so each
    // control is skipped on its own and the rest are still filled.
    auto* pNameText = dynamic_cast<SText*>(rControls.FindControl(kQuestNameTextId));
    for (int32_t nListId : {kQuestWindowListId, kQuestTrackerListId}) {
        if (auto* pList = dynamic_cast<SListBox*>(rControls.FindControl(nListId))) {
            FillNoticeList(pList, nListId == kQuestTrackerListId, pMessage);
        }
    }
    if (pNameText != nullptr) {
        pNameText->SetText(TranslateMobName(szName), 0);
    }
    for (int r = 0; r < 2; ++r) {
        if (auto* pGrid = dynamic_cast<SGridControl*>(rControls.FindControl(kQuestRewardGridIds[r]))) {
            FillRewardGrid(pGrid, pMessage + kRewardRowOffsets[r]);
        }
    }
    const std::locale locale = InjectedLocale() != nullptr ? *InjectedLocale() : GetUserLocale();
    // The low half comes first and the high half four bytes later. The high half is widened before
    // the shift, so low 0 and high 1 give 4294967296.
    const int64_t nAmount64 = int64_t(uint64_t(GetMsgU32(pMessage, kAmount64Offset)) |
                                      uint64_t(GetMsgU32(pMessage, kAmount64Offset + 4)) << 32);
    const int32_t nAmount32 = int32_t(GetMsgU32(pMessage, kAmount32Offset));
    // Text 0 takes the 64-bit amount and text 1 the 32-bit one, the reverse of their order in the
    // message.
    if (m_apQuestNoticeAmountTexts[0] != nullptr) {
        m_apQuestNoticeAmountTexts[0]->SetText(FormatLocaleAmount(nAmount64, locale).c_str(), 0);
    }
    if (m_apQuestNoticeAmountTexts[1] != nullptr) {
        m_apQuestNoticeAmountTexts[1]->SetText(FormatLocaleAmount(nAmount32, locale).c_str(), 0);
    }
    return 0;
}
