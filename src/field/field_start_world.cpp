// KXFieldScene's start in the world: the start tile, the own character from the kept record, the tile's
// object list after the character exists, sun and sky; then the weather, the ground-click marker and the
// start sound.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "field/field_scene.h"
#include "field/field_start.h"
#include "field/model_face_code.h"
#include "rules/client_log.h"
#include "rules/item_ability.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "scenes/scene_tiles.h"
#include "world/kx_sun.h"
#include "world/kx_weather.h"
#include "world/sky.h"

// Holds the table's own cooldown across field starts. It is filled once, on the first start,
// because StartWorldSecondPart overwrites the table entry and a later read could return the raised
// value instead of the base.
int32_t g_nSavedSkill102Cooldown = -1;

namespace {

constexpr int32_t kFaultStartTerrain = 2;
constexpr int32_t kFaultStartObjects = 3;
constexpr int kRecordGroupByteOffset = 12;
constexpr int kRecordGroupWordOffset = 14;
constexpr float kStartYaw = 0.39269909f;
constexpr int kLeftHandSlot = 6;
constexpr int kRightHandSlot = 7;
constexpr int kHandPartAbility = 21;
constexpr int kHandPartCopiedKind = 41;
constexpr int kSkill102 = 102;
constexpr int32_t kEvolvedSkill102Cooldown = 1000;
constexpr int kEvolvedTier = 2;
constexpr int kEvolvedMinLevel = 79;
constexpr float kFastMountSpeed = 3.0f;
constexpr int kStartSound = 102;
// Skill-bar bytes from this value on are empty slots.
constexpr uint8_t kStartSkillBarEmptyFrom = 248;

// The speed override covers mount types 31, 39 and 40, and type 20 unless its kind is 7. The
// mounted flag is tested first, so a mount type still set on a character on foot doesn't count.
bool HasFastMount(const KXHuman& rHuman) {
    if (rHuman.m_bMounted == 0) {
        return false;
    }
    const int32_t nClass = rHuman.m_nMountModelType;
    return nClass == 31 || nClass == 39 || nClass == 40 || (nClass == 20 && rHuman.m_sMountKind != 7);
}

} // namespace

// A tile spans 128 cells each way, so the shift gives the tile index: cell (2100, 1900) lies in
// tile (16, 14). Both buffers are written with the same uSize, so each must hold at least that
// many bytes.
void FormatStartTilePaths(int32_t nCellX, int32_t nCellY, char* szTrn, char* szDat, size_t uSize) {
    FormatTileFileName(szTrn, uSize, "env\\", nCellX >> 7, nCellY >> 7, "trn");
    FormatTileFileName(szDat, uSize, "env\\", nCellX >> 7, nCellY >> 7, "dat");
}

// Runs before StartWorldSecondPart, which returns at once without the character created here. The
// terrain result is only kept in m_bStartTerrainFault at this stage.
void KXFieldScene::StartWorldFirstPart() {
    if (g_pObjectManager == nullptr) {
        return;
    }
    CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    const int32_t x = rRecord.m_nPositionX;
    const int32_t y = rRecord.m_nPositionY;
    // The size of the first path buffer is used for both, so m_szStartDatPath must not be the
    // smaller one.
    FormatStartTilePaths(x, y, m_szStartTrnPath, m_szStartDatPath, sizeof(m_szStartTrnPath));

    // A missing terrain is reported and the field still opens on the empty tile. The report names the
    // own character, so it goes out once the character stands at its start cell.
    m_bStartTerrainFault = BeginStartTile(m_szStartTrnPath) != 0 ? 1 : 0;
    if (m_bStartTerrainFault != 0) {
        m_bCriticalDataError = 1;
    }
    LoadMinimapData();

    // The character belongs to no group yet. It is reached through m_pMyHuman until the second
    // part adds it to the object group.
    auto* pHuman = new KXHuman(this);
    m_pMyHuman = pHuman;
    pHuman->m_nValue = g_pObjectManager->m_nOwnClientId;
    auto* pBytes = reinterpret_cast<uint8_t*>(&rRecord);
    int16_t nGroupWord = 0;
    // The group word occupies bytes 14 and 15 and the kind is byte 12, so both must be read before
    // the zeroes below are written into the kept record. The copy through memcpy avoids an
    // unaligned or aliased read.
    std::memcpy(&nGroupWord, pBytes + kRecordGroupWordOffset, sizeof(nGroupWord));
    pHuman->m_sGroupSign = nGroupWord;
    pHuman->m_GroupSignLabel.m_nGroupIndex = nGroupWord;
    pHuman->m_sGroupSignKind = pBytes[kRecordGroupByteOffset];
    // Bytes 12..15 carry those values; the name ends within its first 12 characters.
    pBytes[12] = 0;
    pBytes[15] = 0;
    std::snprintf(pHuman->m_szName, sizeof(pHuman->m_szName), "%s", rRecord.m_szName);
    pHuman->ApplyCharacterRecord(rRecord);
    pHuman->UpdateMoveSpeed();
    // Comes after UpdateMoveSpeed so that the fixed mount speed replaces the computed one.
    if (HasFastMount(*pHuman)) {
        pHuman->m_fMoveSpeed = kFastMountSpeed;
    }
}

// Finishes the character made by the first part, then the tile, sun and sky. It does nothing if
// the object manager or the character is missing.
void KXFieldScene::StartWorldSecondPart() {
    KXHuman* pHuman = m_pMyHuman;
    if (g_pObjectManager == nullptr || pHuman == nullptr) {
        return;
    }
    CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    const int32_t x = rRecord.m_nPositionX;
    const int32_t y = rRecord.m_nPositionY;

    static_assert(sizeof(HumanScore) == 48);
    // Copies 48 bytes starting at the record's level, so the record fields from m_nLevel on must
    // keep the same order and types as HumanScore. The assert guards only the size. The animation
    // speed and the untargetable flag below read this copy.
    std::memcpy(&pHuman->m_Score, &rRecord.m_nLevel, sizeof(HumanScore));
    pHuman->SetAnimationSpeed(float(pHuman->m_Score.m_nSize));
    pHuman->SetModelKind(GetModelFaceCode(rRecord));
    // A left-hand item whose ability 21 equals 41 shows the right hand's part, refine and glow.
    // SetWeaponMeshes still receives the two real item codes.
    if (GetItemAbility(rRecord.m_aEquipment[kLeftHandSlot], kHandPartAbility) == kHandPartCopiedKind) {
        pHuman->m_asPart[kLeftHandSlot] = pHuman->m_asPart[kRightHandSlot];
        pHuman->m_acPartRefine[kLeftHandSlot] = pHuman->m_acPartRefine[kRightHandSlot];
        pHuman->m_acPartGlow[kLeftHandSlot] = pHuman->m_acPartGlow[kRightHandSlot];
    }
    pHuman->InitObject();
    pHuman->SetWeaponMeshes(rRecord.m_aEquipment[kLeftHandSlot].m_nItemCode,
                            rRecord.m_aEquipment[kRightHandSlot].m_nItemCode);
    pHuman->SetAngle(0.0f, kStartYaw, 0.0f);
    // The half cell puts the character in the middle of its cell: cell 2100 becomes 2100.5.
    pHuman->SetPosition(float(x) + 0.5f, 0.0f, float(y) + 0.5f);
    // The character stands on its move target from the start: left at (0, 0), the frame's arrival check
    // would walk it toward that corner of the world before the player did anything.
    m_MoveTargetCell = {x, y};
    m_LastMoveTarget = {x, y};
    if (m_bStartTerrainFault != 0) {
        ReportClientFault(kFaultStartTerrain, 0, 0, 0, 0);
        m_bStartTerrainFault = 0;
    }

    if (KXCamera* pCamera = g_pObjectManager->GetCamera()) {
        pCamera->SetFocus(pHuman);
        pCamera->m_nControlMode = 0;
    }

    m_byStartMapAttribute = GetMapAttribute(x, y);
    RefreshStatusPanel(0);
    RefreshSkillBars();
    g_pObjectManager->m_bySkillBarSlot = 0;
    // Filled slots are passed on in slot order as if their keys had been pressed, after the bars
    // were refreshed and the current slot was set to 0.
    for (int i = 0; i < 10; ++i) {
        if (g_pObjectManager->m_abySkillBar[i] < kStartSkillBarEmptyFrom) {
            OnSkillBarKey('1' + i);
        }
    }

    SkillDef& rSkill102 = g_aSkillDefs[kSkill102];
    if (g_nSavedSkill102Cooldown < 0) {
        g_nSavedSkill102Cooldown = rSkill102.m_nCooldown;
    }
    // The entry is set on each start, so the rule is also undone. With a base of 40, a tier 2
    // character of level 79 gets 1000 steps (250 seconds), and a later start with a level 78
    // character puts 40 back.
    rSkill102.m_nCooldown = pHuman->GetEvolutionTier() == kEvolvedTier && rRecord.m_nLevel >= kEvolvedMinLevel
                                ? kEvolvedSkill102Cooldown
                                : g_nSavedSkill102Cooldown;

    // A failed object list is logged, reported and marked as a data error, but the start goes on.
    if (FinishStartTile(m_szStartDatPath) != 0) {
        WriteLogLine("DataFile Not Found\r\n");
        ReportClientFault(kFaultStartObjects, 0, 0, 0, 0);
        m_bCriticalDataError = 1;
    }
    m_bMapLoaded = 0;
    m_nTileLoadTime = GetGameTimeNow();

    m_pStartGroupNode = new TreeNode(0);
    auto* pSun = new KXSun();
    pSun->Init();
    m_pSun = pSun;
    m_pEffectGroup->AddChild(pSun);
    auto* pSky = new KXSky();
    m_pSky = pSky;
    AddChild(pSky);
    AddChild(m_pStartGroupNode);

    UpdateCooldownRefineLevel();
    // Set only for ids below kFirstNonPlayerId with bit 0 of the score flags on: flags 5 give 1,
    // flags 4 give 0.
    pHuman->m_bUntargetable =
        pHuman->m_nValue < kFirstNonPlayerId && (pHuman->m_Score.m_byFlags & 1) != 0 ? 1 : 0;
    // Added last, when position, model and flags are already set.
    m_pObjectGroup->AddChild(pHuman);
}

// The rain and both snow layers are created once and attached hidden, so a later weather change
// only has to show them. m_pEffectGroup must exist by now.
void KXFieldScene::StartFieldEffects() {
    if (g_pSoundManager != nullptr) {
        PlaySoundIfIdle(kStartSound, 0, 0);
    }
    auto* pRain = new KXRain();
    auto* pSnow = new KXSnow(1.0f);
    auto* pSnow2 = new KXSnow(2.0f);
    // The casts give the list one element type, which the loop needs to deduce it.
    for (KXEffect* p : {static_cast<KXEffect*>(pRain), static_cast<KXEffect*>(pSnow), static_cast<KXEffect*>(pSnow2)}) {
        SetWeatherShown(p, 0);
        m_pEffectGroup->AddChild(p);
    }
    m_pRain = pRain;
    m_pSnow = pSnow;
    m_pSnow2 = pSnow2;
    BuildMoveMarker();
}
