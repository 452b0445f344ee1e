// The game messages the scene base handles for every scene and the fault report it sends: codes, records
// and the smallest size each handler reads. Shared with the test server.
#pragma once
#include "core/msg_header.h"

#include <cstddef>
#include <cstdint>

constexpr uint16_t MSG_ServerText = 257;
constexpr uint16_t MSG_ServerText258 = 258;
constexpr uint16_t MSG_ServerText260 = 260;
constexpr uint16_t MSG_ServerTextId = 261;
constexpr uint16_t MSG_ServerTextFormat = 262;
constexpr uint16_t MSG_SessionFlag404 = 404;
constexpr uint16_t MSG_ClientFault = 700;
constexpr uint16_t MSG_Ping = 928;
constexpr uint16_t MSG_StartTime = 2011;
constexpr uint16_t MSG_ServerValue2778 = 2778;
constexpr uint16_t MSG_DisguisedType = 3071;
constexpr uint16_t MSG_ChatListText = 3357;
constexpr uint16_t MSG_TitlePlates = 3938;
constexpr uint16_t MSG_GachaResult = 4028;
constexpr uint16_t MSG_TitleTable = 4047;
constexpr uint16_t MSG_Retyped1982 = 1982;
constexpr uint16_t MSG_Retyped5053 = 5053;

// A 4028 of exactly this size goes on to the field scene; any other size is swallowed.
constexpr size_t kGachaResultSize = 80;

constexpr size_t kServerTextBytes = 128;
constexpr size_t kServerTextFormatArgumentMax = 124;
constexpr size_t kChatListTextUsed = 110;

#pragma pack(push, 1)
// A notice text from the server (header id 0).
struct MsgServerText {
    MsgHeader m_header;
    char m_szText[kServerTextBytes];
};
// A numbered text: text id + 1000 in the text table; shown unless the silent flag is set.
struct MsgServerTextId {
    MsgHeader m_header;
    uint8_t m_abyReserved[4];
    uint8_t m_bySilent;
    uint8_t m_byReserved;
    int16_t m_nTextId;
};
// A numbered text used as a template for the words of the argument text.
struct MsgServerTextFormat {
    MsgHeader m_header;
    uint8_t m_abyReserved[4];
    uint8_t m_bySilent;
    uint8_t m_byReserved;
    int16_t m_nTextId;
    char m_szArgument[kServerTextFormatArgumentMax];
};
// A row for the field scene's chat list with its own colour.
struct MsgChatListText {
    MsgHeader m_header;
    char m_szText[kServerTextBytes];
    uint32_t m_dwColor;
};
struct MsgStartTime {
    MsgHeader m_header;
    int32_t m_nSeconds;
};
struct MsgServerValue2778 {
    MsgHeader m_header;
    int32_t m_nValue;
};
// The client's fault report (sent straight through the socket, header id = own character's server id).
struct MsgClientFault {
    MsgHeader m_header;
    char m_szText[kServerTextBytes];
};
#pragma pack(pop)
static_assert(sizeof(MsgServerText) == 140);
static_assert(sizeof(MsgServerTextId) == 20);
static_assert(offsetof(MsgServerTextId, m_bySilent) == 16 && offsetof(MsgServerTextId, m_nTextId) == 18);
static_assert(sizeof(MsgServerTextFormat) == 144);
static_assert(offsetof(MsgServerTextFormat, m_szArgument) == 20);
static_assert(sizeof(MsgChatListText) == 144);
static_assert(offsetof(MsgChatListText, m_dwColor) == 140);
static_assert(sizeof(MsgStartTime) == 16);
static_assert(sizeof(MsgServerValue2778) == 16);
static_assert(sizeof(MsgClientFault) == 140);

// The smallest size each common handler reads (the text format message's argument may be shorter than its
// field: only its first 124 bytes within the message are read).
constexpr size_t kServerTextMinSize = sizeof(MsgServerText);
constexpr size_t kServerTextIdMinSize = sizeof(MsgServerTextId);
constexpr size_t kServerTextFormatMinSize = 20;
constexpr size_t kChatListTextMinSize = sizeof(MsgChatListText);
constexpr size_t kStartTimeMinSize = sizeof(MsgStartTime);
constexpr size_t kServerValue2778MinSize = sizeof(MsgServerValue2778);
