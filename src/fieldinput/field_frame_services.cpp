// The field input's parts of the field scene's frame: the HUD caption refresh, the timed commands, the
// player's model rebuild and the hunting restore after a recovery. The least the frame needs until their
// issues complete them.
#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "field/field_ping.h"
#include "field/field_scene.h"
#include "fieldinput/hunt_recovery.h"
#include "ui/s_reconnect_panel.h"

uint8_t g_bMacroRestorePending = 0;
uint8_t g_bMacroResumePending = 0;

void KXFieldScene::RefreshHudCaption() {}

// No timed command exists yet, so none can end the frame; the exit countdown and the ping run here.
int32_t KXFieldScene::RunTimedCommands(uint32_t now) {
    UpdateExitCountdown(now);
    SendPing();
    return 0;
}

void KXFieldScene::RebuildPlayerModel() {
    if (m_pMyHuman == nullptr || g_pObjectManager == nullptr) {
        return;
    }
    m_pMyHuman->ApplyCharacterRecord(g_pObjectManager->m_OwnCharacter);
}

void KXFieldScene::RestoreHuntAfterRecovery() {
    if (g_nReconnectStep > kHuntRestoreLastStep) {
        g_bMacroRestorePending = 0;
        g_bMacroResumePending = 0;
        return;
    }
    if (m_pMyHuman == nullptr || m_pMyHuman->m_bDead != 0) {
        return;
    }
    if (g_bMacroRestorePending != 0) {
        const int32_t* pSaved = g_AutoReconnect.m_anSavedMacro;
        g_MacroCc.m_nFirstPercent = pSaved[0];
        g_MacroCc.m_nSecondPercent = pSaved[1];
        g_MacroCc.m_nMode = pSaved[2];
        g_MacroCc.m_nOption = pSaved[3];
        g_bMacroRestorePending = 0;
    }
    // Resuming the hunting itself comes with the automatic hunting.
    g_bMacroResumePending = 0;
}
