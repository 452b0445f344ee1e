// The creation roads of a character: the creation messages (new and known ids), the own character at field
// start and its rebuild, the two select scenes and the point shop's preview.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_equipment.h"
#include "core/scene_interface.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"
#include "rules/model_kinds.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr int32_t kLastItemCode = 9999;
constexpr int32_t kLeftHandBothClass = 41;
constexpr int64_t kBigHpCap = 2000000000;
constexpr int32_t kServerSelectId = 10000;
// Face item codes below this value make a smaller body.
constexpr int32_t kSmallBodyFaceCodes = 40;
constexpr int32_t kSlotLeftWeapon = 6;
constexpr int32_t kSlotRightWeapon = 7;
constexpr int32_t kSlotLargeMonster = 13;
// The panel picture of each emblem kind 0..9.
constexpr int16_t kEmblemPanelKinds[10] = {508, 535, 508, 526, 527, 528, 529, 530, 531, 509};

int32_t FaceCodeOf(const KXHuman& rHuman, const AppearanceRecord& rAppearance) {
    return GetAppearanceItemCode(rHuman, rAppearance, 0);
}

// The status block of the own record is the character's score record.
void TakeRecordScore(KXHuman& rHuman, const CharacterRecord& rRecord) {
    static_assert(offsetof(CharacterRecord, m_nLevel) + sizeof(HumanScore) <= sizeof(CharacterRecord));
    std::memcpy(&rHuman.m_Score, reinterpret_cast<const uint8_t*>(&rRecord) + offsetof(CharacterRecord, m_nLevel),
                sizeof(HumanScore));
}

int32_t RecordItemCode(const CharacterRecord& rRecord, int32_t nSlot) {
    const int32_t nCode = rRecord.m_aEquipment[nSlot].m_nItemCode;
    return nCode >= 0 && nCode <= kLastItemCode ? nCode : 0;
}

// The id, texts and values the two message roads copy into the character.
void CopyRecordFields(KXHuman& rHuman, const HumanCreateRecord& r) {
    rHuman.m_nValue = r.m_nId;
    rHuman.m_sGroupSign = r.m_sGroupSign;
    CopyHumanText(rHuman.m_szName, r.m_achName, sizeof(r.m_achName));
    CopyHumanText(rHuman.m_szGuildName, r.m_achGuildName, sizeof(r.m_achGuildName));
    if (r.m_nId < kFirstNonPlayerId) {
        rHuman.m_sFragRank = r.m_sFragRank;
        rHuman.m_sFragCount = r.m_sFragCount;
        rHuman.m_sPartyId = r.m_sPartyId;
        rHuman.m_bUntargetable = uint8_t(r.m_Score.m_byFlags & 1);
    } else {
        rHuman.m_sFragRank = 0;
        rHuman.m_sFragCount = 0;
        rHuman.m_cFragShade = 75;
        ApplyLargeMonsterHp(rHuman, r.m_Appearance.m_awItems[kSlotLargeMonster], r.m_Score);
    }
    std::memcpy(rHuman.m_asAffect, r.m_awAffects, sizeof(rHuman.m_asAffect));
    std::memcpy(rHuman.m_acItemCodeHigh, r.m_abyItemCodeHigh, sizeof(rHuman.m_acItemCodeHigh));
}

// The own character keeps its affect timers through a creation message about itself.
struct OwnTimers {
    bool bOwn = false;
    HumanAffectTimer aTimers[kHumanAffects] = {};
};

OwnTimers SaveOwnTimers(SceneInterface* pScene, int32_t nId) {
    OwnTimers t;
    const KXHuman* pOwn = pScene != nullptr ? pScene->GetOwnCharacter() : nullptr;
    if (pOwn != nullptr && pOwn->m_nValue == nId) {
        t.bOwn = true;
        std::memcpy(t.aTimers, pOwn->m_aAffectTime, sizeof(t.aTimers));
    }
    return t;
}

void RestoreOwnTimers(KXHuman& rHuman, const OwnTimers& t) {
    if (t.bOwn) {
        std::memcpy(rHuman.m_aAffectTime, t.aTimers, sizeof(rHuman.m_aAffectTime));
    }
}

void PlaceFromRecord(KXHuman& rHuman, const HumanCreateRecord& r) {
    rHuman.SetAngle(0.0f, FacingAngleOfDirection(r.m_Score.m_byFlags >> 4), 0.0f);
    const float fX = float(r.m_nCellX) + 0.5f;
    const float fZ = float(r.m_nCellZ) + 0.5f;
    SceneInterface* pScene = rHuman.m_pScene;
    const float fHeight = pScene != nullptr ? float(pScene->GetCellHeight(fX, fZ)) * 0.1f : 0.0f;
    rHuman.SetPosition(fX, fHeight, fZ);
}

} // namespace

int32_t GetAppearanceItemCode(const KXHuman& rHuman, const AppearanceRecord& rAppearance, int32_t nSlot) {
    if (nSlot < 0 || nSlot >= int32_t(std::size(rAppearance.m_awItems))) {
        return 0;
    }
    const int32_t nCode =
        int32_t(rAppearance.m_awItems[nSlot] & 0x0fffu) | (GetItemCodeHighBits(rHuman.m_acItemCodeHigh, nSlot) << 12);
    return nCode <= kLastItemCode ? nCode : 0;
}

float FacingAngleOfDirection(int32_t nDirection) {
    switch (nDirection) {
    case 7:
        return kPi / 4.0f;
    case 8:
        return kPi / 2.0f;
    case 9:
        return 3.0f * kPi / 4.0f;
    case 6:
        return kPi;
    case 3:
        return 5.0f * kPi / 4.0f;
    case 2:
        return 3.0f * kPi / 2.0f;
    case 1:
        return 7.0f * kPi / 4.0f;
    default:
        return 0.0f;
    }
}

void ApplyLargeMonsterHp(KXHuman& rHuman, uint16_t wItem13, const HumanScore& rScore) {
    const int32_t nCode = int32_t(wItem13 & 0x0fffu);
    if (nCode != 786 && nCode != 1936 && nCode != 1937) {
        return;
    }
    int64_t nMultiplier = std::max<int64_t>(wItem13 >> 12, 2);
    if (nCode == 1936) {
        nMultiplier *= 10;
    } else if (nCode == 1937) {
        nMultiplier *= 1000;
    }
    // In 64 bits: a record HP times 15000 passes the 32-bit range long before the cap.
    const auto Scale = [nMultiplier](int32_t nValue) {
        return int32_t(std::clamp<int64_t>(int64_t(nValue) * nMultiplier, INT32_MIN, kBigHpCap));
    };
    rHuman.m_nBigHp = Scale(rScore.m_nHp);
    rHuman.m_nBigHpMax = Scale(rScore.m_nMaxHp);
    rHuman.m_nBigHpFull = rHuman.m_nBigHpMax;
}

void ApplyWeaponClassRule(KXHuman& rHuman, const AppearanceRecord& rAppearance) {
    ItemSlot s{};
    s.m_nItemCode = int16_t(GetAppearanceItemCode(rHuman, rAppearance, kSlotLeftWeapon));
    if (s.m_nItemCode == 0 || GetItemAbility(s, kEffectHandRule) != kLeftHandBothClass) {
        return;
    }
    rHuman.m_asPart[12] = rHuman.m_asPart[14];
    rHuman.m_asPart[13] = rHuman.m_asPart[15];
    rHuman.m_acPartRefine[6] = rHuman.m_acPartRefine[7];
    rHuman.m_acPartGlow[6] = rHuman.m_acPartGlow[7];
}

void ApplyGuildEmblemStep(KXHuman& rHuman, int32_t nMessageType, int16_t sKind) {
    rHuman.m_sGroupSignKind = sKind;
    if (rHuman.m_sGroupSign == 0) {
        return;
    }
    GuildEmblemRequest& rRequest = rHuman.m_GroupSignLabel;
    // The panel may have gone with the scene's controls.
    rRequest.m_pPanel = rHuman.m_GroupSignPanelRef.Get();
    const uint16_t wKey = uint16_t(rHuman.m_sGroupSign);
    rRequest.m_nGuildIndex = wKey & 0x0fff;
    rRequest.m_nGroupIndex = GroupIndex3to8(sKind);
    rRequest.m_nGroup = wKey >> 12;
    rRequest.m_nPanelKind = sKind >= 0 && sKind < int16_t(std::size(kEmblemPanelKinds)) ? kEmblemPanelKinds[sKind] : 0;
    const SText* pShopSign = rHuman.m_pShopSignText.Get();
    if (nMessageType == 868 && (pShopSign == nullptr || pShopSign->IsVisible() == 0)) {
        StartGuildEmblemDownload(rHuman.m_pScene, rRequest);
    }
}

KXHuman* CreateHumanFromRecord(SceneInterface* pScene, const HumanCreateRecord& r) {
    TreeNode* pGroup = pScene != nullptr ? pScene->GetObjectGroup() : nullptr;
    if (pGroup == nullptr) {
        return nullptr;
    }
    const OwnTimers timers = SaveOwnTimers(pScene, r.m_nId);
    auto* p = new KXHuman(pScene);
    CopyRecordFields(*p, r);
    p->ApplyCharacterAppearance(r.m_Appearance);
    p->SetPartTextures(r.m_abyPartTextures);
    p->m_fMoveSpeed = 2.0f;
    p->m_Score = r.m_Score;
    p->SetAnimationSpeed(float(r.m_Score.m_nSize));
    const int32_t nFace = FaceCodeOf(*p, r.m_Appearance);
    if (nFace < kSmallBodyFaceCodes) {
        p->m_fScale *= 0.9f;
    }
    p->SetModelKind(nFace);
    ApplyWeaponClassRule(*p, r.m_Appearance);
    p->InitObject();
    RestoreOwnTimers(*p, timers);
    p->UpdateAffectFlags();
    p->SetWeaponMeshes(GetAppearanceItemCode(*p, r.m_Appearance, kSlotLeftWeapon),
                       GetAppearanceItemCode(*p, r.m_Appearance, kSlotRightWeapon));
    ApplyGuildEmblemStep(*p, r.m_nMessageType, r.m_sGroupSignKind);
    PlaceFromRecord(*p, r);
    pGroup->AddChild(p);
    return p;
}

void ReuseHumanFromRecord(KXHuman& rHuman, const HumanCreateRecord& r) {
    if (rHuman.IsRemoved()) {
        return;
    }
    const OwnTimers timers = SaveOwnTimers(rHuman.m_pScene, r.m_nId);
    rHuman.ResetState();
    CopyRecordFields(rHuman, r);
    rHuman.ApplyCharacterAppearance(r.m_Appearance);
    rHuman.SetPartTextures(r.m_abyPartTextures);
    rHuman.m_fMoveSpeed = 2.0f;
    rHuman.m_Score = r.m_Score;
    rHuman.SetAnimationSpeed(float(r.m_Score.m_nSize));
    const int32_t nOldType = rHuman.m_nModelType;
    const int32_t nOldClass = rHuman.m_nModelClass;
    rHuman.SetModelKind(FaceCodeOf(rHuman, r.m_Appearance));
    if (r.m_nMessageType != 867 && nOldClass != 29) {
        rHuman.m_nModelType = nOldType;
    }
    ApplyWeaponClassRule(rHuman, r.m_Appearance);
    RestoreOwnTimers(rHuman, timers);
    rHuman.UpdateAffectFlags();
    rHuman.SetWeaponMeshes(GetAppearanceItemCode(rHuman, r.m_Appearance, kSlotLeftWeapon),
                           GetAppearanceItemCode(rHuman, r.m_Appearance, kSlotRightWeapon));
    rHuman.InitObject();
    PlaceFromRecord(rHuman, r);
    ApplyGuildEmblemStep(rHuman, r.m_nMessageType, r.m_sGroupSignKind);
}

void BuildOwnHumanAtFieldStart(KXHuman& rHuman, CharacterRecord& rRecord, float fX, float fHeight, float fZ,
                               float fYaw) {
    rHuman.ApplyCharacterRecord(rRecord);
    TakeRecordScore(rHuman, rRecord);
    rHuman.UpdateMoveSpeed();
    rHuman.SetAnimationSpeed(float(rHuman.m_Score.m_nSize));
    rHuman.SetModelKind(RecordItemCode(rRecord, 0));
    rHuman.InitObject();
    rHuman.SetWeaponMeshes(RecordItemCode(rRecord, kSlotLeftWeapon), RecordItemCode(rRecord, kSlotRightWeapon));
    rHuman.SetAngle(0.0f, fYaw, 0.0f);
    rHuman.SetPosition(fX, fHeight, fZ);
}

void RebuildOwnHuman(KXHuman& rHuman, CharacterRecord& rRecord) {
    rHuman.ApplyCharacterRecord(rRecord);
    TakeRecordScore(rHuman, rRecord);
    rHuman.SetAnimationSpeed(float(rHuman.m_Score.m_nSize));
    rHuman.SetModelKind(RecordItemCode(rRecord, 0));
    rHuman.InitObject();
    rHuman.SetWeaponMeshes(RecordItemCode(rRecord, kSlotLeftWeapon), RecordItemCode(rRecord, kSlotRightWeapon));
    rHuman.SetAngle(0.0f, rHuman.m_fYaw, 0.0f);
    rHuman.UpdateAffectFlags();
}

void BuildSelectSceneHuman(KXHuman& rHuman, const SelectSceneEntry& rEntry, bool bRefresh) {
    std::memcpy(rHuman.m_acItemCodeHigh, rEntry.m_abyItemCodeHigh, sizeof(rHuman.m_acItemCodeHigh));
    rHuman.ApplyCharacterAppearance(rEntry.m_Appearance);
    if (bRefresh) {
        rHuman.m_Score.m_nSize = rEntry.m_sSize;
        rHuman.SetAnimationSpeed(float(rEntry.m_sSize));
    }
    rHuman.SetModelKind(rEntry.m_nFaceCode);
    rHuman.InitObject();
    rHuman.SetWeaponMeshes(GetAppearanceItemCode(rHuman, rEntry.m_Appearance, kSlotLeftWeapon),
                           GetAppearanceItemCode(rHuman, rEntry.m_Appearance, kSlotRightWeapon));
    rHuman.SetAngle(0.0f, -45.0f, 0.0f);
    rHuman.SetPosition(rEntry.m_fX, rEntry.m_fHeight, rEntry.m_fZ);
}

void BuildServerSelectHuman(KXHuman& rHuman, const ServerSelectEntry& rEntry, int32_t nIndex) {
    rHuman.m_Score.m_nHp = 1;
    rHuman.m_nValue = kServerSelectId;
    std::snprintf(rHuman.m_szName, sizeof(rHuman.m_szName), "person%d", int(nIndex));
    const int16_t sMount = rEntry.m_sMountCode;
    if ((sMount >= 2360 && sMount <= 2389) || (sMount >= 2960 && sMount <= 2999)) {
        rHuman.m_sMountKind = sMount;
        rHuman.m_bMounted = 1;
    }
    std::memcpy(rHuman.m_asPart, rEntry.m_asPart, sizeof(rHuman.m_asPart));
    std::memcpy(rHuman.m_acPartRefine, rEntry.m_acPartRefine, sizeof(rHuman.m_acPartRefine));
    std::memcpy(rHuman.m_acPartGlow, rEntry.m_acPartGlow, sizeof(rHuman.m_acPartGlow));
    if (rEntry.m_cTeam == 1 || rEntry.m_cTeam == 2) {
        rHuman.m_cTeam = rEntry.m_cTeam;
    }
    rHuman.m_bKeepCorpse = 1;
    rHuman.m_bPartyMember = rEntry.m_bStanding != 0 ? 1 : 0;
    rHuman.SetModelKind(rEntry.m_nFaceCode);
    rHuman.InitObject();
    rHuman.SetWeaponMeshes(rEntry.m_sLeftWeapon, rEntry.m_sRightWeapon);
    rHuman.SetAngle(0.0f, rEntry.m_fAngleDegrees * 2.0f * kPi / 360.0f, 0.0f);
    rHuman.SetPosition(rEntry.m_fX, 0.0f, rEntry.m_fZ);
}

void BuildShopPreviewHuman(KXHuman& rHuman, const ShopPreviewRecord& rRecord) {
    rHuman.m_nValue = 0;
    rHuman.m_sFragRank = 0;
    rHuman.m_sFragCount = 0;
    std::memcpy(rHuman.m_acItemCodeHigh, rRecord.m_abyItemCodeHigh, sizeof(rHuman.m_acItemCodeHigh));
    rHuman.ApplyCharacterAppearance(rRecord.m_Appearance);
    rHuman.SetPartTextures(rRecord.m_abyPartBytes);
    rHuman.m_Score = HumanScore{};
    rHuman.m_Score.m_nSize = rRecord.m_sSize;
    rHuman.m_Score.m_nHp = 1;
    rHuman.m_Score.m_nMaxHp = 1;
    rHuman.SetAnimationSpeed(float(rRecord.m_sSize));
    const int32_t nLow = rRecord.m_Appearance.m_awItems[0] & 0x0fff;
    const int32_t nJoined = nLow | (GetItemCodeHighBits(rHuman.m_acItemCodeHigh, 0) << 12);
    const int32_t nFace = nJoined > kLastItemCode ? nLow : nJoined;
    if (nFace < kSmallBodyFaceCodes) {
        rHuman.m_fScale *= 0.9f;
    }
    rHuman.SetModelKind(nFace);
    ApplyWeaponClassRule(rHuman, rRecord.m_Appearance);
    rHuman.InitObject();
    rHuman.SetAngle(0.0f, 0.0f, 0.0f);
    const KXHuman* pOwn = GetCurrentOwnCharacter();
    if (pOwn != nullptr) {
        rHuman.SetPosition(pOwn->m_fX, pOwn->m_fHeight, pOwn->m_fZ);
    }
    rHuman.HideLabels();
}
