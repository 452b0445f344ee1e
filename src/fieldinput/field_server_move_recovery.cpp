// What the server reports while auto reconnect is on (the recovery messages and the party to rejoin), the
// field state that ends the stay in the field, the server's leave-game order, and the reconnect settings
// kept across a reconnect (SaveReconnectState) and put back in the field (RestoreReconnectState).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_auto_reconnect.h"
#include "field/field_rules.h"
#include "field/field_scene.h"
#include "field/field_start.h"
#include "field/three_state_button.h"
#include "fieldinput/field_server_move.h"
#include "fieldinput/field_window_family.h"
#include "platform/win/message_queue.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_message_box.h"

namespace {

constexpr int32_t kPositionFailedText = 1833;
constexpr int32_t kPartyFailedText = 1832;
constexpr int32_t kLeftFieldText = 13;
constexpr uint32_t kRecoveryNoticeMs = 1000;
constexpr uint32_t kLeftFieldNoticeMs = 2000;
constexpr int32_t kRetryPositionFailed = 200;
constexpr int32_t kRetryPartyFailed = 300;
constexpr int32_t kRetryPartyDone = 351;
constexpr int32_t kRetryEnded = -1;
constexpr int32_t kDeathCode = 22;
constexpr int16_t kDeathLookLimit = 1000;
constexpr size_t kPartyPasswordOffset = 12;
constexpr size_t kPartyPasswordChars = 5;
constexpr size_t kLeaderNameOffset = 18;
constexpr size_t kLeaderNameChars = 15;
constexpr int32_t kHuntModeButtonId = 65803;
constexpr int32_t kReconnectOptionButtonId = 66821;
constexpr int32_t kReconnectStateButtonId = 66818;

// Restarts the clock of the current recovery step. The failure, timer, done and end handlers call
// it first, while the party data handler leaves the clock alone.
void StampRecoveryStep() {
    g_nReconnectStepTime = StampNotZero(GetGameTimeNow());
}

// Without a message panel the notice is dropped, but the callers still go on to change their
// recovery state.
void ShowPanel(KXFieldScene& r, const char* szText, uint32_t uMs) {
    if (r.m_pMessagePanel != nullptr) {
        r.m_pMessagePanel->ShowMessage(szText, uMs);
        r.m_pMessagePanel->Show(1, 1);
    }
}

// The pictures do not follow the order of the modes, and any mode outside 1 to 3 gets 462, so the
// result can be used without a check.
int32_t HuntModePicture(int32_t nMode) {
    switch (nMode) {
    case 1:
        return 461;
    case 2:
        return 460;
    case 3:
        return 466;
    default:
        return 462;
    }
}

// 0: the picture stays.
int32_t ReconnectStatePicture(int32_t nState) {
    switch (nState) {
    case 1:
        return 455;
    case 2:
        return 456;
    case 3:
        return 459;
    default:
        return 0;
    }
}

// Copies at most 15 characters into a zeroed buffer, so the printed name ends even if the shared
// one has lost its terminator. The flush makes the line appear at once.
void TraceLeader(const char* szLead) {
    char szName[sizeof(g_szRecoveryLeaderName)] = {};
    std::memcpy(szName, g_szRecoveryLeaderName, sizeof(szName) - 1);
    std::printf("%s%s\n", szLead, szName);
    std::fflush(stdout);
}

} // namespace

// Raises the position request again and moves the counter to 200, so the retry is driven by the
// panel's state and not sent from here. The message body is not read.
int32_t KXFieldScene::OnReceivePositionRecoveryFailed(const uint8_t*) {
    StampRecoveryStep();
    ShowPanel(*this, GetStringById(kPositionFailedText, "Houve uma falha ao recuperar a posicao... tentando novamente"),
              kRecoveryNoticeMs);
    g_bPositionRecoveryFailed = 1;
    g_nReconnectRetryState = kRetryPositionFailed;
    return 1;
}

int32_t KXFieldScene::OnReceivePartyRecoveryFailed(const uint8_t*) {
    StampRecoveryStep();
    TraceLeader("\n Falha GrupoLeader ");
    ShowPanel(*this, GetStringById(kPartyFailedText, "Houve uma falha ao recuperar o grupo... tentando novamente"),
              kRecoveryNoticeMs);
    g_bPartyRecoveryFailed = 1;
    g_nReconnectRetryState = kRetryPartyFailed;
    return 1;
}

int32_t KXFieldScene::OnReceiveRecoveryTimer(const uint8_t*) {
    StampRecoveryStep();
    if (m_pReconnectPanel != nullptr) {
        // The step code is passed where a control id goes, so the server's timer drives the panel
        // through its normal event entry. The retry counter is not changed here.
        static_cast<IEventListener*>(m_pReconnectPanel)->OnControlEvent(kReconnectStepSavePosition, 0);
    }
    return 1;
}

// Does the same as the end message except for the counter: 351 lets the panel's sequence go on,
// while -1 stops it. Both withdraw the party request and wipe the password, which is not needed
// any more.
int32_t KXFieldScene::OnReceivePartyRecoveryDone(const uint8_t*) {
    StampRecoveryStep();
    g_bPartyRecoveryFailed = 0;
    g_nReconnectRetryState = kRetryPartyDone;
    WipeRecoveryPartyPassword();
    return 1;
}

int32_t KXFieldScene::OnReceivePartyRecoveryEnd(const uint8_t*) {
    StampRecoveryStep();
    g_bPartyRecoveryFailed = 0;
    g_nReconnectRetryState = kRetryEnded;
    WipeRecoveryPartyPassword();
    return 1;
}

int32_t KXFieldScene::OnReceivePartyRecoveryData(const uint8_t* pMessage) {
    // The fields are terminated within their own bytes: a password never runs into the name.
    std::memset(g_szRecoveryPartyPassword, 0, sizeof(g_szRecoveryPartyPassword));
    // Both buffers are one byte larger than what is copied into them, so this clearing supplies
    // the terminators. It also removes the tail of a longer earlier name. The password comes from
    // bytes 12 to 16 and the name from bytes 18 to 32, inside the 34 bytes the dispatcher
    // requires.
    std::memset(g_szRecoveryLeaderName, 0, sizeof(g_szRecoveryLeaderName));
    std::memcpy(g_szRecoveryPartyPassword, pMessage + kPartyPasswordOffset, kPartyPasswordChars);
    std::memcpy(g_szRecoveryLeaderName, pMessage + kLeaderNameOffset, kLeaderNameChars);
    TraceLeader("\n Recebido GrupoLeader ");
    if (m_pReconnectPanel != nullptr) {
        m_pReconnectPanel->UpdateLeaderText();
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveFieldState658(const uint8_t* pMessage) {
    // Sign-extended from 16 bits. The branches below compare this full value, while the member
    // keeps only its low byte: a code of 266 would be stored as 10 but would not enter the 10 to
    // 19 branch.
    const int32_t nCode = static_cast<int16_t>(GetMsgU16(pMessage, 16));
    // Kept as a signed byte: the field's trees pick their variant from it.
    m_cFieldStateCode = static_cast<int8_t>(nCode);
    // Codes 10 to 19 return to the character select. Auto reconnect is switched off before the
    // scene changes, so that this exit is not treated as a lost connection to recover from.
    if (nCode >= 10 && nCode <= 19) {
        g_bAutoReconnect = 0;
        g_bReconnecting = 0;
        WipeRecoveryPartyPassword();
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->SwitchScene(kSceneCodeSelectChar);
        }
        return 1;
    }
    if (nCode == kDeathCode) {
        // Code 22 does not leave the field. The own character dies here only if its hit points are
        // already gone and its first part is below 1000; otherwise the message has no effect
        // beyond the stored code.
        if (m_pMyHuman != nullptr && m_pMyHuman->m_Score.m_nHp <= 0 && m_pMyHuman->m_asPart[0] < kDeathLookLimit) {
            m_pMyHuman->Die();
        }
        return 1;
    }
    // A message that is already on screen is kept, since it may say more about the reason than
    // this general one.
    if (m_pMessagePanel != nullptr && m_pMessagePanel->IsVisible() == 0) {
        ShowPanel(*this, GetStringById(kLeftFieldText, ""), kLeftFieldNoticeMs);
    }
    // This must run before the scene switch, while the own character and the field's hunt settings
    // can still be read.
    if (g_bAutoReconnect != 0 && m_pMyHuman != nullptr) {
        // Only the first loss sets the start time. A later one during the same recovery keeps it,
        // so the elapsed time covers the whole recovery.
        if (g_nReconnectStartTime == 0) {
            const uint32_t uNow = GetGameTimeNow();
            g_nReconnectStartTime = uNow != 0 ? uNow : 1;
        }
        // The fraction is dropped, so 2100.9 is saved as 2100. The saved Y is the character's Z,
        // and the restore compares the same pair.
        g_nReconnectSavedX = static_cast<int16_t>(static_cast<int32_t>(m_pMyHuman->m_fX));
        g_nReconnectSavedY = static_cast<int16_t>(static_cast<int32_t>(m_pMyHuman->m_fZ));
        SaveReconnectState();
        g_bReconnecting = 1;
    }
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->SwitchScene(kSceneCodeSelectServer);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveLeaveGame(const uint8_t*) {
    // The close is posted, not carried out here, so this handler returns before the window deals
    // with it. Its result is 0 where the other handlers in this file return 1.
    plat::PostMessage(g_pApp != nullptr ? g_pApp->GetWindowHandle() : nullptr, plat::WM_CLOSE, 0, 0);
    return 0;
}

void KXFieldScene::SaveReconnectState() {
    SavedReconnectState& rSaved = g_SavedReconnectState;
    // A reconnect mode of 0 marks the settings as not worth restoring. The auto hunt flag is saved
    // next to it and is judged separately, so hunting can resume even when this is 0.
    rSaved.m_bValid = g_ReconnectSettings.m_nMode != 0 ? 1 : 0;
    rSaved.m_bAutoHunt = m_bAutoHunt;
    rSaved.m_nMode = g_ReconnectSettings.m_nMode;
    rSaved.m_nFirstPercent = g_ReconnectSettings.m_nFirstPercent;
    rSaved.m_nSecondPercent = g_ReconnectSettings.m_nSecondPercent;
    rSaved.m_nButtonState = g_nReconnectButtonState;
    rSaved.m_nHuntMode = m_nHuntMode;
    rSaved.m_nHuntAnchorX = m_nHuntAnchorX;
    rSaved.m_nHuntAnchorY = m_nHuntAnchorY;
    // Without an object manager the group and channel of an earlier save stay in place, and the
    // automatic login values are not touched either.
    if (g_pObjectManager != nullptr) {
        rSaved.m_nServerGroup = g_pObjectManager->m_anServerChoice[0];
        rSaved.m_nChannel = g_pObjectManager->m_anServerChoice[1];
        // The server select's automatic login reads them under these names.
        g_nReconnectServer = rSaved.m_nServerGroup;
        g_nReconnectChannel = rSaved.m_nChannel;
    }
    if (m_pReconnectPanel != nullptr) {
        m_pReconnectPanel->KeepSettings(0);
    }
}

// Meant to be called repeatedly: the returns for a missing or moving character, or one too far
// away, leave the saved copy intact, so a later call can finish the work. Only giving up or
// succeeding clears the flags.
void KXFieldScene::RestoreReconnectState() {
    if (m_pMyHuman == nullptr) {
        return;
    }
    SavedReconnectState& rSaved = g_SavedReconnectState;
    // The counter must exceed 1500; at exactly 1500 the restore is still tried. Both flags are
    // cleared, because either one alone would still bring something back.
    if (g_nReconnectRetryState > kRestoreGiveUpState) {
        rSaved.m_bValid = 0;
        rSaved.m_bAutoHunt = 0;
        return;
    }
    if (m_pMyHuman->m_bMoving != 0) {
        return;
    }
    // A saved coordinate of 0 or less means there is no usable position, and the restore then goes
    // ahead wherever the character stands.
    if (g_nReconnectSavedX > 0 && g_nReconnectSavedY > 0) {
        const int32_t nDx = static_cast<int32_t>(m_pMyHuman->m_fX) - g_nReconnectSavedX;
        const int32_t nDy = static_cast<int32_t>(m_pMyHuman->m_fZ) - g_nReconnectSavedY;
        // The axes are tested separately, which gives a square and not a circle. With 2100 saved
        // on both axes, a character at (2112, 2088) passes and one at (2113, 2100) waits.
        if (std::abs(nDx) > kRestoreNearCells || std::abs(nDy) > kRestoreNearCells) {
            return;
        }
    }
    if (rSaved.m_bValid != 0) {
        g_ReconnectSettings.m_nMode = rSaved.m_nMode;
        g_ReconnectSettings.m_nFirstPercent = rSaved.m_nFirstPercent;
        g_ReconnectSettings.m_nSecondPercent = rSaved.m_nSecondPercent;
        g_nReconnectButtonState = rSaved.m_nButtonState;
        m_nHuntMode = rSaved.m_nHuntMode;
        m_nHuntAnchorX = rSaved.m_nHuntAnchorX;
        m_nHuntAnchorY = rSaved.m_nHuntAnchorY;
        // The target belongs to the hunt before the restore, so it is dropped once the mode and
        // anchor have been replaced.
        m_pHuntTarget.Reset();
        // A control that is missing or of another class is skipped. The values above are restored
        // all the same, only their display is not refreshed.
        if (auto* pMode = dynamic_cast<SPanel*>(windowfamily::Find(*this, kHuntModeButtonId))) {
            pMode->SetPicture(HuntModePicture(m_nHuntMode));
            pMode->SetVisible(1);
        }
        if (auto* pOption = dynamic_cast<SButton*>(windowfamily::Find(*this, kReconnectOptionButtonId))) {
            SetThreeStateButton(pOption, g_nReconnectButtonState);
            pOption->SetVisible(1);
        }
        const int32_t nPicture = ReconnectStatePicture(g_ReconnectSettings.m_nMode);
        auto* pState = dynamic_cast<SButton*>(windowfamily::Find(*this, kReconnectStateButtonId));
        if (pState != nullptr && nPicture != 0) {
            pState->SetPicture(nPicture);
        }
        // Makes the restore happen once, so later calls do not overwrite settings the player has
        // changed since.
        rSaved.m_bValid = 0;
    }
    if (rSaved.m_bAutoHunt != 0) {
        // The call flips the state, so it is made only while hunting is off; otherwise it would
        // stop a hunt already running. It comes after the mode and anchor are back, so hunting
        // starts with the restored values.
        if (m_bAutoHunt == 0) {
            ToggleAutoHunt();
        }
        rSaved.m_bAutoHunt = 0;
    }
}
