// Encoders of the messages the interface controls send.
#include "ui/ui_messages.h"

#include <cstring>

namespace {

template <typename T> void StartRecord(T& rRecord, uint16_t wType, uint16_t wClientId) {
    std::memset(&rRecord, 0, sizeof(T));
    rRecord.m_header.m_wSize = static_cast<uint16_t>(sizeof(T));
    rRecord.m_header.m_wType = wType;
    rRecord.m_header.m_wId = wClientId;
}

} // namespace

void CopyFixedText(char* pField, size_t uCapacity, const char* szText, int nMaxBytes) {
    if (pField == nullptr || uCapacity == 0) {
        return;
    }
    std::memset(pField, 0, uCapacity);
    if (szText == nullptr || nMaxBytes <= 0) {
        return;
    }
    // Only the source's own width is read: a fixed field at the end of a message has nothing after it.
    const size_t uWidth = static_cast<size_t>(nMaxBytes);
    const auto* p = reinterpret_cast<const uint8_t*>(szText);
    size_t i = 0;
    while (i < uWidth && p[i] != 0) {
        const size_t uChar = p[i] >= 0x81 && i + 1 < uWidth && p[i + 1] != 0 ? 2 : 1;
        // A lead byte that ends the width has its second byte outside it: the character would be split.
        if (i + uChar >= uCapacity || (uChar == 1 && p[i] >= 0x81 && i + 1 == uWidth)) {
            break;
        }
        i += uChar;
    }
    std::memcpy(pField, szText, i);
}

MsgSelectCharacter EncodeSelectCharacter(int32_t nSlot) {
    MsgSelectCharacter msg;
    StartRecord(msg, MSG_SelectCharacter, 0);
    msg.m_nSlot = nSlot;
    return msg;
}

MsgPositionRecoveryRequest EncodePositionRecoveryRequest(uint16_t wClientId, int32_t nX, int32_t nY) {
    MsgPositionRecoveryRequest msg;
    StartRecord(msg, MSG_PositionRecoveryRequest, wClientId);
    msg.m_nX = nX;
    msg.m_nY = nY;
    return msg;
}

MsgChatCommand EncodeChatCommand(uint16_t wClientId, const char* szCommand, const char* szLeaderName,
                                 const char* szPassword) {
    MsgChatCommand msg;
    StartRecord(msg, MSG_ChatCommand, wClientId);
    CopyFixedText(msg.m_szCommand, sizeof(msg.m_szCommand), szCommand, kChatCommandWordMax);
    CopyFixedText(msg.m_szText, sizeof(msg.m_szText), szLeaderName, kPartyLeaderNameMax);
    CopyFixedText(msg.m_szText2, sizeof(msg.m_szText2), szPassword, kPartyPasswordMax);
    return msg;
}
