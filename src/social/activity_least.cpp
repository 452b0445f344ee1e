// Least forms of neighbouring services the Activity Center calls: the Friends window opener (no Friends
// window exists yet) and the guild panel's request, until the guild panel brings its own.
#include <cstring>

#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "ui/s_control.h"

namespace {
constexpr uint16_t kGuildPanelRequestType = 3925;
constexpr int kGuildPanelRequestBytes = 128;
constexpr uint32_t kGuildPanelRepeatMs = 800;
uint32_t g_uLastGuildPanelRequest = 0;
bool g_bGuildPanelRequestSent = false;

// Cut to uMax bytes without splitting a two-byte character.
void CopyCut(uint8_t* pOut, const char* sz, size_t uMax) {
    if (sz == nullptr) {
        return;
    }
    size_t u = 0;
    while (sz[u] != 0) {
        const bool bDouble = static_cast<uint8_t>(sz[u]) > 0x80 && sz[u + 1] != 0;
        const size_t uStep = bDouble ? 2 : 1;
        if (u + uStep > uMax) {
            break;
        }
        u += uStep;
    }
    std::memcpy(pOut, sz, u);
}
} // namespace

void KXFieldScene::OpenFriendsWindow() {}

void KXFieldScene::SendGuildPanelRequest(int32_t nOp, const char* szName, const char* szText) {
    const uint32_t uNow = GetUIGameTime();
    if (g_bGuildPanelRequestSent && uNow - g_uLastGuildPanelRequest < kGuildPanelRepeatMs) {
        return;
    }
    g_bGuildPanelRequestSent = true;
    g_uLastGuildPanelRequest = uNow;
    uint8_t ab[kGuildPanelRequestBytes] = {};
    SetMsgU16(ab, 0, kGuildPanelRequestBytes);
    SetMsgU16(ab, 4, kGuildPanelRequestType);
    SetMsgU16(ab, 6, g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0);
    SetMsgU32(ab, 12, static_cast<uint32_t>(nOp));
    CopyCut(ab + 16, szName, 15);
    CopyCut(ab + 32, szText, 95);
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(ab, kGuildPanelRequestBytes);
    }
}
