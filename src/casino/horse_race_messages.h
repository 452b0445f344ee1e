// The horse race messages: 3962 the channel's race (server to client, also the answer to a bet) and 3963
// a bet (client to server), shared by the client and the test server.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_HorseRaceState = 3962;
constexpr uint16_t MSG_HorseRaceBet = 3963;

constexpr int kHorseCount = 6;
constexpr int kHorseLastWinnerCount = 10;

#pragma pack(push, 1)
struct MsgHorseRaceBet {
    MsgHeader m_header;
    int32_t m_nCurrency; // 0 Gold, 1 Cash, 2 Honor
    int32_t m_nHorse;    // 0..5
    int32_t m_nAmount;
};
static_assert(sizeof(MsgHorseRaceBet) == 24);

struct MsgHorseRaceState {
    MsgHeader m_header;
    int32_t m_nResultCode; // 0 plain state, else an error
    int32_t m_nOpen;       // non-zero shows the window
    int32_t m_nPhase;      // 1 betting, 2 racing, 3 finished, other not open
    int32_t m_nRaceNumber;
    int32_t m_nMsLeft;   // ms left in the phase when sent
    int32_t m_nDuration; // race duration in ms
    int32_t m_nMsRun;    // ms of the race already run when sent
    int32_t m_nTakeout;  // tenths of a percent
    int32_t m_nMinBettors;
    int32_t m_anEnabled[3];
    int32_t m_anMinBet[3];
    int32_t m_anMaxBet[3];
    int32_t m_anChance[kHorseCount]; // tenths of a percent
    int32_t m_anPool[3][kHorseCount];
    int32_t m_anOwnStake[3][kHorseCount];
    int32_t m_anBettors[3];
    int32_t m_anFinishOrder[kHorseCount]; // the horse at place 0 (the winner) to 5
    uint32_t m_dwSeed;
    int32_t m_anRefunded[3];
    int32_t m_anPayout[3];
    int32_t m_anLastWinners[kHorseLastWinnerCount]; // an entry outside 0..5 ends the list
    int32_t m_nRoundsLeft;                          // negative: no daily limit
};
#pragma pack(pop)
static_assert(sizeof(MsgHorseRaceState) == 360);
static_assert(offsetof(MsgHorseRaceState, m_anChance) == 84);
static_assert(offsetof(MsgHorseRaceState, m_anPool) == 108);
static_assert(offsetof(MsgHorseRaceState, m_anOwnStake) == 180);
static_assert(offsetof(MsgHorseRaceState, m_anFinishOrder) == 264);
static_assert(offsetof(MsgHorseRaceState, m_dwSeed) == 288);
static_assert(offsetof(MsgHorseRaceState, m_anLastWinners) == 316);
static_assert(offsetof(MsgHorseRaceState, m_nRoundsLeft) == 356);
