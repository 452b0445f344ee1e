// The prize machine's play cycle: the machine state that opens the window, the play request, the single
// and multi results and the 36-step animation.
#include <cstring>

#include "casino/gacha_state.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/small_rules.h"
#include "ui/s_control.h"
#include "ui/s_flat_window.h"

namespace {

// Runs a play from the button press to the shown prize, with all progress kept in m_Gacha. A state
// message fills in the machine and can open the window; a button press then sets playPending and
// sends the request. The result message clears playPending, updates the counters and starts the
// animation, which UpdateGachaWindow advances until the result shows. The handlers do nothing
// while the window has not been created.
constexpr int kSoundGacha = 370;
constexpr int kSoundClaw = 371;
constexpr int kSoundPrize = 43;

bool IsVisible(const SControl* p) {
    return p != nullptr && p->IsVisible() != 0;
}

} // namespace

// The machine id is taken from the last state message, so the request names the machine on
// display. lastPlayTime starts both the hold between plays and the wait for an answer.
void KXFieldScene::SendGachaPlay(int32_t nMode) {
    GachaWindowState& s = m_Gacha;
    MsgGachaPlay msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_GachaPlay;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nMode = nMode;
    msg.m_anMachineId[0] = s.state.m_anMachineId[0];
    msg.m_anMachineId[1] = s.state.m_anMachineId[1];
    s.lastPlayTime = GetUIGameTime();
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
}

int32_t KXFieldScene::OnGachaControl(int32_t nId) {
    GachaWindowState& s = m_Gacha;
    if (s.window == nullptr) {
        return 1;
    }
    if (nId == kGachaCloseId) {
        CloseGachaWindow();
    } else if (nId == kGachaPlayId || nId == kGachaMultiPlayId) {
        const uint32_t now = GetUIGameTime();
        // A press is ignored while an answer is due, while the animation runs or until the hold
        // time since the last request has passed, so one press sends one request.
        if (s.playPending != 0 || s.animating || now < s.lastPlayTime + kGachaPlayHoldMs) {
            return 1;
        }
        s.playPending = 1;
        s.resultShown = false;
        s.lastResult = 0;
        SetGachaMachineFrame(0);
        RefreshGachaWindow();
        SendGachaPlay(nId == kGachaMultiPlayId ? 2 : 1);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveGachaInfo(const uint8_t* pMessage) {
    GachaWindowState& s = m_Gacha;
    if (s.window == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgGachaState msg;
    // Copies the full 716 bytes, so the caller must have checked the message size. The copy can
    // then be corrected without touching the message.
    std::memcpy(&msg, pMessage, sizeof(msg));
    if (msg.m_nPrizeCount < 0 || msg.m_nPrizeCount > kGachaPrizeSlots) {
        msg.m_nPrizeCount = 0;
    }
    // The name may fill all 32 bytes, so the last one is forced to end the string.
    msg.m_szName[kGachaNameBytes - 1] = '\0';
    // Compared before s.state is overwritten, as afterwards the ids would always match.
    const bool bSameMachine = s.hasState && msg.m_anMachineId[0] == s.state.m_anMachineId[0] &&
                              msg.m_anMachineId[1] == s.state.m_anMachineId[1];
    s.state = msg;
    s.hasState = true;
    s.playPending = 0;
    if (msg.m_nResultCode != 0) {
        s.lastResult = msg.m_nResultCode;
    }
    if (msg.m_nOpen == 0) {
        CloseGachaWindow();
        return 1;
    }
    if (msg.m_nShowNow == 1) {
        // A fresh state for the machine already on screen must not cut off a running animation or
        // hide a result; another machine or a hidden window starts clean.
        if (!bSameMachine || s.window->IsVisible() == 0) {
            s.animating = false;
            s.resultShown = false;
            s.lastResult = 0;
            SetGachaMachineFrame(0);
        }
        // The window is 660 design units wide and is centred after scaling: at a render width of
        // 2048 and a design width of 1024, w is 1320 and the left edge 364. Without a design
        // width, 1024 is used.
        const float fDesign = g_fDesignWidth > 0.0f ? g_fDesignWidth : 1024.0f;
        const float w = 660.0f * GetRenderWidth() / fDesign;
        s.window->SetPosition(GetRenderWidth() / 2.0f - w / 2.0f, GetRenderHeight() * 0.1f);
        s.window->SetVisible(1);
    }
    if (s.window->IsVisible() != 0) {
        RefreshGachaWindow();
    }
    return 1;
}

// The part both result messages share: the counters into the state and the start of the animation, or
// the refusal. False when the window was closed.
bool KXFieldScene::TakeGachaResult(bool bSuccess, int32_t nResult, int32_t nKind) {
    GachaWindowState& s = m_Gacha;
    if (bSuccess) {
        // Any other kind keeps the one from the state message, which also selects the sound below.
        if (nKind == 0 || nKind == 1) {
            s.state.m_nKind = nKind;
        }
        s.lastResult = 0;
        s.resultShown = false;
        s.animating = true;
        s.animStep = 0;
        // Zero makes the first step due at the next update.
        s.nextStepTime = 0;
        SetGachaMachineFrame(0);
        if (IsVisible(s.window)) {
            PlaySoundById(s.state.m_nKind == 1 ? kSoundClaw : kSoundGacha, 0, 0);
        }
    } else {
        s.lastResult = nResult;
        s.resultShown = false;
        s.animating = false;
        if (nResult == -1) {
            CloseGachaWindow();
            return false;
        }
    }
    if (IsVisible(s.window)) {
        RefreshGachaWindow();
    }
    return true;
}

int32_t KXFieldScene::OnReceiveGachaPlayResult(const uint8_t* pMessage) {
    GachaWindowState& s = m_Gacha;
    if (s.window == nullptr || pMessage == nullptr) {
        return 1;
    }
    s.playPending = 0;
    // The whole message is kept, because the prize is shown only after the animation has ended.
    std::memcpy(&s.singleResult, pMessage, sizeof(s.singleResult));
    s.lastWasMulti = false;
    const MsgGachaResult& r = s.singleResult;
    s.state.m_nPityCounter = r.m_nPityCounter;
    s.state.m_nPlaysToday = r.m_nPlaysToday;
    s.state.m_nTicketsOwned = r.m_nTicketsOwned;
    // The index must point into the state's prize list of 30; otherwise the message is handled as
    // a refusal.
    const bool bSuccess = r.m_nResult == 1 && r.m_nPrizeIndex >= 0 && r.m_nPrizeIndex < kGachaPrizeSlots;
    TakeGachaResult(bSuccess, r.m_nResult, r.m_nKind);
    return 1;
}

int32_t KXFieldScene::OnReceiveGachaMultiPlayResult(const uint8_t* pMessage) {
    GachaWindowState& s = m_Gacha;
    if (s.window == nullptr || pMessage == nullptr) {
        return 1;
    }
    s.playPending = 0;
    std::memcpy(&s.multiResult, pMessage, sizeof(s.multiResult));
    s.lastWasMulti = true;
    const MsgGachaMultiResult& r = s.multiResult;
    s.state.m_nPityCounter = r.m_nPityCounter;
    s.state.m_nPlaysToday = r.m_nPlaysToday;
    s.state.m_nTicketsOwned = r.m_nTicketsOwned;
    // A success without a prize would leave nothing to show, so it takes the refusal path.
    TakeGachaResult(r.m_nResult == 1 && r.m_nPrizeCount >= 1, r.m_nResult, r.m_nKind);
    return 1;
}

void KXFieldScene::UpdateGachaWindow(uint32_t now) {
    GachaWindowState& s = m_Gacha;
    if (s.window == nullptr) {
        return;
    }
    const bool bVisible = s.window->IsVisible() != 0;
    // If no answer comes within the limit, the play is given up and the buttons work again. now
    // must come from the same clock as GetUIGameTime, which set lastPlayTime.
    if (s.playPending != 0 && now > s.lastPlayTime + kGachaGiveUpMs) {
        s.playPending = 0;
        if (bVisible) {
            RefreshGachaWindow();
        }
    }
    if (!s.animating || now < s.nextStepTime) {
        return;
    }
    // Timed from now and not from the missed due time, so a slow frame delays the animation but
    // skips no picture.
    s.nextStepTime = now + kGachaAnimStepMs;
    ++s.animStep;
    // Frame 0 was set when the play began; steps 1 to 35 show their own frame, and step 36 ends
    // the animation. The steps also count while the window is hidden, only without drawing or
    // sound.
    if (s.animStep >= kGachaAnimSteps) {
        s.animating = false;
        s.resultShown = true;
        WriteLogLine("Gacha: the result shows\r\n");
        if (bVisible) {
            PlaySoundById(kSoundPrize, 0, 0);
            RefreshGachaWindow();
        }
    } else if (bVisible) {
        SetGachaMachineFrame(s.animStep);
    }
}
