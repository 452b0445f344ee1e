// SendGameMessage: drops a move repeated within the move interval and an attack repeated within 1000 ms.
#include "core/game_send.h"

#include "core/game_clock.h"
#include "core/game_socket.h"
#include "fieldinput/move_pacing.h"
#include "packs/settings.h"

namespace {

constexpr uint32_t kFixedMoveIntervalMs = 1000;
constexpr uint32_t kAttackIntervalMs = 1000;

bool IsAttackType(uint16_t wType) {
    return wType == MSG_AttackMulti || wType == MSG_AttackSingle || wType == MSG_AttackArea;
}

} // namespace

void SendGameMessage(uint8_t* pMessage, int nSize) {
    uint32_t uMoveInterval = GetSettings().m_nMoveSendFix != 0 ? kFixedMoveIntervalMs : GetMoveRepeatInterval();
    if (pMessage == nullptr) {
        return;
    }
    // The time since the last send as a signed difference: right across the 2^32 wrap of the clock, and a
    // clock nudged back behind the last send counts as no time passed.
    int64_t nSinceLast = static_cast<int32_t>(g_nGameTime - g_nLastSendTime);
    uint16_t wType = GetMsgType(pMessage);
    if (nSinceLast <= static_cast<int64_t>(uMoveInterval) && wType == MSG_Move && g_nLastSentType == MSG_Move) {
        return;
    }
    if (nSinceLast < static_cast<int64_t>(kAttackIntervalMs) && IsAttackType(wType) && IsAttackType(g_nLastSentType)) {
        return;
    }
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(pMessage, nSize);
    }
    g_nLastSentType = wType;
}
