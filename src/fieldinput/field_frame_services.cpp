// The field input's part of the field scene's frame: the player's model rebuild (the timed commands are
// field_timed_commands.cpp's, the hunting restore after a recovery field_server_move_recovery.cpp's).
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
    UpdateCooldownRefineLevel();
}
