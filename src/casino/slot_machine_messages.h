// The slot machine messages: 3920 the machine's settings and 3922 a spin's result (server to client),
// 3921 the spin (client to server).
#pragma once
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_SlotMachineState = 3920;
constexpr uint16_t MSG_SlotMachineSpin = 3921;
constexpr uint16_t MSG_SlotMachineResult = 3922;

struct MsgSlotMachineState {
    MsgHeader m_header;
    int32_t m_anOpen[3]; // Gold, Cash, Honor; not 0 when open
    int32_t m_anMinBet[3];
    int32_t m_anMaxBet[3];
    int32_t m_anPayout[8]; // hundredths of the stake, stake included
    int32_t m_nReturnRate; // tenths of a percent
    int32_t m_nSpinsLeft;  // negative: no daily limit
};
static_assert(sizeof(MsgSlotMachineState) == 88);

struct MsgSlotMachineSpin {
    MsgHeader m_header;
    int32_t m_nCurrency;
    int32_t m_nBet;
};
static_assert(sizeof(MsgSlotMachineSpin) == 20);

struct MsgSlotMachineResult {
    MsgHeader m_header;
    int32_t m_nCode; // 0 success
    int32_t m_nCurrency;
    int32_t m_nStake;
    int32_t m_anReels[3];
    int32_t m_nUnread36;
    int32_t m_nPayout;
    int32_t m_anUnread44[2];
    int32_t m_nSpinsLeft;
};
static_assert(sizeof(MsgSlotMachineResult) == 56);
