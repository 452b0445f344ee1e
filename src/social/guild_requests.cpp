// The Guild Panel's requests: 3925 (panel), 4037 (browse), 820 (leave and donate) and 4041 (emblem).
#include <cstring>

#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "social/guild_panel_state.h"
#include "ui/ui_messages.h"

namespace {

// Builds fixed-size messages on the stack: one shared template clears each and stamps its header,
// then the sender fills the fields and hands it to SendGameMessage. The panel and browse requests
// keep separate last-send times, so one does not hold back the other. A call inside its gap is
// dropped without a queue or a result. Chat commands and emblem uploads have no gap here.
constexpr uint32_t kPanelRequestGapMs = 800;
constexpr uint32_t kBrowseRequestGapMs = 600;

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

// The clearing also supplies the terminators: CopyCut writes no NUL, so the zero after a text
// comes from here.
template <typename T> void StartGuildMessage(T& rMsg, uint16_t wType) {
    std::memset(&rMsg, 0, sizeof(rMsg));
    rMsg.m_header.m_wSize = uint16_t(sizeof(rMsg));
    rMsg.m_header.m_wType = wType;
    rMsg.m_header.m_wId = OwnClientId();
}

// Copies bytes without a NUL, so the field must be zeroed beforehand and be longer than uMaximum.
// A null text leaves it empty.
void CopyCut(char* pField, const char* szText, size_t uMaximum) {
    if (szText != nullptr) {
        std::memcpy(pField, szText, strnlen(szText, uMaximum));
    }
}

} // namespace

void KXFieldScene::SendGuildPanelRequest(int32_t nOp, const char* szName, const char* szText) {
    const uint32_t now = GetGameTimeNow();
    // 0 is a cleared time; the gap is an unsigned difference so the wrap of the clock does not stall it.
    if (m_dwLastGuildPanelRequestTime != 0 && now - m_dwLastGuildPanelRequestTime < kPanelRequestGapMs) {
        return;
    }
    // Stamped only for a request that goes out, so dropped calls do not lengthen the wait: after a
    // send at 1000, a call at 1799 is dropped and one at 1800 passes.
    m_dwLastGuildPanelRequestTime = StampNotZero(now);
    MsgGuildPanelRequest msg;
    StartGuildMessage(msg, MSG_GuildPanelRequest);
    msg.m_nOp = nOp;
    CopyCut(msg.m_szName, szName, 15);
    CopyCut(msg.m_szText, szText, 95);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void SendGuildRequest(int32_t nOp, int32_t nValue, const char* szName, const char* szText) {
    GuildPanelState& st = g_GuildPanelState;
    const uint32_t now = GetGameTimeNow();
    if (st.dwLastBrowseRequestTime != 0 && now - st.dwLastBrowseRequestTime < kBrowseRequestGapMs) {
        return;
    }
    st.dwLastBrowseRequestTime = StampNotZero(now);
    MsgGuildBrowseRequest msg;
    StartGuildMessage(msg, MSG_GuildBrowseRequest);
    msg.m_nOp = nOp;
    msg.m_nValue = nValue;
    CopyCut(msg.m_szName, szName, 15);
    CopyTextClipped(msg.m_szText, sizeof(msg.m_szText), szText, 40);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void SendGuildChatCommand(const char* szWord, const char* szArgument) {
    MsgChatCommand msg;
    StartGuildMessage(msg, MSG_ChatCommand);
    CopyCut(msg.m_szCommand, szWord, sizeof(msg.m_szCommand) - 1);
    CopyCut(msg.m_szText, szArgument, 127);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

// Only a picture that carries the fixed header leaves; the server stores what it gets.
bool SendGuildEmblemUpload(const uint8_t* pPicture) {
    // The copy below reads kGuildEmblemPictureBytes from pPicture, so the buffer must hold that
    // many.
    if (!HasGuildEmblemHeader(pPicture)) {
        return false;
    }
    MsgGuildEmblemUpload msg;
    StartGuildMessage(msg, MSG_GuildEmblemUpload);
    msg.m_dwLength = uint32_t(kGuildEmblemPictureBytes);
    std::memcpy(msg.m_abyPicture, pPicture, kGuildEmblemPictureBytes);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    return true;
}
