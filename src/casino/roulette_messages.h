// The roulette messages: 3944 the table settings and 3946 a round's result (server to client), 3945 the
// board's bets (client to server), shared by the client and the test server.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_RouletteState = 3944;
constexpr uint16_t MSG_RouletteBet = 3945;
constexpr uint16_t MSG_RouletteResult = 3946;

constexpr int kRouletteSpotCount = 46;

#pragma pack(push, 1)
struct MsgRouletteState {
    MsgHeader m_header;
    int32_t m_anEnabled[3];
    int32_t m_anMinPerSpot[3];
    int32_t m_anMaxPerRound[3];
    int32_t m_anPays[3];    // outside, dozens, numbers: hundredths of the stake, stake included
    int32_t m_anReturns[3]; // tenths of a percent
    int32_t m_nRoundsLeft;  // negative: no daily limit
};
static_assert(sizeof(MsgRouletteState) == 76);

struct MsgRouletteBet {
    MsgHeader m_header;
    int32_t m_nCurrency;
    int32_t m_anBets[kRouletteSpotCount]; // spot order 0..45, 0 = no bet
};
static_assert(sizeof(MsgRouletteBet) == 200);

struct MsgRouletteResult {
    MsgHeader m_header;
    int32_t m_nCode; // 0 a result, else an error
    int32_t m_nCurrency;
    int32_t m_nNumber; // 0..36
    int32_t m_nStake;
    int32_t m_nPaid; // stake included; 0 or less: no win
    int32_t m_nNet;
    int32_t m_nUnread36;
    int32_t m_nRoundsLeft;
};
#pragma pack(pop)
static_assert(sizeof(MsgRouletteResult) == 44);
