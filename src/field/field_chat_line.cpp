// KXFieldScene::SendChatLine: the typed text to the server as a chat line (820) and its echo in the chat
// list, in two rows when the name and the text are too long for one.
#include <cstdio>
#include <cstring>

#include "core/core_services.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_continuation.h"
#include "rules/small_rules.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"

namespace {

constexpr uint16_t kMsgChatCommand = 820;
constexpr int kChatMessageSize = 288;
constexpr int kChatTextOffset = 28;
constexpr int kChatTextBytes = 256;
constexpr int kChatChannelOffset = 284;
// Name and text bytes that still fit one row, and the cut of a longer text.
constexpr size_t kChatRowBytes = 55;
constexpr int kChatCutPosition = 54;
constexpr size_t kChatPieceMax = 127;
constexpr int32_t kChatPrefixLimit = 128;
constexpr size_t kChatRowTextBytes = 256;

// How many of the first uWanted bytes of the text can be taken without cutting a double-byte character
// in two (the text holds at least uWanted bytes).
size_t WholeCharacterLength(const char* szText, size_t uWanted) {
    if (uWanted > 0 && CanCutTextAt(szText, int(uWanted - 1)) == 0) {
        return uWanted - 1;
    }
    return uWanted;
}

// The text's bytes from the prefix length on ("" when the prefix covers it).
const char* AfterPrefix(const char* szText, int32_t nPrefixLength) {
    if (nPrefixLength <= 0) {
        return szText;
    }
    const size_t uLength = std::strlen(szText);
    return size_t(nPrefixLength) >= uLength ? szText + uLength : szText + nPrefixLength;
}

void AddChatRow(SListBox* pList, const char* szText, uint32_t dwColour) {
    pList->AddItem(new SListBoxItem(szText, dwColour, 0, 0, 280, 16, 0, 0x77777777, 1, 0));
}

// A piece of the text, cut to kChatPieceMax bytes on a character boundary.
void CopyPiece(char (&szOut)[kChatPieceMax + 1], const char* szFrom, size_t uLength) {
    if (uLength > kChatPieceMax) {
        uLength = WholeCharacterLength(szFrom, kChatPieceMax);
    }
    std::memcpy(szOut, szFrom, uLength);
    szOut[uLength] = '\0';
}

} // namespace

void KXFieldScene::SendChatLine(SListBox* pList, const char* szSenderName, SControl* pInput, uint32_t dwColour,
                                int32_t nChannelValue, int32_t nPrefixLength) {
    uint8_t abyMessage[kChatMessageSize] = {};
    MsgHeader header{};
    header.m_wSize = kChatMessageSize;
    header.m_wType = kMsgChatCommand;
    header.m_wId = g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0;
    std::memcpy(abyMessage, &header, sizeof(header));
    SetMsgU16(abyMessage, kChatChannelOffset, static_cast<uint16_t>(nChannelValue));

    // The text field keeps its terminator; a text longer than it loses its tail, never half a character.
    auto* szText = reinterpret_cast<char*>(abyMessage + kChatTextOffset);
    auto* pInputText = dynamic_cast<SText*>(pInput);
    if (pInputText != nullptr) {
        const char* szTyped = FilterText(pInputText->GetText());
        if (szTyped != nullptr) {
            size_t uLength = strnlen(szTyped, kChatTextBytes);
            if (uLength > size_t(kChatTextBytes - 1)) {
                uLength = WholeCharacterLength(szTyped, kChatTextBytes - 1);
            }
            std::memcpy(szText, szTyped, uLength);
        }
        if (auto* pEdit = dynamic_cast<SEditableText*>(pInput)) {
            pEdit->SetInputText("");
        }
    }
    SendGameMessage(abyMessage, kChatMessageSize);

    if (pList == nullptr) {
        return;
    }
    const char* szName = szSenderName != nullptr ? szSenderName : "";
    const size_t uTextLength = std::strlen(szText);
    char szRow[kChatRowTextBytes];
    if (uTextLength + strnlen(szName, kChatRowTextBytes) <= kChatRowBytes) {
        std::snprintf(szRow, sizeof(szRow), "[%s]> %s", szName, AfterPrefix(szText, nPrefixLength));
        AddChatRow(pList, szRow, dwColour);
        return;
    }
    const size_t uCut = CanCutTextAt(szText, kChatCutPosition) != 0 ? kChatRowBytes : size_t(kChatCutPosition);
    const size_t uFirst = uTextLength < uCut ? uTextLength : uCut;
    char szFirst[kChatPieceMax + 1];
    char szSecond[kChatPieceMax + 1];
    CopyPiece(szFirst, szText, uFirst);
    CopyPiece(szSecond, szText + uFirst, uTextLength - uFirst);

    // The first row carries the own character's name, not the sender's.
    char szOwnName[sizeof(CharacterRecord::m_szName) + 1] = {};
    std::memcpy(szOwnName, GetOwnCharacterRecord().m_szName, sizeof(CharacterRecord::m_szName));
    const char* szShown = nPrefixLength >= kChatPrefixLimit ? "" : AfterPrefix(szFirst, nPrefixLength);
    std::snprintf(szRow, sizeof(szRow), "[%s]> %s", szOwnName, szShown);
    AddChatRow(pList, szRow, dwColour);
    if (szSecond[0] != '\0') {
        FlagChatLinkContinuation();
        AddChatRow(pList, szSecond, dwColour);
    }
}
