// The game messages the interface controls send (the reconnect panel's character entry, position recovery
// and party recovery commands): codes, records and their encoders.
#pragma once
#include "core/msg_header.h"

#include <cstddef>
#include <cstdint>

constexpr uint16_t MSG_SelectCharacter = 531;
constexpr uint16_t MSG_ChatCommand = 820;
constexpr uint16_t MSG_PositionRecoveryRequest = 2805;

#pragma pack(push, 1)
// The character to enter the world with.
struct MsgSelectCharacter {
    MsgHeader m_header;
    int32_t m_nSlot; // 0..3
    uint8_t m_abyReserved[16];
};

// Asks the server to put the own character back at the saved position.
struct MsgPositionRecoveryRequest {
    MsgHeader m_header;
    int32_t m_nX;
    int32_t m_nY;
};

// A chat command: a command word and up to two texts. The party recovery puts the leader name in the
// first text and the party password in the second.
struct MsgChatCommand {
    MsgHeader m_header;
    char m_szCommand[16]; // NUL-padded
    char m_szText[128];   // NUL-padded
    char m_szText2[128];  // NUL-padded
    int16_t m_nChannel;
    uint8_t m_abyReserved[2];
};
#pragma pack(pop)
static_assert(sizeof(MsgSelectCharacter) == 32);
static_assert(sizeof(MsgPositionRecoveryRequest) == 20);
static_assert(sizeof(MsgChatCommand) == 288);
static_assert(offsetof(MsgSelectCharacter, m_nSlot) == 12);
static_assert(offsetof(MsgPositionRecoveryRequest, m_nY) == 16);
static_assert(offsetof(MsgChatCommand, m_szCommand) == 12);
static_assert(offsetof(MsgChatCommand, m_szText) == 28);
static_assert(offsetof(MsgChatCommand, m_szText2) == 156);
static_assert(offsetof(MsgChatCommand, m_nChannel) == 284);

// The longest texts the records take (bytes, without the terminator).
constexpr int kChatCommandWordMax = 15;
constexpr int kPartyLeaderNameMax = 15;
constexpr int kPartyPasswordMax = 5;

// Encoders: a zeroed record with the type, the header id and the fields; texts are cut to their maximum,
// never inside a double-byte character. Size, key index, check byte and time are left to the socket.
MsgSelectCharacter EncodeSelectCharacter(int32_t nSlot);
MsgPositionRecoveryRequest EncodePositionRecoveryRequest(uint16_t wClientId, int32_t nX, int32_t nY);
// szLeaderName and szPassword may be null (empty texts).
MsgChatCommand EncodeChatCommand(uint16_t wClientId, const char* szCommand, const char* szLeaderName,
                                 const char* szPassword);

// Copies the text of a fixed source field of nMaxBytes bytes (up to its first NUL; null = empty) into a field
// of uCapacity bytes and NUL-fills the rest; the field always ends with at least one NUL. A byte of 0x81 or
// more with a non-NUL byte after it inside the source is one two-byte character, never split by the cut; a
// lead byte that ends the source width (its second byte outside it) is left out.
void CopyFixedText(char* pField, size_t uCapacity, const char* szText, int nMaxBytes);
