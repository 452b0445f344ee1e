// The link labels: their texts, their place at the chat input's caret and the pruning of labels the player
// deleted; and the companion titles and colours of doll and mercenary links.
#include <cstdio>
#include <cstring>

#include "field/field_scene.h"
#include "fieldtools/chat_link_state_internal.h"
#include "fieldtools/listed_texts.h"
#include "rules/item_defs.h"
#include "rules/string_table.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"

namespace {

// Builds the bracketed label text for item, doll and mercenary links, and edits both the chat
// input and the shared label list with it. A new link passes through the insert function, which
// prunes stale labels, checks the limit and the room, splices the text in at the caret and only
// then records the label. Companion codes are first mapped to an index with two flags, and the
// title and colour functions take all three back. The recorded labels tie the typed text to its
// link ids, so pruning has to come before any use of the label count.
constexpr uint32_t kTierColors[5] = {0xFFFFFFFF, 0xFFAAFFAA, 0xFFAAAAFF, 0xFFDD99FF, 0xFFFFDD66};
constexpr uint32_t kMercenaryTitleColor = 0xFF99DDFF;
constexpr uint32_t kSecondSetTitleColor = 0xFFFF99DD;
constexpr int32_t kEnterKey = 13;

void Frame(const char* szName, size_t uNameBytes, char* szOut, size_t uSize) {
    std::snprintf(szOut, uSize, "[%.*s]", static_cast<int>(uNameBytes), szName);
}

} // namespace

// The name is copied because the definition is const and the underscores must become blanks. One
// byte is held back for the terminator, and an empty name gives "[?]" rather than bare brackets.
void MakeItemLinkLabel(int32_t nItemCode, char* szOut, size_t uSize) {
    const ItemDef& rDef = GetItemDef(nItemCode);
    char szName[sizeof(rDef.m_szName)];
    const size_t uLength = strnlen(rDef.m_szName, sizeof(rDef.m_szName) - 1);
    std::memcpy(szName, rDef.m_szName, uLength);
    szName[uLength] = 0;
    for (size_t i = 0; i < uLength; ++i) {
        if (szName[i] == '_') {
            szName[i] = ' ';
        }
    }
    if (uLength == 0) {
        Frame("?", 1, szOut, uSize);
        return;
    }
    Frame(szName, uLength, szOut, uSize);
}

// A companion link id alone is not enough: when the item code has no companion index, the plain
// item name is used instead.
void MakeChatLinkLabel(int32_t nLinkId, int32_t nItemCode, char* szOut, size_t uSize) {
    if (IsCompanionLinkId(nLinkId)) {
        bool bSecondSet = false;
        bool bMercenary = false;
        const int32_t nIndex = GetDollLinkIndex(nItemCode, &bSecondSet, &bMercenary);
        if (nIndex >= 0) {
            const char* szTitle = GetDollLinkTitle(nIndex, bSecondSet, bMercenary);
            Frame(szTitle, std::strlen(szTitle), szOut, uSize);
            return;
        }
    }
    MakeItemLinkLabel(nItemCode, szOut, uSize);
}

// Compacts the list in place. The write index never passes the read index, so no label is
// overwritten before it has been looked at. A null text drops every label.
void PruneChatLinkLabels(const char* szText) {
    ChatLinkState& s = MutableChatLinkState();
    int32_t nKept = 0;
    for (int32_t i = 0; i < s.labelCount; ++i) {
        if (szText != nullptr && std::strstr(szText, s.labels[i].label) != nullptr) {
            s.labels[nKept++] = s.labels[i];
        }
    }
    s.labelCount = nKept;
}

void InsertChatLinkLabel(int32_t nLinkId, int32_t nItemCode) {
    KXFieldScene* pScene = GetFieldScene();
    SEditableText* pInput = pScene != nullptr ? pScene->m_pChatEditBox : nullptr;
    if (pInput == nullptr) {
        return;
    }
    // The enter key is passed on only when the input lacks the focus. This comes before the text
    // and caret are read, so later steps see what the handler left.
    if (pScene->m_pControlContainer == nullptr || pScene->m_pControlContainer->m_pFocus != pInput) {
        pScene->OnChatEnterKey(kEnterKey, 0);
    }
    // Labels the player has deleted must not count towards the limit of two, and the count also
    // guards the array index used at the end.
    PruneChatLinkLabels(pInput->m_szInput);
    ChatLinkState& s = MutableChatLinkState();
    if (s.labelCount >= kChatLinkMaxLabels) {
        ShowChatLinkNotice(GetStringById(kLinkLimitText, "Up to 2 item links in one message."));
        return;
    }
    char szLabel[kChatLinkInputMax];
    MakeChatLinkLabel(nLinkId, nItemCode, szLabel, sizeof(szLabel));
    const size_t uLabel = std::strlen(szLabel);
    const size_t uText = strnlen(pInput->m_szInput, sizeof(pInput->m_szInput) - 1);
    // The sum must fit the input's own maximum and stay below 256, which leaves a byte for the
    // terminator. A refusal here changes neither the text nor the list.
    if (uLabel + uText > static_cast<size_t>(pInput->m_nMaxLength) || uLabel + uText >= kChatLinkInputMax) {
        ShowChatLinkNotice(GetStringById(kLinkNoRoomText, "There is no room for the item in the chat box."));
        return;
    }
    // A caret outside the text counts as the end of the text.
    size_t uCaret = pInput->m_nCaret < 0 || static_cast<size_t>(pInput->m_nCaret) > uText
                        ? uText
                        : static_cast<size_t>(pInput->m_nCaret);
    // The tail moves together with its terminator, hence the extra 1. With "abcd", caret 2 and a
    // 5-byte label, 3 bytes move from offset 2 to 7 and the caret ends at 7.
    std::memmove(pInput->m_szInput + uCaret + uLabel, pInput->m_szInput + uCaret, uText - uCaret + 1);
    std::memcpy(pInput->m_szInput + uCaret, szLabel, uLabel);
    pInput->m_nCaret = static_cast<int32_t>(uCaret + uLabel);
    pInput->Refresh();
    ChatLinkLabel& rLabel = s.labels[s.labelCount++];
    // A label longer than 71 bytes is stored cut; pruning still finds it, since the stored part is
    // a prefix of the inserted text.
    std::snprintf(rLabel.label, sizeof(rLabel.label), "%s", szLabel);
    rLabel.nLinkId = nLinkId;
}

// Code 7705 gives 5, 7923 gives 123, 7875 gives 45 with the second set flag, and 438 gives 2 with
// the mercenary flag. Indices overlap between groups, so an index means nothing without its flags.
// Either pointer may be null.
int32_t GetDollLinkIndex(int32_t nItemCode, bool* pbSecondSet, bool* pbMercenary) {
    bool bSecondSet = false;
    bool bMercenary = false;
    int32_t nIndex = -1;
    if (nItemCode >= 7700 && nItemCode <= 7749) {
        nIndex = nItemCode - 7700;
    } else if (nItemCode >= 7900 && nItemCode <= 7949) {
        nIndex = nItemCode - 7800;
    } else if (nItemCode >= 7870 && nItemCode <= 7879) {
        nIndex = nItemCode - 7830;
        bSecondSet = true;
    } else if (nItemCode >= 436 && nItemCode <= 441) {
        nIndex = nItemCode - 436;
        bMercenary = true;
    }
    if (pbSecondSet != nullptr) {
        *pbSecondSet = bSecondSet;
    }
    if (pbMercenary != nullptr) {
        *pbMercenary = bMercenary;
    }
    return nIndex;
}

const char* GetDollLinkTitle(int32_t nIndex, bool bSecondSet, bool bMercenary) {
    if (bMercenary) {
        return GetStringById(nIndex + 4260, "Mercenary");
    }
    if (nIndex < 100) {
        return GetStringById(nIndex + (bSecondSet ? 4210 : 4200), "Doll");
    }
    const int32_t n = nIndex - 100;
    // Each tier has six titles in a row: index 123 gives n = 23, so 2 * 6 + 3 + 4823 = 4838.
    return GetListedText(n / 10 * 6 + n % 10 + 4823);
}

uint32_t GetDollLinkTitleColor(int32_t nIndex, bool bSecondSet, bool bMercenary) {
    if (bMercenary) {
        return kMercenaryTitleColor;
    }
    if (bSecondSet && nIndex < 100) {
        return kSecondSetTitleColor;
    }
    // Both index ranges hold ten dolls to a tier, so 23 and 123 share the third colour.
    const int32_t nTier = (nIndex >= 100 ? (nIndex - 100) / 10 : nIndex / 10) % 5;
    return kTierColors[nTier < 0 ? 0 : nTier];
}
