// The character-select scene's messages: codes, the request records it sends (delete, delete password,
// creation, ping), the character list block's layout, the smallest size each reply handler reads, and the
// encoders shared with the test server.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_CharacterError281 = 281;
constexpr uint16_t MSG_CharacterError282 = 282;
constexpr uint16_t MSG_CharacterError283 = 283;
constexpr uint16_t MSG_CharacterSlotPosition = 470;
constexpr uint16_t MSG_CharacterRequest527 = 527;
constexpr uint16_t MSG_CharacterRequest529 = 529;
constexpr uint16_t MSG_CharacterSlotEffect = 948;
constexpr uint16_t MSG_CharacterFlag1961 = 1961;
constexpr uint16_t MSG_CharacterDelete = 4010;

// The character list block (968 bytes), slot s = 0..3.
constexpr size_t kCharListMapXOffset = 0;      // u16 + 2s
constexpr size_t kCharListMapYOffset = 8;      // u16 + 2s
constexpr size_t kCharListNameOffset = 16;     // char[16] + 16s
constexpr size_t kCharListNameBytes = 16;
constexpr size_t kCharListScoreOffset = 80;    // 48 bytes + 48s
constexpr size_t kCharListScoreBytes = 48;
constexpr size_t kCharListItemsOffset = 272;   // 20 item slots of 8 bytes + 160s
constexpr size_t kCharListItemBytes = 8;
constexpr size_t kCharListItemsPerSlot = 20;
constexpr size_t kCharListGuildOffset = 912;   // u16 + 2s
constexpr size_t kCharListValueOffset = 920;   // s32 + 4s
constexpr size_t kCharListBigValueOffset = 936; // s64 + 8s

// The longest name or confirmation text a request carries (bytes, without the terminator).
constexpr int kCharRequestTextMax = 15;

#pragma pack(push, 1)
// Deletes the character of a slot; the server answers with the same type (result, slot).
struct MsgCharacterDelete {
    MsgHeader m_header;
    int32_t m_nZero;
    int32_t m_nSlot;
    char m_szName[16];
    char m_szConfirm[16];
};
// The delete password of a slot's character.
struct MsgCharacterRequest529 {
    MsgHeader m_header;
    int32_t m_nSlot;
    char m_szName[16];
    char m_szPassword[16];
};
// Creates a character in the first empty slot.
struct MsgCharacterRequest527 {
    MsgHeader m_header;
    int32_t m_nSlot;
    char m_szName[16];
    int32_t m_nClass;
};
// The server's answer to a delete request.
struct MsgCharacterDeleteReply {
    MsgHeader m_header;
    int32_t m_nResult;
    int32_t m_nSlot;
};
// A slot number after the header (470 and 948).
struct MsgCharacterSlot {
    MsgHeader m_header;
    int32_t m_nSlot;
};
#pragma pack(pop)
static_assert(sizeof(MsgCharacterDelete) == 52);
static_assert(offsetof(MsgCharacterDelete, m_nSlot) == 16);
static_assert(offsetof(MsgCharacterDelete, m_szName) == 20);
static_assert(offsetof(MsgCharacterDelete, m_szConfirm) == 36);
static_assert(sizeof(MsgCharacterRequest529) == 48);
static_assert(offsetof(MsgCharacterRequest529, m_szPassword) == 32);
static_assert(sizeof(MsgCharacterRequest527) == 36);
static_assert(offsetof(MsgCharacterRequest527, m_nClass) == 32);
static_assert(sizeof(MsgCharacterDeleteReply) == 20);
static_assert(sizeof(MsgCharacterSlot) == 16);

// The smallest size each handler of the scene reads (0: the type reads nothing past the header).
size_t GetSelectCharMessageMinSize(uint16_t wType);

// Encoders: zeroed records with the type, header id 0 and the fields; texts keep at most 15 bytes (never
// cutting a double-byte character) and a terminator. Size, key, check byte and time are the socket's.
MsgCharacterDelete EncodeCharacterDelete(int32_t nSlot, const char* szName, const char* szConfirm);
MsgCharacterRequest529 EncodeCharacterRequest529(int32_t nSlot, const char* szName, const char* szPassword);
MsgCharacterRequest527 EncodeCharacterRequest527(int32_t nSlot, const char* szName, int32_t nClass);
