// The held-back chat row with link codes and its joining with the row that continues it.
#include "fieldtools/chat_link_join.h"

#include <string>

#include "field/field_scene.h"
#include "fieldtools/chat_link_code.h"
#include "fieldtools/chat_link_continuation.h"
#include "fieldtools/chat_link_rows.h"
#include "fieldtools/chat_link_state.h"

namespace {

// Holds back one chat row with link codes until the next row shows whether it belongs to it.
// JoinChatLinkLines either merges the two or flushes the first and looks at the second on its own;
// both ways end in AddChatLinkText. A non-null list pointer means that a row is held, and the
// adding flag lets the link rows through without being held again.
struct PendingRow {
    std::string text;
    uint32_t color = 0;
    SListBox* list = nullptr; // not owned: the chat list it was meant for
    int32_t adding = 0;
};
PendingRow g_Pending;

SListBox* FieldChatList() {
    KXFieldScene* pField = GetFieldScene();
    return pField != nullptr ? pField->m_pChatList : nullptr;
}

} // namespace

void SetChatLinkAdding(int32_t bAdding) {
    g_Pending.adding = bAdding;
}

void FlushPendingChatLinkText() {
    if (g_Pending.list == nullptr) {
        return;
    }
    // The held row is let go before it is added, so a call back into this code would find nothing
    // held.
    const std::string strText = std::move(g_Pending.text);
    g_Pending.text.clear();
    SListBox* pList = g_Pending.list;
    g_Pending.list = nullptr;
    TakeChatLinkContinuation();
    // The list is not owned, so it is used only while it is still the field scene's chat list;
    // otherwise the text is dropped.
    if (pList != nullptr && pList == FieldChatList()) {
        AddChatLinkText(pList, strText.c_str(), g_Pending.color);
    }
}

void ForgetPendingChatLinkText() {
    g_Pending.text.clear();
    g_Pending.list = nullptr;
    TakeChatLinkContinuation();
}

int32_t JoinChatLinkLines(SListBox* pList, SListBoxItem* pRow) {
    if (g_Pending.adding != 0 || pList == nullptr || pRow == nullptr || pList != FieldChatList()) {
        return 0;
    }
    const std::string strItemText = pRow->GetText();
    if (g_Pending.list != nullptr) {
        const int32_t bContinues = TakeChatLinkContinuation();
        const bool bIncomplete = EndsInUnfinishedChatLinkCode(g_Pending.text);
        // Either the senders' mark or a code cut off at the end is enough to join. The joined text
        // keeps the first row's colour.
        if ((bContinues != 0 || bIncomplete) && g_Pending.list == pList) {
            const std::string strJoined = g_Pending.text + strItemText;
            g_Pending.text.clear();
            g_Pending.list = nullptr;
            delete pRow;
            AddChatLinkText(pList, strJoined.c_str(), g_Pending.color);
            return 1;
        }
        // Adding the held row first keeps the rows in order; the new one may then be held in its
        // place.
        FlushPendingChatLinkText();
    }
    if (strItemText.find(kChatLinkCodeEscape) == std::string::npos) {
        return 0;
    }
    // A mark given while nothing was held back belongs to no held row.
    TakeChatLinkContinuation();
    g_Pending.text = strItemText;
    g_Pending.color = pRow->m_aLineSprites[0].m_dwColor;
    g_Pending.list = pList;
    // Returning 1 means the row was taken over, so it is deleted here; its text and colour were
    // copied before.
    delete pRow;
    return 1;
}
