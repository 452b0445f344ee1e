// The ping reply (MSG_Ping 928 of 20 bytes with "PING" at +16) and the ping state it ends.
#pragma once
#include <cstdint>

// A ping waits for its reply: the stamp sent at +12 and the game clock of the sending.
struct PingState {
    int32_t m_bPending = 0;
    uint32_t m_uStamp = 0;
    uint32_t m_uSentTime = 0;
    int32_t m_nPingMs = -1; // the shown ping, -1 none
};
extern PingState g_PingState;

// 1 when the message is a ping reply; a pending ping whose stamp it carries gets its time. 0 for any other
// 928 message.
int32_t OnReceivePing(const uint8_t* pMessage);
// No ping pending, the shown value -1.
void ResetPingState();
