// The move request message the own character sends and replays, the keypad route digits and the model
// types whose characters other characters walk through.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_MoveStep = 870;
constexpr int kMoveMessageSize = 52;
// Digits a move message carries; the byte after them stays 0.
constexpr int kMoveRouteDigits = 23;

#pragma pack(push, 1)
struct MsgMoveRequest {
    MsgHeader m_header;
    int16_t m_sStartX;
    int16_t m_sStartZ;
    int32_t m_nMoveKind;
    int32_t m_nSpeed;
    char m_szRoute[kMoveRouteDigits];
    uint8_t m_byEnd;
    uint16_t m_wTargetX;
    uint16_t m_wTargetZ;
};
#pragma pack(pop)
static_assert(sizeof(MsgMoveRequest) == kMoveMessageSize);
static_assert(offsetof(MsgMoveRequest, m_sStartX) == 12);
static_assert(offsetof(MsgMoveRequest, m_nSpeed) == 20);
static_assert(offsetof(MsgMoveRequest, m_szRoute) == 24);
static_assert(offsetof(MsgMoveRequest, m_wTargetX) == 48);

// The step of one keypad digit ('1'..'9', x to the right, z upward); false for '5' and anything else.
bool GetRouteDigitStep(char cDigit, int32_t* pnDx, int32_t* pnDz);

// 1 for the model types whose characters others pass through (237..246, 249..255); 0 for every other
// type, listed or not.
uint8_t IsPassThroughKind(int32_t nModelType);
