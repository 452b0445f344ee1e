// The field input's parts of the field scene's frame: the player's model rebuild and the hunting restore
// after a recovery (the timed commands are field_timed_commands.cpp's).
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_status_msgs.h"
#include "core/object_manager.h"
#include "field/field_ping.h"
#include "field/field_scene.h"
#include "field/model_face_code.h"
#include "fieldinput/hunt_recovery.h"
#include "rules/item_ability.h"
#include "ui/s_reconnect_panel.h"

namespace {
constexpr int16_t kCostumeFaceCode = 32;
constexpr int kLeftHandSlot = 6;
constexpr int kRightHandSlot = 7;
constexpr int32_t kBothHandsWeaponClass = 41;
} // namespace

uint8_t g_bMacroRestorePending = 0;
uint8_t g_bMacroResumePending = 0;

void KXFieldScene::RebuildPlayerModel() {
    if (m_pMyHuman == nullptr || g_pObjectManager == nullptr) {
        return;
    }
    KXHuman& rHuman = *m_pMyHuman;
    CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    // The part variants the server sent with the character survive the rebuild from the record, except
    // under the costume face (code 32).
    uint8_t abySaved[sizeof(rHuman.m_acPartExtra)];
    std::memcpy(abySaved, rHuman.m_acPartExtra, sizeof(abySaved));
    rHuman.ApplyCharacterRecord(rRecord);
    if (abySaved[0] != 0 && rRecord.m_aEquipment[0].m_nItemCode != kCostumeFaceCode) {
        std::memcpy(rHuman.m_acPartExtra, abySaved, sizeof(abySaved));
    }
    rHuman.SetAnimationSpeed(float(rHuman.m_Score.m_nSize));
    rHuman.SetModelKind(GetModelFaceCode(rRecord));
    if (GetItemAbility(rRecord.m_aEquipment[kLeftHandSlot], kEffectHandRule) == kBothHandsWeaponClass) {
        // A two-handed weapon: the left hand shows the right hand's look.
        rHuman.m_asPart[12] = rHuman.m_asPart[14];
        rHuman.m_asPart[13] = rHuman.m_asPart[15];
        rHuman.m_acPartRefine[6] = rHuman.m_acPartRefine[7];
        rHuman.m_acPartGlow[6] = rHuman.m_acPartGlow[7];
    }
    rHuman.InitObject();
    rHuman.SetWeaponMeshes(rRecord.m_aEquipment[kLeftHandSlot].m_nItemCode,
                           rRecord.m_aEquipment[kRightHandSlot].m_nItemCode);
    rHuman.SetAngle(0.0f, rHuman.m_fYaw, 0.0f);
    rHuman.UpdateAffectFlags();
    if (g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel != nullptr) {
        g_HumanStatusLinks.m_pfnUpdateCooldownRefineLevel();
    }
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
