// The exit countdown: the close and exit-control requests, the server's events, the frame's hold and the
// shown seconds.
#include "field/exit_countdown.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "platform/win/message_queue.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_message_box.h"

// Runs the client's side of a countdown that the server controls. Requests only send messages; the
// running kind changes when OnReceiveExitCountdown handles the server's event. UpdateExitCountdown
// then works from the stored end time, blocks the character and shows the seconds. A start request
// also begins a local wait, so a silent server cannot keep the client open. All of them share this
// one state.
ExitCountdownState g_ExitCountdown;
// These are references into the state, so a write through one name is seen by the others. Two of
// them name m_nClosing, and the running one holds the kind, which may be above 1.
int32_t& g_nExitConfirmed = g_ExitCountdown.m_nClosing;
int32_t& g_bExitCountdownEnabled = g_ExitCountdown.m_nEnabled;
int32_t& g_bExitCountdownRunning = g_ExitCountdown.m_nKind;
int32_t& g_bExitAllowed = g_ExitCountdown.m_nClosing;

namespace {

constexpr int32_t kDefaultKind = 4;
constexpr int32_t kDefaultSeconds = 5;
// The end must lie within half the 32-bit clock of now, or it would read as already past.
constexpr int32_t kMaxSeconds = INT32_MAX / 1000;

// Both callers set m_nClosing first, so ToggleExitCountdown answers 0 when this close arrives and
// lets it through.
void PostGameWindowClose() {
    plat::PostMessage(g_pApp != nullptr ? g_pApp->GetWindowHandle() : nullptr, plat::WM_CLOSE, 0, 0);
}

// Writes the size into the first two bytes just before sending; without a socket the message is
// dropped.
void SendDirect(uint8_t* pMessage, uint16_t wSize) {
    SetMsgU16(pMessage, 0, wSize);
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(pMessage, wSize);
    }
}

} // namespace

void SendExitCountdown(int32_t nStart) {
    const KXHuman* pOwn = g_pCurrentScene != nullptr ? g_pCurrentScene->GetOwnCharacter() : nullptr;
    // Returning here does not undo the wait that ToggleExitCountdown has already begun, so the
    // client still closes when that runs out.
    if (pOwn == nullptr || g_pMainSocket == nullptr) {
        return;
    }
    uint8_t aby[kExitRequestSize] = {};
    SetMsgType(aby, MSG_ExitRequest);
    SetMsgId(aby, static_cast<uint16_t>(pOwn->m_nValue));
    SetMsgU32(aby, 12, static_cast<uint32_t>(nStart));
    SendDirect(aby, kExitRequestSize);
}

int ToggleExitCountdown() {
    ExitCountdownState& s = g_ExitCountdown;
    if (s.m_nEnabled <= 0 || s.m_nClosing != 0) {
        return 0;
    }
    // Cancelling leaves the local state as it is until the server answers with a stop event. While
    // a start request waits, further closes send nothing and do not move its deadline.
    if (s.m_nKind == 1) {
        SendExitCountdown(0);
    } else if (s.m_uWaitStart == 0) {
        // A stamp of 0 means "none": a request at game time 0 still starts the wait.
        const uint32_t uNow = GetGameTimeNow();
        s.m_uWaitStart = uNow != 0 ? uNow : 1;
        SendExitCountdown(1);
    }
    return 1;
}

int32_t RequestLogoutOrCancel() {
    if (g_ExitCountdown.m_nEnabled <= 0) {
        return 0;
    }
    if (g_ExitCountdown.m_nKind == 2) {
        SendExitCountdown(0);
        return 1;
    }
    uint8_t aby[kLogoutRequestSize] = {};
    SetMsgType(aby, MSG_LogoutRequest);
    // This request carries the own client id from the object manager, where the exit request
    // carries the character's value.
    SetMsgId(aby, static_cast<uint16_t>(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0));
    SendDirect(aby, kLogoutRequestSize);
    return 1;
}

int32_t CancelExitCountdown() {
    if (g_ExitCountdown.m_nKind == 0) {
        return 0;
    }
    // Whatever the kind, the countdown goes on locally until the server's event ends it.
    SendExitCountdown(0);
    return 1;
}

const char* GetExitCountdownText(int32_t nKind) {
    // Kind 4, the default, and unknown kinds share this entry.
    int nId = 223;
    switch (nKind) {
    case 1: nId = 224; break;
    case 2: nId = 225; break;
    case 3: nId = 2070; break;
    case 5: nId = 222; break;
    default: break;
    }
    return GetStringById(nId, "");
}

void ResetExitCountdownState() {
    g_ExitCountdown.m_nEnabled = 0;
    g_ExitCountdown.m_nClosing = 0;
}

void KXFieldScene::StopExitCountdown(int32_t bNotice) {
    // Read before the kind is cleared: the character's flags need working out again only if a
    // countdown was there to force them.
    const bool bWasRunning = g_ExitCountdown.m_nKind != 0;
    g_ExitCountdown.m_nKind = 0;
    g_ExitCountdown.m_uWaitStart = 0;
    if (bWasRunning && m_pMyHuman != nullptr) {
        m_pMyHuman->UpdateAffectFlags();
    }
    if (bNotice != 0 && m_pMessagePanel != nullptr) {
        m_pMessagePanel->ShowMessage(GetStringById(2071, ""), kExitNoticeMs);
        m_pMessagePanel->Show(1, 0);
    }
}

int32_t KXFieldScene::OnReceiveExitCountdown(const uint8_t* pMessage) {
    // A message of the wrong size is ignored, since the reads below reach up to byte 24.
    if (pMessage == nullptr || GetMsgSize(pMessage) != kExitCountdownSize) {
        return 1;
    }
    const int32_t nEvent = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    const int32_t nKind = static_cast<int32_t>(GetMsgU32(pMessage, 16));
    const int32_t nSeconds = static_cast<int32_t>(GetMsgU32(pMessage, 20));
    ExitCountdownState& s = g_ExitCountdown;
    switch (nEvent) {
    case 0:
        StopExitCountdown(1);
        break;
    case 1:
        s.m_nKind = nKind > 0 ? nKind : kDefaultKind;
        // Ten seconds received at clock 50000 give an end of 60000; zero or negative seconds count
        // as 5.
        s.m_uEndTime = GetGameTimeNow() +
                       static_cast<uint32_t>(nSeconds > 0 ? std::min(nSeconds, kMaxSeconds) : kDefaultSeconds) * 1000u;
        // No countdown shows -1, so the next frame is sure to print the first number.
        s.m_nShownSeconds = -1;
        // The server has answered, so the local wait must not close the client any more.
        s.m_uWaitStart = 0;
        m_bAutoRun = 0;
        break;
    case 2:
        // Stopping first also clears the wait, so UpdateExitCountdown does not post a second
        // close.
        StopExitCountdown(0);
        s.m_nClosing = 1;
        PostGameWindowClose();
        break;
    case 3:
        StopExitCountdown(0);
        break;
    case 9:
        // The seconds serve only as a positive mark that the countdown is enabled.
        s.m_nEnabled = nSeconds > 0 ? nSeconds : kDefaultSeconds;
        StopExitCountdown(0);
        break;
    default:
        break;
    }
    return 1;
}

void KXFieldScene::UpdateExitCountdown(uint32_t now) {
    ExitCountdownState& s = g_ExitCountdown;
    // Checked before the kind, because the wait runs while no countdown does. Exactly 3000 ms
    // still waits, 3001 closes.
    if (s.m_uWaitStart != 0 && now - s.m_uWaitStart > kExitWaitMs) {
        s.m_uWaitStart = 0;
        s.m_nClosing = 1;
        PostGameWindowClose();
    }
    if (s.m_nKind == 0 || m_pMyHuman == nullptr) {
        return;
    }
    // Signed: the end may lie ahead of or behind now.
    const int32_t nLeftMs = static_cast<int32_t>(s.m_uEndTime - now);
    // With an end of 60000, clock 65000 still holds the character and 65001 lets it go.
    if (nLeftMs < -static_cast<int32_t>(kExitOverrunMs)) {
        StopExitCountdown(0);
        return;
    }
    // Set again on each frame of the countdown, so a hold cleared elsewhere comes back.
    m_pMyHuman->m_bAttackBlocked = 1;
    m_pMyHuman->m_bMoveBlocked = 1;
    m_pMyHuman->m_bAffect5 = 1;
    m_bAutoRun = 0;
    // Rounds up, so 4001 ms shows 5 and 4000 shows 4; past the end it stays at 1. The 64-bit sum
    // keeps the added 999 from overflowing.
    const int32_t nSecondsLeft = nLeftMs > 0 ? static_cast<int32_t>((int64_t(nLeftMs) + 999) / 1000) : 1;
    // Prints only when the number changes. Without a panel the number is not marked as shown, so
    // it appears once a panel exists.
    if (nSecondsLeft == s.m_nShownSeconds || m_pMessagePanel == nullptr) {
        return;
    }
    s.m_nShownSeconds = nSecondsLeft;
    char szCount[128] = {};
    FormatDataText(szCount, sizeof(szCount), GetExitCountdownText(s.m_nKind), "%d", nSecondsLeft);
    char szLine[256] = {};
    std::snprintf(szLine, sizeof(szLine), "%s %s", szCount, GetStringById(2072, ""));
    m_pMessagePanel->ShowMessage(szLine, kExitNoticeMs);
    m_pMessagePanel->Show(1, 1);
}
