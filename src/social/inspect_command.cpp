// The player menu's Inspect command: the request for the selected player's record (1159) and its reply,
// which the character lookup window shows.
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "social/character_lookup_window.h"
#include "ui/s_control_container.h"

namespace {

constexpr int32_t kInspectControlId = 916;
constexpr int32_t kPlayerMenuId = 640;

#pragma pack(push, 1)
struct MsgInspectPlayerRequest {
    MsgHeader m_header;
    int32_t m_nObjectId;
};
#pragma pack(pop)
static_assert(sizeof(MsgInspectPlayerRequest) == kInspectRequestSize);

} // namespace

void KXFieldScene::OnInspectControl(int32_t nControlId) {
    if (nControlId != kInspectControlId) {
        return;
    }
    if (SControl* pMenu = m_pControlContainer != nullptr ? m_pControlContainer->FindControl(kPlayerMenuId) : nullptr) {
        pMenu->m_bVisible = 0;
    }
    const KXHuman* pTarget = m_pSelectedTarget;
    // Players have object ids below kFirstNonPlayerId; monsters and other characters are not inspected.
    if (pTarget == nullptr || pTarget->m_nValue <= 0 || pTarget->m_nValue >= kFirstNonPlayerId) {
        return;
    }
    SetCharacterLookupRanking(-1, 0);
    MsgInspectPlayerRequest msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wType = MSG_InspectPlayer;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nObjectId = pTarget->m_nValue;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void KXFieldScene::OnReceiveInspect(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return;
    }
    // A short reply would make the window read past the message: it is not shown.
    if (GetMsgSize(pMessage) < kInspectReplySize) {
        WriteLogLine("Short inspect reply: %u bytes, needs %u\r\n", unsigned(GetMsgSize(pMessage)),
                     unsigned(kInspectReplySize));
        return;
    }
    ShowCharacterLookup(*this, pMessage);
}
