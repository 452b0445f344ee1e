// The field scene's recovery after a death or a reconnection, the death return request and the keep-alive
// ping: their message and the program-wide switches they read.
#pragma once
#include <cstdint>

// The death return request: a bare 12-byte header with the own client id.
constexpr uint16_t MSG_FieldRequest649 = 649;
constexpr int kFieldRequest649Size = 12;

// The auto-reconnect panel's option: a death starts the recovery (position and party) after 5 s.
extern uint8_t g_bRecoverAfterDeath;
// Cleared when the death return request is sent.
extern int32_t g_nDeathReturnState;

// The recovery counter's marks (frames after the counter was set to 1).
constexpr int32_t kRecoveryNoticeStep = 200;
constexpr int32_t kRecoveryPositionStep = 250;
constexpr int32_t kRecoveryHuntStep = 300;
// The reconnect window's toggle the recovery notice opens or closes.
constexpr int32_t kReconnectWindowToggleId = 66570;
// A dead player is sent back after this long; with recovery after death after the shorter time.
constexpr uint32_t kDeathReturnMs = 180000;
constexpr uint32_t kDeathRecoveryMs = 5000;
// The clock sync waits this long after a tile load.
constexpr uint32_t kMapSettleMs = 3000;
// A ping goes out after more than this long without any message sent.
constexpr uint32_t kKeepAliveMs = 250000;
