// OnReceivePing and ResetPingState.
#include "field/field_ping.h"

#include <cstring>

#include "core/game_clock.h"
#include "core/msg_header.h"

namespace {

constexpr uint16_t kPingReplySize = 20;

} // namespace

PingState g_PingState;

int32_t OnReceivePing(const uint8_t* pMessage) {
    if (pMessage == nullptr || GetMsgSize(pMessage) != kPingReplySize || std::memcmp(pMessage + 16, "PING", 4) != 0) {
        return 0;
    }
    if (g_PingState.m_bPending != 0 && GetMsgU32(pMessage, 12) == g_PingState.m_uStamp) {
        g_PingState.m_nPingMs = static_cast<int32_t>(GetGameTimeNow() - g_PingState.m_uSentTime);
        g_PingState.m_bPending = 0;
    }
    return 1;
}

void ResetPingState() {
    g_PingState.m_bPending = 0;
    g_PingState.m_uStamp = 0;
    g_PingState.m_nPingMs = -1;
}
