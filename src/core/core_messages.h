// The game messages the client core reads or paces: codes, sizes and field offsets. Shared with the
// test server, so both sides use one table.
#pragma once
#include "core/msg_header.h"
#include "rules/item_slot.h"

#include <cstddef>
#include <cstdint>

constexpr uint16_t MSG_LoginReply = 266;
constexpr uint16_t MSG_CharacterListA = 272;
constexpr uint16_t MSG_CharacterListB = 274;
constexpr uint16_t MSG_EnterWorld = 276;
constexpr uint16_t MSG_ItemSlotUpdate = 386;
constexpr uint16_t MSG_AttackMulti = 871;
constexpr uint16_t MSG_Move = 876;
constexpr uint16_t MSG_AttackSingle = 925;
constexpr uint16_t MSG_AttackArea = 926;
// The close request the field scene sends before the program ends.
constexpr uint16_t MSG_LeaveGame = 942;
constexpr int kLeaveGameSize = 16;

// MSG_ItemSlotUpdate: one item slot of a place (2 = storage).
#pragma pack(push, 1)
struct MsgItemSlotUpdate {
    MsgHeader m_header;
    uint16_t m_wPlace;
    int16_t m_nSlot;
    ItemSlot m_slot;
};
#pragma pack(pop)
static_assert(sizeof(MsgItemSlotUpdate) == 24);
constexpr uint16_t kItemPlaceStorage = 2;

// MSG_LoginReply: the key sequence, the character list, the storage and the login value.
constexpr size_t kLoginReplyKeysOffset = 12;
constexpr size_t kLoginReplyCharacterListOffset = 32;
constexpr size_t kLoginReplyStorageOffset = 1000;
constexpr size_t kLoginReplyValueOffset = 2344;
constexpr size_t kLoginReplyMinSize = 2348;

// MSG_CharacterListA / B: the character list from byte 16.
constexpr size_t kCharacterListMessageOffset = 16;
constexpr size_t kCharacterListMessageMinSize = 16 + 968;

// MSG_EnterWorld (at least 1632 bytes).
constexpr size_t kEnterWorldPositionXOffset = 12;
constexpr size_t kEnterWorldPositionYOffset = 14;
constexpr size_t kEnterWorldRecordOffset = 16;
constexpr size_t kEnterWorldClientIdOffset = 1350;
constexpr size_t kEnterWorldSkillBarOffset = 1354; // skill-bar slots 4..19
constexpr size_t kEnterWorldValueOffset = 1628;
constexpr size_t kEnterWorldMinSize = 1632;

// MSG_LoginRequest: the login sent right after connecting (the server-select scene, and the field scene
// after a server move); the test server checks it field by field.
constexpr uint16_t MSG_LoginRequest = 525;
constexpr uint32_t kLoginClientVersion = 760;
constexpr uint32_t kLoginKindNormal = 1;
constexpr uint32_t kLoginKindRegister = 2; // the player accepted the registration question
constexpr size_t kLoginPasswordSize = 12;  // at most 11 characters and the NUL
constexpr size_t kLoginAccountSize = 16;   // at most 15 characters and the NUL
constexpr size_t kMachineIdSize = 6;
#pragma pack(push, 1)
struct MsgLoginRequest {
    MsgHeader m_header;
    char m_szPassword[kLoginPasswordSize];
    char m_szAccount[kLoginAccountSize];
    uint8_t m_abyReserved[52];
    uint32_t m_dwVersion;
    uint32_t m_dwKind;
    uint8_t m_abyMachineId[kMachineIdSize];
    uint8_t m_abyTail[14];
};
#pragma pack(pop)
static_assert(sizeof(MsgLoginRequest) == 120);
static_assert(offsetof(MsgLoginRequest, m_szPassword) == 12 && offsetof(MsgLoginRequest, m_szAccount) == 24);
static_assert(offsetof(MsgLoginRequest, m_abyReserved) == 40 && offsetof(MsgLoginRequest, m_dwVersion) == 92);
static_assert(offsetof(MsgLoginRequest, m_dwKind) == 96 && offsetof(MsgLoginRequest, m_abyMachineId) == 100);

// MSG_AutoReconnectState: the automatic-reconnection flag, sent after the login request.
constexpr uint16_t MSG_AutoReconnectState = 2463;
#pragma pack(push, 1)
struct MsgAutoReconnectState {
    MsgHeader m_header;
    uint32_t m_dwAutoReconnect;
};
#pragma pack(pop)
static_assert(sizeof(MsgAutoReconnectState) == 16);

// The other answers to the login request: a header and nothing else.
constexpr uint16_t MSG_LoginRefused284 = 284;
constexpr uint16_t MSG_LoginRefused285 = 285;
constexpr uint16_t MSG_AccountNotFound = 1954;
constexpr uint16_t MSG_RegisterFailed = 1955;
constexpr uint16_t MSG_LoginBusy = 3874;
