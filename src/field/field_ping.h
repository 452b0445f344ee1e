// The field's latency ping: a tagged MSG_Ping (928, 20 bytes, "PING" at +16) at most every 2000 ms with
// one in flight, its echo measured on timeGetTime, and the value the frame-rate line shows.
#pragma once
#include <cstdint>

constexpr uint16_t kPingSize = 20;
constexpr uint32_t kPingIntervalMs = 2000;
// An unanswered ping is given up after this.
constexpr uint32_t kPingGiveUpMs = 10000;
// A pending ping shows its own waiting time once it has waited this long (and longer than the last value).
constexpr uint32_t kPingStallMs = 1000;

struct PingState {
    uint32_t m_uPendingStamp = 0; // of the ping in flight, 0 none (a stamp is never 0)
    uint32_t m_uLastSend = 0;     // timeGetTime of the last ping sent, 0 none
    int32_t m_nMeasured = -1;     // the last latency in ms, -1 none
};
extern PingState g_PingState;

// The timed commands call it every frame: sends straight on the game socket when it is due.
void SendPing();
// 1 when the message is a tagged echo of 20 bytes (consumed; measured when it carries the pending stamp),
// else 0 and the scene base goes on with it.
int32_t OnReceivePing(const uint8_t* pMessage);
// Pending stamp 0, last send 0, measured -1 (a lost connection).
void ResetPingState();
