// The prize machine messages: 4026 the machine's state, 4028 a single play's result and 4043 a multi-play's
// result (server to client, each of exactly its size), 4027 the play request (client to server).
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "rules/item_slot.h"
#include "scenes/scenes_messages.h" // MSG_GachaResult, which the scene base also reads

constexpr uint16_t MSG_GachaState = 4026;
constexpr uint16_t MSG_GachaPlay = 4027;
constexpr uint16_t MSG_GachaMultiResult = 4043;

constexpr int32_t kGachaPrizeSlots = 30;
constexpr int32_t kGachaMultiShown = 10;
constexpr size_t kGachaNameBytes = 32;

struct GachaPrize {
    ItemSlot m_item;
    int32_t m_nAmount; // a stack amount; "x%d" from 2 up
    int32_t m_nChance; // hundredths of a percent
    int32_t m_nRare;   // non-zero: a rare prize
};
static_assert(sizeof(GachaPrize) == 20);

struct MsgGachaState {
    MsgHeader m_header;
    int32_t m_nOpen;    // 0 closes the window
    int32_t m_nShowNow; // 1: open and place the window now
    int32_t m_anMachineId[2];
    int32_t m_nKind;       // 0 gacha, 1 claw
    int32_t m_nTicketItem; // 0 or less: no ticket needed
    int32_t m_nTicketsPerPlay;
    int32_t m_nTicketsOwned;
    int32_t m_nGoldPerPlay; // 0 or less: no gold
    int32_t m_nDailyLimit;  // 0 or less: no daily limit
    int32_t m_nPlaysToday;
    int32_t m_nPityThreshold; // 0 or less: no pity
    int32_t m_nPityCounter;
    int32_t m_nPrizeCount; // 0..30, any other value counts as 0
    int32_t m_nResultCode;
    int32_t m_nMultiPlays; // 2..10, any other value: no multi-play
    int32_t m_nBagSlotsNeeded;
    int32_t m_nUnread80;
    char m_szName[kGachaNameBytes];
    GachaPrize m_aPrizes[kGachaPrizeSlots];
};
static_assert(sizeof(MsgGachaState) == 716);
static_assert(offsetof(MsgGachaState, m_nPrizeCount) == 64);
static_assert(offsetof(MsgGachaState, m_szName) == 84);
static_assert(offsetof(MsgGachaState, m_aPrizes) == 116);

struct MsgGachaPlay {
    MsgHeader m_header;
    int32_t m_nMode; // 1 single, 2 multi
    int32_t m_anMachineId[2];
    int32_t m_nZero;
};
static_assert(sizeof(MsgGachaPlay) == 28);

struct MsgGachaResult {
    MsgHeader m_header;
    int32_t m_nResult; // 1 success, -1 close the window, else a refusal
    int32_t m_anUnread16[2];
    int32_t m_nKind;
    int32_t m_nPrizeIndex; // in the state's prize list
    int32_t m_nPity;
    int32_t m_nPityCounter;
    int32_t m_nPlaysToday;
    int32_t m_nTicketsOwned;
    int32_t m_nBagFull;
    int32_t m_anUnread52[2];
    ItemSlot m_item;
    int32_t m_nAmount;
    int32_t m_nUnread72;
    int32_t m_nRare;
};
static_assert(sizeof(MsgGachaResult) == 80);
static_assert(offsetof(MsgGachaResult, m_item) == 60);

struct MsgGachaMultiResult {
    MsgHeader m_header;
    int32_t m_nResult;
    int32_t m_anUnread16[2];
    int32_t m_nKind;
    int32_t m_nPrizeCount; // success needs at least 1; 10 at most are shown
    int32_t m_nPityCounter;
    int32_t m_nPlaysToday;
    int32_t m_nTicketsOwned;
    int32_t m_nBagFull;
    int32_t m_nBagSlotsNeeded;
    uint8_t m_abyUnread52[48];
    int32_t m_anPityBits[kGachaMultiShown];
    GachaPrize m_aPrizes[kGachaMultiShown];
};
static_assert(sizeof(MsgGachaMultiResult) == 340);
static_assert(offsetof(MsgGachaMultiResult, m_anPityBits) == 100);
static_assert(offsetof(MsgGachaMultiResult, m_aPrizes) == 140);
