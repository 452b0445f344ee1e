// The Sic Bo messages: 3941 the table's settings and 3943 a roll's result (server to client), 3942 the bet
// (client to server).
#pragma once
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_SicBoState = 3941;
constexpr uint16_t MSG_SicBoBet = 3942;
constexpr uint16_t MSG_SicBoResult = 3943;

struct MsgSicBoState {
    MsgHeader m_header;
    int32_t m_anEnabled[3]; // Gold, Cash, Honor
    int32_t m_anMinBet[3];
    int32_t m_anMaxBet[3];
    int32_t m_anPays[20];    // hundredths of the stake, stake included, by pay index
    int32_t m_anReturns[18]; // tenths of a percent, by return index
    int32_t m_nTripleLoses;
    int32_t m_nRoundsLeft; // negative: no daily limit
};
static_assert(sizeof(MsgSicBoState) == 208);

struct MsgSicBoBet {
    MsgHeader m_header;
    int32_t m_nCurrency;
    int32_t m_nKind;
    int32_t m_nValue;
    int32_t m_nAmount;
};
static_assert(sizeof(MsgSicBoBet) == 28);

// The part of the result the client reads; the server may send more.
struct MsgSicBoResult {
    MsgHeader m_header;
    int32_t m_nCode; // 0 a result, else an error
    int32_t m_nCurrency;
    int32_t m_anUnread20[2];
    int32_t m_nStake;
    int32_t m_anDice[3];
    int32_t m_nUnread44;
    int32_t m_nPaid; // stake included; 0 or less: no win
    int32_t m_nNet;
    int32_t m_nUnread56;
    int32_t m_nRoundsLeft;
};
static_assert(sizeof(MsgSicBoResult) == 64);
