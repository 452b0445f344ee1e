// The chat input's link hook on Enter: the link labels become their codes just before a line is sent.
#include "fieldtools/chat_link_commands.h"

#include <cstring>
#include <string>

#include "fieldtools/chat_link_state_internal.h"
#include "rules/string_table.h"
#include "ui/s_editable_text.h"

// Swaps each label in the input for its fixed-size link code, working on a copy that is written
// back only if something was replaced and the line still fits. The label list is emptied on every
// path past the first check, so labels serve for one line. A label that was edited away or has no
// snapshot is skipped.
void EncodeChatLinks(SEditableText* pInput) {
    ChatLinkState& s = MutableChatLinkState();
    if (s.labelCount == 0 || pInput == nullptr) {
        return;
    }
    std::string strText(pInput->m_szInput, strnlen(pInput->m_szInput, sizeof(pInput->m_szInput) - 1));
    int32_t nReplaced = 0;
    for (int32_t i = 0; i < s.labelCount; ++i) {
        const ChatLinkLabel& r = s.labels[i];
        const size_t uAt = strText.find(r.label);
        const LinkSnapshot* pSnapshot = FindLinkSnapshot(r.nLinkId);
        if (uAt == std::string::npos || pSnapshot == nullptr) {
            continue;
        }
        char acCode[kChatLinkCodeBytes];
        WriteChatLinkCode(acCode, r.nLinkId, pSnapshot->item.m_nItemCode);
        // The code is inserted by its size, as the array needs no ending zero.
        strText.replace(uAt, std::strlen(r.label), acCode, sizeof(acCode));
        ++nReplaced;
    }
    s.labelCount = 0;
    if (nReplaced == 0) {
        return;
    }
    // The input still holds the plain labels here, since only the copy was changed.
    if (strText.size() > kChatLinkLineMax) {
        ShowChatLinkNotice(
            GetStringById(kLinkLineTooLongText, "The message is too long; the item links were removed."));
        return;
    }
    std::memcpy(pInput->m_szInput, strText.c_str(), strText.size() + 1);
    if (pInput->m_nCaret > static_cast<int32_t>(strText.size())) {
        pInput->m_nCaret = static_cast<int32_t>(strText.size());
    }
}
