// The Tui Tong Zi messages: 3904 the table's settings and 3906 a round's result (server to client), 3905
// the bet (client to server).
#pragma once
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_TuiTongZiState = 3904;
constexpr uint16_t MSG_TuiTongZiBet = 3905;
constexpr uint16_t MSG_TuiTongZiResult = 3906;

struct MsgTuiTongZiState {
    MsgHeader m_header;
    int32_t m_anOffered[3]; // Gold, Cash, Honor; not 0 when the table takes it
    int32_t m_anMinBet[3];
    int32_t m_anMaxBet[3];
    int32_t m_nFeePercent;
    int32_t m_nFeeThreshold; // half points
};
static_assert(sizeof(MsgTuiTongZiState) == 56);

struct MsgTuiTongZiBet {
    MsgHeader m_header;
    int32_t m_nCurrency;
    int32_t m_nBet;
};
static_assert(sizeof(MsgTuiTongZiBet) == 20);

struct MsgTuiTongZiResult {
    MsgHeader m_header;
    int32_t m_nCode; // 0 a settled round
    int32_t m_nCurrency;
    int32_t m_nStake;
    int32_t m_anPlayerTiles[2];
    int32_t m_anBankerTiles[2];
    int32_t m_nPlayerPoints; // half points
    int32_t m_nBankerPoints;
    int32_t m_nOutcome; // 1 win, 0 loss, else a push
    int32_t m_nNet;
    int32_t m_nFee;
};
static_assert(sizeof(MsgTuiTongZiResult) == 60);
