// KXFieldScene::RunTimedCommands: the field's countdowns, in their fixed order, once per frame. Each slot
// holds the game time its request was made; elapsed time is a signed difference so that a countdown
// started just before the 49.7-day clock wrap still ends five seconds later.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "characters/kx_human.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "effects/effect_small.h"
#include "effects/skill_aura.h"
#include "field/exit_countdown.h"
#include "field/field_auto_reconnect.h"
#include "field/field_ping.h"
#include "field/field_recovery.h"
#include "field/field_request_state.h"
#include "field/field_rules.h"
#include "field/field_scene.h"
#include "field/field_skill_cast.h"
#include "fieldtools/chat_link_state.h"
#include "fieldinput/field_server_move.h"
#include "fieldinput/field_timed_commands.h"
#include "fieldinput/party_list_request.h"
#include "platform/win/message_queue.h"
#include "rules/safe_format.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/ui_messages.h"

namespace {

constexpr int32_t kCountdownMs = 5000;
constexpr int32_t kWithdrawnMs = 6000;
constexpr int32_t kReconnectRequestMs = 3000;
constexpr int32_t kChannelChangeMs = 25000;
constexpr uint32_t kNoticeMs = 2000;
constexpr int32_t kKingdomText = 223;
constexpr int32_t kLeaveText = 224;
constexpr int32_t kLogoutText = 225;
constexpr int32_t kChannelSelectScene = 7;
constexpr int32_t kTimedSkill = 99;
constexpr int32_t kTownPortalKind = 1;
constexpr float kPortalLift = 0.05f;
constexpr int32_t kReturnMotion = 14;
constexpr int32_t kRelocateTextBytes = 128;

TimedCommandProbe g_pfnProbe = nullptr;

// Does nothing until SetTimedCommandProbe has installed a probe, so the calls can stay in the
// normal path.
void Report(const char* szSign) {
    if (g_pfnProbe != nullptr) {
        g_pfnProbe(szSign);
    }
}

// The unsigned subtraction wraps before the result is made signed. A start at 4294966296, 1000 ms
// before the wrap, and a now of 4000 give 5000.
int32_t Elapsed(uint32_t now, uint32_t uStart) {
    return int32_t(now - uStart);
}

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

uint16_t OwnObjectId(const KXFieldScene& r) {
    return r.m_pMyHuman != nullptr ? uint16_t(r.m_pMyHuman->m_nValue) : 0;
}

void SendChatCommand(const char* szWord, const char* szText) {
    MsgChatCommand msg;
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wType = MSG_ChatCommand;
    msg.m_header.m_wId = OwnClientId();
    std::snprintf(msg.m_szCommand, sizeof(msg.m_szCommand), "%s", szWord);
    // Cuts the text to 127 characters, or to fewer if the message field is shorter. Both strings
    // are passed as arguments and not as the format, so a '%' in them is sent unchanged.
    std::snprintf(msg.m_szText, sizeof(msg.m_szText), "%.*s", kRelocateTextBytes - 1, szText);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

// The numbered text with the seconds left + 1 in the message panel for 2000 ms.
void ShowCount(KXFieldScene& r, int32_t nText, const char* szDefault, uint32_t uCount) {
    if (r.m_pMessagePanel == nullptr) {
        return;
    }
    char sz[256];
    // The count is a whole-number quotient, so 1 is added to round a part of a second up. At 1500
    // ms of a 5000 ms countdown, 3500 / 1000 gives 3 and the text says 4.
    FormatStringById(sz, sizeof(sz), nText, szDefault, int(uCount + 1));
    r.m_pMessagePanel->ShowMessage(sz, kNoticeMs);
    r.m_pMessagePanel->Show(1, 1);
}

const char* DefaultText(int32_t nText) {
    switch (nText) {
    case kKingdomText:
        return "O comando do reino sera enviado em %d segundos.";
    case kLeaveText:
        return "Saindo do jogo em %d segundos.";
    default:
        return "Encerrando a sessao em %d segundos.";
    }
}

// A count that differs from the one shown is shown (1) and switches the auto-run off.
bool TakeNewCount(KXFieldScene& r, uint32_t uCount) {
    if (uCount == r.m_nShownCountdown) {
        return false;
    }
    // All countdowns that show a count share this one field. It is set before the caller shows
    // anything, because KingdomSign reads the count from here.
    r.m_nShownCountdown = uCount;
    r.m_bAutoRun = 0;
    return true;
}

void AddTownPortal(KXFieldScene& r) {
    Report("town portal");
    TreeNode* pGroup = r.GetEffectGroup();
    if (r.m_pMyHuman == nullptr || pGroup == nullptr) {
        return;
    }
    const KXHuman& rMe = *r.m_pMyHuman;
    pGroup->AddChild(new KXSkillTownPortal(rMe.m_fX, rMe.m_fHeight + kPortalLift, rMe.m_fZ, kTownPortalKind));
}

// The timed skill's 72-byte request: own id and cell, skill 99, one entry for the own character.
void BuildTimedSkill(const KXFieldScene& r, uint8_t (&m)[kAttackSingleBytes]) {
    std::memset(m, 0, sizeof(m));
    const uint16_t wOwn = OwnObjectId(r);
    int32_t nX = r.m_pMyHuman != nullptr ? int32_t(r.m_pMyHuman->m_fX) : 0;
    int32_t nY = r.m_pMyHuman != nullptr ? int32_t(r.m_pMyHuman->m_fZ) : 0;
    // The cell of the last move is preferred to the character's present position. Only when both
    // of its coordinates are 0 does the position count, cut to whole cells: 100.7 becomes 100.
    if (r.m_nMoveCellX != 0 || r.m_nMoveCellY != 0) {
        nX = r.m_nMoveCellX;
        nY = r.m_nMoveCellY;
    }
    SetMsgU16(m, 0, uint16_t(sizeof(m)));
    SetMsgU16(m, 4, MSG_AttackSingle);
    SetMsgU16(m, 6, wOwn);
    SetMsgU16(m, kAttackFirstCellX, uint16_t(nX));
    SetMsgU16(m, kAttackFirstCellY, uint16_t(nY));
    SetMsgU16(m, kAttackSecondCellX, uint16_t(nX));
    SetMsgU16(m, kAttackSecondCellY, uint16_t(nY));
    SetMsgU16(m, kAttackOwnId, wOwn);
    m[kAttackConstant46] = 0xFF;
    SetMsgU32(m, kAttackConstant52, 0xFFFFFFFFu);
    SetMsgU16(m, kAttackSkill, uint16_t(kTimedSkill));
    SetMsgU16(m, kAttackEntries, wOwn);
    SetMsgU32(m, kAttackEntries + 4, uint32_t(kSkillTargetNormal));
}

void ShowTimedSkillLocally(KXFieldScene& r) {
    Report("skill copy");
    uint8_t m[kAttackSingleBytes];
    BuildTimedSkill(r, m);
    // The flag marks the copy shown on this client. It goes straight into the scene's own packet
    // handler and not to the server; SendTimedSkill builds the same message with the flag at 0 and
    // sends it.
    m[kAttackLocalFlag] = 1;
    r.OnPacketEvent(MSG_AttackSingle, m);
}

void SendTimedSkill(KXFieldScene& r) {
    uint8_t m[kAttackSingleBytes];
    BuildTimedSkill(r, m);
    m[kAttackLocalFlag] = 0;
    SendGameMessage(m, int(sizeof(m)));
}

void SendReturnPortal(KXFieldScene& r) {
    uint8_t m[kFieldRequest649Size] = {};
    SetMsgU16(m, 0, uint16_t(sizeof(m)));
    SetMsgType(m, MSG_FieldRequest649);
    SetMsgId(m, OwnObjectId(r));
    SendGameMessage(m, int(sizeof(m)));
    // Using the return portal calls off a waiting timed skill. RunTimedCommands handles the portal
    // first, so the skill's slot sees the lowered flag in the same frame.
    r.m_bTimedSkillPending = 0;
    if (r.m_pMyHuman == nullptr) {
        return;
    }
    KXHuman& rMe = *r.m_pMyHuman;
    rMe.m_bExcludedTarget = 0;
    rMe.SetMotion(kReturnMotion, 0);
    TreeNode* pGroup = r.GetEffectGroup();
    // An invisible character gets no effect, though the request and the motion are the same.
    if (rMe.m_bInvisible == 0 && pGroup != nullptr) {
        pGroup->AddChild(new KXEffectLevelUp(rMe.m_fX, rMe.m_fHeight, rMe.m_fZ, 0));
    }
}

void RunDeferredUse(KXFieldScene& r, uint32_t now) {
    // A waiting server command takes the place of the item message: it goes out as text, for
    // example "srv507" with "12", and the stored item message is neither sent nor cleared on this
    // path.
    if (r.m_nSrvCommandValue != 0) {
        r.m_dwSrvCommandSentAt = now;
        char sz[16];
        std::snprintf(sz, sizeof(sz), "%d", r.m_nSrvCommandValue);
        SendChatCommand("srv507", sz);
        r.m_nSrvCommandValue = 0;
        return;
    }
    SendGameMessage(r.m_DeferredUseItemMsg, int(sizeof(r.m_DeferredUseItemMsg)));
    std::memset(r.m_DeferredUseItemMsg, 0, sizeof(r.m_DeferredUseItemMsg));
    r.m_nLastUseItemTime = now;
}

void RunRelocate(KXFieldScene& r) {
    if (r.m_nRelocateState == 1) {
        SendChatCommand("relo", r.m_szPreparedRelocateText);
    } else if (r.m_nRelocateState == 2) {
        SendChatCommand("relo", r.m_szRelocateTarget);
    }
    // The state also serves as the slot's flag, so setting it to 0 keeps the next frame from
    // finding the countdown due again.
    r.m_nRelocateState = 0;
}

// A countdown without a flag: true when due (the caller acts), else the count is shown when it changes.
bool PlainSlotDue(KXFieldScene& r, uint32_t uStart, int32_t nWaitMs, uint32_t now, int32_t nText) {
    // Due only once more than nWaitMs has passed: at exactly 5000 ms the countdown still runs. The
    // start time is not cleared here, so a caller that wants to act once must do so itself. A text
    // number of 0 makes the wait silent.
    const int32_t nElapsed = Elapsed(now, uStart);
    if (nElapsed > nWaitMs) {
        return true;
    }
    const uint32_t uCount = uint32_t(nWaitMs - nElapsed) / 1000u;
    if (nText != 0 && TakeNewCount(r, uCount)) {
        ShowCount(r, nText, DefaultText(nText), uCount);
    }
    return false;
}

// What the caller has to do: nothing for Idle, clear the start time for Withdrawn, lower the flag
// and act for Due.
enum class FlagSlot { Idle, Withdrawn, Due };

// A countdown with a flag: withdrawn 6000 ms after its start with the flag down, due after 5000 ms with
// the flag up, else counting (a changed count plays the sign). Past 5000 ms nothing counts any more, so
// no sign follows the action.
FlagSlot RunFlagSlot(KXFieldScene& r, uint32_t uStart, bool bFlag, uint32_t now, uint32_t uStepMs,
                     void (*pfnSign)(KXFieldScene&)) {
    const int32_t nElapsed = Elapsed(now, uStart);
    // This also ends slots that have done their work. With a start at 1000 and the flag up, the
    // slot is due at 6001; the caller lowers the flag but keeps the start, the slot idles up to
    // 7000, and at 7001 it is reported as withdrawn and the start is cleared.
    if (nElapsed > kWithdrawnMs && !bFlag) {
        return FlagSlot::Withdrawn;
    }
    if (nElapsed > kCountdownMs) {
        return bFlag ? FlagSlot::Due : FlagSlot::Idle;
    }
    // The step sets how often the sign plays. With 2000 the count is 2 at the start, 1 from 1001
    // ms and 0 from 3001 ms; with 1000 it changes about once a second.
    const uint32_t uCount = uint32_t(kCountdownMs - nElapsed) / uStepMs;
    if (TakeNewCount(r, uCount)) {
        pfnSign(r);
    }
    return FlagSlot::Idle;
}

void KingdomSign(KXFieldScene& r) {
    ShowCount(r, kKingdomText, DefaultText(kKingdomText), r.m_nShownCountdown);
}

} // namespace

// Returns the previous probe so that the caller can put it back afterwards.
TimedCommandProbe SetTimedCommandProbe(TimedCommandProbe pfnProbe) {
    TimedCommandProbe pfnOld = g_pfnProbe;
    g_pfnProbe = pfnProbe;
    return pfnOld;
}

// Returns 1 as soon as a close, logout, scene change or kingdom command has been carried out, and
// the slots further down then wait for another frame. The other slots act and let the walk
// continue to the final 0. In each slot a start time of 0 means that it is not running.
int32_t KXFieldScene::RunTimedCommands(uint32_t now) {
    // Before any countdown may end the frame's walk, so the link fetches and the held-back row never stall.
    UpdateChatLinks();
    UpdateExitCountdown(now);
    SendPing();
    // (The scroll macro's queue steps in the frame update before this.)
    if (g_bRestoreConfirmBoxPos != 0 && m_pConfirmBox != nullptr && m_pConfirmBox->IsVisible() == 0) {
        m_pConfirmBox->SetPosition(g_vConfirmBoxPos[0], g_vConfirmBoxPos[1]);
        g_bRestoreConfirmBoxPos = 0;
    }
    SControl* apIcons[kAffectSlots] = {};
    // The icons are copied one by one into an array of the base pointer type, since an array of
    // pointers to a derived class does not convert to an array of base pointers.
    std::copy(std::begin(m_apAffectIcon), std::end(m_apAffectIcon), apIcons);
    PlaceQuestTrackerBelowAffects(apIcons, m_apAffectTimeText, kAffectSlots);

    if (g_dwLeaveRequestTime != 0 && PlainSlotDue(*this, g_dwLeaveRequestTime, kCountdownMs, now, kLeaveText)) {
        plat::PostMessage(g_pApp != nullptr ? g_pApp->GetWindowHandle() : nullptr, plat::WM_CLOSE, 0, 0);
        return 1;
    }
    if (m_nLogoutTime != 0 && PlainSlotDue(*this, m_nLogoutTime, kCountdownMs, now, kLogoutText)) {
        uint8_t m[kLogoutRequestSize] = {};
        SetMsgU16(m, 0, uint16_t(sizeof(m)));
        SetMsgType(m, MSG_LogoutRequest);
        SetMsgId(m, OwnClientId());
        SendGameMessage(m, int(sizeof(m)));
        m_nLogoutTime = 0;
        // Nothing of a party join or of a party to rejoin outlives the session.
        WipeListaGrupoPassword();
        WipeRecoveryPartyPassword();
        return 1;
    }
    if (m_nReconnectLeaveTime != 0 && PlainSlotDue(*this, m_nReconnectLeaveTime, kCountdownMs, now, kLeaveText)) {
        // The start time and the reconnect switch are written before the scene change, and the
        // method returns right after it without using the scene's members again.
        m_nReconnectLeaveTime = 0;
        g_bAutoReconnectOn = 0;
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->SwitchScene(kChannelSelectScene);
        }
        return 1;
    }
    if (m_nReturnPortalTime != 0) {
        switch (RunFlagSlot(*this, m_nReturnPortalTime, m_bReturnPortalPending == 1, now, 1000, AddTownPortal)) {
        case FlagSlot::Withdrawn:
            m_nReturnPortalTime = 0;
            break;
        case FlagSlot::Due:
            // Lowering the flag is what makes the action happen once, because the start time
            // remains set until the slot is withdrawn.
            m_bReturnPortalPending = 0;
            SendReturnPortal(*this);
            break;
        case FlagSlot::Idle:
            break;
        }
    }
    if (m_nTimedSkillTime != 0) {
        // The sign of this countdown is the skill itself, shown locally at each changed count; the
        // server gets one request, when the slot is due.
        switch (RunFlagSlot(*this, m_nTimedSkillTime, m_bTimedSkillPending == 1, now, 2000, ShowTimedSkillLocally)) {
        case FlagSlot::Withdrawn:
            m_nTimedSkillTime = 0;
            break;
        case FlagSlot::Due:
            m_bTimedSkillPending = 0;
            SendTimedSkill(*this);
            break;
        case FlagSlot::Idle:
            break;
        }
    }
    if (m_nDeferredUseItemTime != 0) {
        switch (RunFlagSlot(*this, m_nDeferredUseItemTime, m_bDeferredUseItem == 1, now, 1000, AddTownPortal)) {
        case FlagSlot::Withdrawn:
            m_nDeferredUseItemTime = 0;
            break;
        case FlagSlot::Due:
            m_bDeferredUseItem = 0;
            RunDeferredUse(*this, now);
            break;
        case FlagSlot::Idle:
            break;
        }
    }
    if (m_nRelocateTime != 0) {
        // States 1 and 2 both wait for their relo command.
        switch (RunFlagSlot(*this, m_nRelocateTime, m_nRelocateState != 0, now, 1000, AddTownPortal)) {
        case FlagSlot::Withdrawn:
            m_nRelocateTime = 0;
            break;
        case FlagSlot::Due:
            RunRelocate(*this);
            break;
        case FlagSlot::Idle:
            break;
        }
    }
    if (m_nKingdomCommandTime != 0) {
        switch (RunFlagSlot(*this, m_nKingdomCommandTime, m_bKingdomCommandPending == 1, now, 1000, KingdomSign)) {
        case FlagSlot::Withdrawn:
            m_nKingdomCommandTime = 0;
            break;
        case FlagSlot::Due:
            SendGameMessage(m_KingdomCommandMessage, int(sizeof(m_KingdomCommandMessage)));
            std::memset(m_KingdomCommandMessage, 0, sizeof(m_KingdomCommandMessage));
            // Unlike the slots above, this one clears its start time at once instead of waiting
            // for the withdrawal, as it returns here and the message buffer is already empty.
            m_nKingdomCommandTime = 0;
            return 1;
        case FlagSlot::Idle:
            break;
        }
    }
    if (m_dwReconnectRequestTime != 0 && PlainSlotDue(*this, m_dwReconnectRequestTime, kReconnectRequestMs, now, 0)) {
        // Once: the request would otherwise go out again every frame.
        m_dwReconnectRequestTime = 0;
        SendLeaveForReconnect();
    }
    // Waits 25 seconds without showing a count, since the text number is 0, and then goes to the
    // channel selection.
    if (m_dwChannelChangeTime != 0 && PlainSlotDue(*this, m_dwChannelChangeTime, kChannelChangeMs, now, 0)) {
        m_dwChannelChangeTime = 0;
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->SwitchScene(kChannelSelectScene);
        }
        return 1;
    }
    return 0;
}
