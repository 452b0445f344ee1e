// The blackjack table's messages: the table settings (3947), the player's action (3948) and the hand
// (3949), shared by the client and the test server.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_BlackjackState = 3947;
constexpr uint16_t MSG_BlackjackAction = 3948;
constexpr uint16_t MSG_BlackjackResult = 3949;

constexpr int kBlackjackHandCards = 12;

#pragma pack(push, 1)
struct MsgBlackjackState {
    MsgHeader m_header;
    uint32_t m_adwCurrencyOpen[3];
    int32_t m_anMinBet[3];
    int32_t m_anMaxBet[3];
    int32_t m_nBlackjackPay; // hundredths of the stake, stake included (220 is 6:5)
    uint32_t m_dwDealerHitsSoft17;
    uint32_t m_dwUnread;
    int32_t m_nReturnRate; // tenths of a percent
    int32_t m_nRoundsLeft; // negative: no daily limit
};
static_assert(sizeof(MsgBlackjackState) == 68);

struct MsgBlackjackAction {
    MsgHeader m_header;
    int32_t m_nAction; // 0 deal, 1 hit, 2 stand, 3 double
    int32_t m_nCurrency;
    int32_t m_nBet;
};
static_assert(sizeof(MsgBlackjackAction) == 24);

struct MsgBlackjackResult {
    MsgHeader m_header;
    int32_t m_nResult; // 0 success, else an error code
    int32_t m_nHandState;
    int32_t m_nCurrency;
    int32_t m_nStake;
    uint32_t m_dwUnread1;
    int32_t m_nPlayerCardCount;
    int32_t m_anPlayerCards[kBlackjackHandCards];
    int32_t m_nDealerCardCount;
    int32_t m_anDealerCards[kBlackjackHandCards]; // negative: face down
    int32_t m_nPlayerTotal;
    uint32_t m_dwPlayerSoft;
    uint32_t m_dwUnread2;
    uint32_t m_dwDoubleAllowed;
    int32_t m_nOutcome; // 1 win .. 7 dealer blackjack
    int32_t m_nPaid;
    uint32_t m_adwUnread3[2];
    int32_t m_nRoundsLeft;
    int32_t m_nAutoStandSeconds;
    uint32_t m_dwStoodAutomatically;
};
static_assert(sizeof(MsgBlackjackResult) == 180);
static_assert(offsetof(MsgBlackjackResult, m_nPlayerCardCount) == 32);
static_assert(offsetof(MsgBlackjackResult, m_nDealerCardCount) == 84);
static_assert(offsetof(MsgBlackjackResult, m_nPlayerTotal) == 136);
static_assert(offsetof(MsgBlackjackResult, m_dwDoubleAllowed) == 148);
static_assert(offsetof(MsgBlackjackResult, m_nRoundsLeft) == 168);
#pragma pack(pop)
