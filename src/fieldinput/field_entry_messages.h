// The requests of the shared text-entry box, the player menu, the party window and the character points.
#pragma once
#include <cstddef>
#include <cstdint>

#include "characters/kx_human_dispatch.h"
#include "core/core_messages.h"
#include "core/msg_header.h"
#include "ui/s_grid_control_actions_msgs.h"
#include "ui/ui_messages.h"

// Fixes the byte layout of these requests: each struct starts with the message header, is packed
// to one byte and has its size checked at compile time. A struct is filled field by field and its
// bytes are the message itself, so moving or resizing a field changes what the other side reads.
// The offset constants at the end address fields inside larger messages that have no struct here.
constexpr uint16_t MSG_AmountRequest741 = 741;
constexpr uint16_t MSG_AmountRequest919 = 919;
constexpr uint16_t MSG_AmountRequest977 = 977;
constexpr uint16_t MSG_AmountRequest3800 = 3800;
constexpr uint16_t MSG_PartyMemberLine = 895;
constexpr uint16_t MSG_FieldRequest981 = 981;
constexpr uint16_t MSG_FieldRequest631 = 631;
constexpr uint16_t MSG_FieldRequest939 = 939;
constexpr uint16_t MSG_PartyRequest894 = 894;
constexpr uint16_t MSG_CharacterLookupRequest = 37162;
constexpr uint16_t MSG_FieldRequest711 = 711;

#pragma pack(push, 1)
// 904, 903, 977, 3799, 3800, 894, 711: one 32-bit value (3799, 927, 871 and 820 have their homes elsewhere).
struct MsgEntryValue {
    MsgHeader m_header;
    int32_t m_nValue;
};
struct MsgAmountRequest741 {
    MsgHeader m_header;
    int32_t m_nBagSlot;
    int32_t m_nItemCode;
    int32_t m_nAmount;
};
struct MsgTargetRequest {
    MsgHeader m_header;
    int32_t m_nTargetId;
    int32_t m_nKind;
};
struct MsgPartyMemberLine {
    MsgHeader m_header;
    uint8_t m_byModelClass;
    // Brings the 16-bit fields to offset 14, so the name starts at 22 and the target id at 40.
    uint8_t m_byZero;
    int16_t m_nLevel;
    int16_t m_nMaxHp;
    int16_t m_nHp;
    uint16_t m_wOwnId;
    char m_szName[18];
    int32_t m_nTargetId;
};
struct MsgFieldRequest981 {
    MsgHeader m_header;
    int32_t m_nTargetId;
    uint8_t m_abyTail[4];
};
struct MsgFieldRequest631 {
    MsgHeader m_header;
    int16_t m_nKind;
    int16_t m_nIndex;
    uint8_t m_abyTail[4];
};
struct MsgFieldRequest939 {
    MsgHeader m_header;
    uint16_t m_wMemberId;
    char m_szName[18];
};
struct MsgCharacterLookupRequest {
    MsgHeader m_header;
    int32_t m_nValue;
    char m_szName[15];
    // Follows the 15 name bytes directly, so a zero here ends even a name that fills the whole
    // array.
    uint8_t m_byZero;
};
struct MsgAttackMulti {
    MsgHeader m_header;
    uint8_t m_abyBody[156];
};
#pragma pack(pop)
// Also pins the header at 12 bytes: 12 + 4 = 16.
static_assert(sizeof(MsgEntryValue) == 16);
static_assert(sizeof(MsgAmountRequest741) == 24);
static_assert(sizeof(MsgTargetRequest) == 20);
static_assert(sizeof(MsgPartyMemberLine) == 44);
static_assert(offsetof(MsgPartyMemberLine, m_szName) == 22);
static_assert(offsetof(MsgPartyMemberLine, m_nTargetId) == 40);
static_assert(sizeof(MsgFieldRequest981) == 20);
static_assert(sizeof(MsgFieldRequest631) == 20);
static_assert(sizeof(MsgFieldRequest939) == 32);
static_assert(sizeof(MsgCharacterLookupRequest) == 32);
static_assert(offsetof(MsgCharacterLookupRequest, m_szName) == 16);
static_assert(sizeof(MsgAttackMulti) == 168);

// The 919 request's entries and the own id word it carries.
constexpr size_t kAmountRequest919EntriesOffset = 20;
// Entry n begins at 20 + 52 * n: entry 1 at 72, the last, entry 47, at 2464, and the table ends at
// 2516.
constexpr int kAmountRequest919Entries = 48;
constexpr size_t kAmountRequest919EntryBytes = 52;
constexpr size_t kAmountRequest919OwnIdOffset = 48;
// The prepared request's amount field (code 13).
constexpr size_t kPreparedRequestAmountOffset = 18;
// The trade block's offered gold (32-bit).
constexpr size_t kTradeOfferedGoldOffset = 148;
