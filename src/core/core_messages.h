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
