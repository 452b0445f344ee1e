// KXFieldScene's four small state machines of the frame: the recovery sequence while auto-reconnect is on,
// the death return request after three minutes, the loaded-map flag, and the keep-alive ping.
#include "field/field_recovery.h"

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/hunt_recovery.h"
#include "rules/float_rules.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "scenes/scenes_messages.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"
#include "world/kx_ground.h"

uint8_t g_bRecoverAfterDeath = 0;
int32_t g_nDeathReturnState = 0;

namespace {

constexpr uint32_t kRecoveryNoticeMs = 8000;

// A bare header with the own client id; the send path fills size, key, checksum and time.
void SendHeaderMessage(uint16_t wType) {
    MsgHeader header{};
    header.m_wType = wType;
    header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    SendGameMessage(reinterpret_cast<uint8_t*>(&header), int(sizeof(header)));
}

// The own character is dead and stands off the first column and row of the map's tiles (where nothing
// is sent).
bool IsDeadOffFirstTiles(const KXHuman* pOwn) {
    if (pOwn == nullptr || pOwn->m_bDead != 1) {
        return false;
    }
    const int32_t nTileX = TruncToInt(pOwn->m_fX) / kTerrainTileUnits;
    const int32_t nTileY = TruncToInt(pOwn->m_fZ) / kTerrainTileUnits;
    return nTileX != 1 && nTileY != 1;
}

} // namespace

static_assert(sizeof(MsgHeader) == kFieldRequest649Size);

void KXFieldScene::SendDeathReturnRequest() {
    SendHeaderMessage(MSG_FieldRequest649);
}

void KXFieldScene::UpdateAutoRecovery(uint32_t now) {
    if (g_bAutoReconnect != 1) {
        return;
    }
    // The counter counts frames.
    if (g_nReconnectStep != -1) {
        ++g_nReconnectStep;
    }
    if (g_bRecoverAfterDeath != 0 && m_nDeathTime != 0 && now - m_nDeathTime > kDeathRecoveryMs &&
        IsDeadOffFirstTiles(m_pMyHuman)) {
        g_AutoReconnect.m_bPositionRecovery = 1;
        g_AutoReconnect.m_bPartyRecovery = 1;
        g_nReconnectStep = 1;
        SendDeathReturnRequest();
        m_nDeathTime = 0;
    }
    if (g_nReconnectStep == kRecoveryNoticeStep) {
        if (m_pMessagePanel != nullptr) {
            m_pMessagePanel->ShowMessage(GetStringById(1834, "Recuperando posicao..."), kRecoveryNoticeMs);
            m_pMessagePanel->Show(1, 1);
        }
        if (g_bRecoverAfterDeath != 0) {
            OnControlEvent(kReconnectWindowToggleId, 0);
        }
    }
    if (g_nReconnectStep == kRecoveryPositionStep && m_pReconnectPanel != nullptr) {
        static_cast<IEventListener*>(m_pReconnectPanel)->OnControlEvent(kReconnectStepPosition, 0);
    }
    if (g_nReconnectStep >= kRecoveryHuntStep && (g_bMacroRestorePending != 0 || g_bMacroResumePending != 0)) {
        RestoreReconnectState();
    }
}

void KXFieldScene::UpdateDeathReturn(uint32_t now) {
    // Sent once: the death time goes whether or not the send got through.
    if (m_nDeathTime != 0 && now - m_nDeathTime > kDeathReturnMs && IsDeadOffFirstTiles(m_pMyHuman)) {
        g_nDeathReturnState = 0;
        SendDeathReturnRequest();
        m_nDeathTime = 0;
    }
}

void KXFieldScene::UpdateMapLoadedFlag(uint32_t now) {
    if (m_bMapLoaded == 0 && m_nTileLoadTime + kMapSettleMs < now) {
        m_bMapLoaded = 1;
    }
}

void KXFieldScene::SendKeepAlivePing() {
    const uint32_t uNow = GetGameTimeNow();
    if (uNow - g_nLastSendTime > kKeepAliveMs) {
        SendHeaderMessage(MSG_Ping);
    }
}
