// The latency ping: sending, the echo and the reset.
#include "field/field_ping.h"

#include <cstring>

#include "core/game_socket.h"
#include "core/msg_header.h"
#include "core/scene_interface.h"
#include "characters/kx_human.h"
#include "platform/base/clock.h"
#include "scenes/scenes_messages.h"

namespace {

// Measures round-trip time with one ping in flight: SendPing keeps the time of sending as the
// pending stamp, and OnReceivePing subtracts it from the clock when an echo brings the same stamp
// back.
constexpr char kPingTag[4] = {'P', 'I', 'N', 'G'};

} // namespace

PingState g_PingState;

void SendPing() {
    const KXHuman* pOwn = g_pCurrentScene != nullptr ? g_pCurrentScene->GetOwnCharacter() : nullptr;
    if (pOwn == nullptr || g_pMainSocket == nullptr) {
        return;
    }
    PingState& s = g_PingState;
    const uint32_t uNow = plat::timeGetTime();
    // Unsigned subtraction survives the clock's wrap: from 0xFFFFFF00 to 0x00000800 gives 0x900,
    // or 2304 ms.
    if (uNow - s.m_uLastSend < kPingIntervalMs) {
        return;
    }
    if (s.m_uPendingStamp != 0 && uNow - s.m_uPendingStamp < kPingGiveUpMs) {
        return;
    }
    // Stamp 0 means no ping in flight, so a clock reading of 0 is sent as 1.
    const uint32_t uStamp = uNow != 0 ? uNow : 1;
    uint8_t aby[kPingSize] = {};
    SetMsgU16(aby, 0, kPingSize);
    SetMsgType(aby, MSG_Ping);
    SetMsgId(aby, static_cast<uint16_t>(pOwn->m_nValue));
    SetMsgU32(aby, 12, uStamp);
    std::memcpy(aby + 16, kPingTag, sizeof(kPingTag));
    g_pMainSocket->SendMessage(aby, kPingSize);
    s.m_uPendingStamp = uStamp;
    s.m_uLastSend = uNow;
}

int32_t OnReceivePing(const uint8_t* pMessage) {
    if (pMessage == nullptr || GetMsgSize(pMessage) != kPingSize ||
        std::memcmp(pMessage + 16, kPingTag, sizeof(kPingTag)) != 0) {
        return 0;
    }
    PingState& s = g_PingState;
    // A second echo, or a late one for a ping already replaced, no longer matches; it is consumed
    // without changing the measured value.
    if (s.m_uPendingStamp != 0 && GetMsgU32(pMessage, 12) == s.m_uPendingStamp) {
        s.m_nMeasured = static_cast<int32_t>(plat::timeGetTime() - s.m_uPendingStamp);
        s.m_uPendingStamp = 0;
    }
    return 1;
}

void ResetPingState() {
    g_PingState = PingState{};
}
