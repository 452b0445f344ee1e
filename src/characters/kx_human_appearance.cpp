// KXHuman's look from its records: the part tables and their tint bytes, the model class and type, the
// size, the head costume, and the models built again after a device reset.
#include <algorithm>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_appearance.h"
#include "characters/kx_human_equipment.h"
#include "characters/kx_human_tables.h"
#include "core/core_services.h"
#include "core/scene_interface.h"
#include "effects/effect_swswing.h"
#include "field/model_face_code.h"
#include "models/skinned_model.h"
#include "packs/settings.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/model_kinds.h"
#include "rules/small_rules.h"

namespace {

// Body part p shows equipment slot p, except that the two hands swap: part 6 is slot 7, part 7 slot 6.
constexpr int kPartSlot[8] = {0, 1, 2, 3, 4, 5, 7, 6};

// Wraps a bare item code in a zeroed slot, because GetItemAbility takes a slot; refine and effects
// therefore count as absent. The code is narrowed to 16 bits.
ItemSlot SlotOf(int nCode) {
    ItemSlot s{};
    s.m_nItemCode = int16_t(nCode);
    return s;
}

// The glow grade an item gives its part (the low byte of the item's appearance word).
uint8_t ItemGlowGrade(int nCode) {
    return uint8_t(GetItemDef(nCode).m_nAppearance & 0xFF);
}

bool IsOwnCharacter(const KXHuman* p) {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetOwnCharacter() == p;
}

} // namespace

// The low 12 bits of the word are the lower part of the code, and the slot's entry in
// m_acItemCodeHigh supplies the bits above them. Word 0x5123 with high bits 1 gives 291 + 4096 =
// 4387; the top digit 5 is the refine level and is dropped. A result above 9999 counts as no item.
// m_acItemCodeHigh must already belong to this record, as OnReceiveAppearance ensures.
int KXHuman::AppearanceCode(const AppearanceRecord& rRecord, int nSlot) const {
    const int nCode = int(rRecord.m_awItems[nSlot] & 0xFFFu) | (GetItemCodeHighBits(m_acItemCodeHigh, nSlot) << 12);
    return nCode > 9999 ? 0 : nCode;
}

// m_asPart holds pairs: the mesh of part p is at 2p and its texture at 2p + 1, so the helmet (part
// 1) uses entries 2 and 3.
void KXHuman::SetPartFromItem(int nPart, int nCode) {
    const ItemDef& rDef = GetItemDef(nCode);
    m_asPart[nPart * 2] = rDef.m_nMeshNumber;
    m_asPart[nPart * 2 + 1] = rDef.m_nTextureNumber;
}

// Without an item only m_cTeam is cleared and the other cloak fields keep their old values, so
// test m_cTeam to learn whether a back piece is worn. The refine tier comes from m_sFragCount, not
// from the item.
void KXHuman::SetBackPieceFromItem(int nCode) {
    if (nCode < 1) {
        m_cTeam = 0;
        return;
    }
    const ItemDef& rDef = GetItemDef(nCode);
    m_sCloakItem = int16_t(nCode);
    m_sCloakTexture = uint16_t(rDef.m_nTextureNumber);
    m_cTeam = uint8_t(BackPieceKind(rDef.m_nTextureNumber));
    m_cCloakGlow = ItemGlowGrade(nCode);
    m_cCloakRefine = uint8_t(ScaleToNineSteps(m_sFragCount));
}

// Packs refine at 0, glow from 8 and extra from 16 into m_acPartPrev. Both apply methods call it
// last, once the glow grades are final.
void KXHuman::SaveAppliedTints() {
    std::memcpy(m_acPartPrev, m_acPartRefine, sizeof(m_acPartRefine));
    std::memcpy(m_acPartPrev + 8, m_acPartGlow, sizeof(m_acPartGlow));
    std::memcpy(m_acPartPrev + 16, m_acPartExtra, sizeof(m_acPartExtra));
    std::memcpy(m_acMountPartGlowPrev, m_acMountPartGlow, sizeof(m_acMountPartGlow));
}

// Takes the look from packed words, each with the item code in its low 12 bits and the refine
// level in its top 4. ApplyCharacterRecord does the same work from full item slots. A character
// with a removal time set is left as it is.
void KXHuman::ApplyCharacterAppearance(const AppearanceRecord& rRecord) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    const uint16_t* pwItems = rRecord.m_awItems;
    m_sFaceCode = int16_t(SetCostumeItem(AppearanceCode(rRecord, 0), true));
    m_sFaceCode2 = int16_t(AppearanceCode(rRecord, 1));
    SetPartFromItem(0, m_sFaceCode);
    if (!IsFaceHelmet(m_sFaceCode2)) {
        SetPartFromItem(1, m_sFaceCode2);
    }
    for (int p = 2; p < 8; ++p) {
        SetPartFromItem(p, AppearanceCode(rRecord, kPartSlot[p]));
    }
    SetBackPieceFromItem(AppearanceCode(rRecord, 15));
    m_sWingItem = int16_t(AppearanceCode(rRecord, 19));
    m_cWingGlowCode = uint8_t(std::min(pwItems[19] >> 12, 15));

    // A transform costume is named by its low bits; any other costume by the whole word, so a refined
    // one (high bits set) is no costume.
    const int nCostumeLow = pwItems[12] & 0xFFF;
    if (FindWingMotionEntry(nCostumeLow) != nullptr) {
        m_sHeadItem = int16_t(nCostumeLow);
    } else {
        // Only words 4150..4200 and 4300..4496 survive: 4160 is kept, while 4250 and 8352 both
        // become 0.
        const int w = pwItems[12];
        m_sHeadItem = int16_t(w < 4150 || (w >= 4201 && w <= 4299) || w >= 4497 ? 0 : w);
    }

    m_sBackCode = int16_t(pwItems[13] & 0xFFF);
    for (int p = 0; p < 8; ++p) {
        m_acPartRefine[p] = uint8_t(pwItems[kPartSlot[p]] >> 12);
    }
    // Slot 0's refine level is copied back into the own character's record, since this path
    // receives only the packed words and not that record.
    if (IsOwnCharacter(this)) {
        GetOwnCharacterRecord().m_aEquipment[0].m_aEffects[0].m_byValue = m_acPartRefine[0];
    }
    // Item 769 gives stage 1 for refine 0, 2 for refine 1 and so on; any other item gives 0.
    // OnReceiveRemove does not let the own character die while the stage is non-zero.
    m_sBackStage = int16_t(m_sBackCode == 769 ? (pwItems[13] >> 12) + 1 : 0);
    // Two levels share one byte: item 786 in slot 13 sets the low part and in slot 11 adds sixteen
    // times its refine. Refine 5 and 3 give 5 + 48 = 53; with slot 11 alone the default 1 stays
    // below, giving 49.
    m_cSpecialLevel = 1;
    if (m_sBackCode == 786) {
        m_cSpecialLevel = uint8_t(pwItems[13] >> 12);
    }
    if ((pwItems[11] & 0xFFF) == 786) {
        m_cSpecialLevel = uint8_t(m_cSpecialLevel + (pwItems[11] >> 12) * 16);
    }

    // The mount gets the raw word as well as the code, because the code no longer carries the
    // refine bits.
    ApplyAppearanceMount(pwItems[14], AppearanceCode(rRecord, 14));

    for (int p = 0; p < 8; ++p) {
        m_acPartGlow[p] = ItemGlowGrade(AppearanceCode(rRecord, kPartSlot[p]));
    }
    SaveAppliedTints();
}

// The record itself is changed: codes outside the item table become 0 before anything looks them
// up. This happens even when the removal check then stops the rest.
void KXHuman::ApplyCharacterRecord(CharacterRecord& rRecord) {
    ItemSlot* pSlots = rRecord.m_aEquipment;
    for (int s = 0; s < kEquipmentSlots; ++s) {
        if (!IsItemTableIndex(pSlots[s].m_nItemCode)) {
            pSlots[s].m_nItemCode = 0;
        }
    }
    if (m_dwRemoveTime != 0) {
        return;
    }
    m_sFaceCode = int16_t(SetCostumeItem(GetModelFaceCode(rRecord), false));
    m_sFaceCode2 = pSlots[1].m_nItemCode;
    m_cCostumeByte = pSlots[0].m_aEffects[2].m_byValue;
    SetPartFromItem(0, m_sFaceCode);
    if (IsFaceHelmet(m_sFaceCode2)) {
        // A face helmet has no part of its own, so mesh and texture are zeroed to keep an earlier
        // helmet from staying on.
        m_asPart[2] = m_asPart[3] = 0;
    } else {
        SetPartFromItem(1, m_sFaceCode2);
    }
    for (int p = 2; p < 8; ++p) {
        SetPartFromItem(p, pSlots[kPartSlot[p]].m_nItemCode);
    }
    SetBackPieceFromItem(pSlots[15].m_nItemCode);
    m_sWingItem = pSlots[19].m_nItemCode;
    m_cWingGlowCode = uint8_t(std::min(GetItemRefineLevel(pSlots[19]), 15));
    m_sBackCode = pSlots[13].m_nItemCode;
    m_sHeadItem = pSlots[12].m_nItemCode;
    for (int p = 0; p < 8; ++p) {
        m_acPartRefine[p] = uint8_t(GetItemRefineLevel(pSlots[kPartSlot[p]]));
        m_acPartExtra[p] = uint8_t(GetItemRefineCode(pSlots[kPartSlot[p]]));
    }
    m_sBackStage = int16_t(m_sBackCode == 769 ? GetItemRefineLevel(pSlots[13]) + 1 : 0);
    m_cSpecialLevel = 1;
    if (m_sBackCode == 786) {
        m_cSpecialLevel = uint8_t(GetItemRefineLevel(pSlots[13]));
    }
    if (pSlots[11].m_nItemCode == 786) {
        m_cSpecialLevel = uint8_t(m_cSpecialLevel + GetItemRefineLevel(pSlots[11]) * 16);
    }

    ApplyRecordMount(rRecord);

    for (int p = 0; p < 8; ++p) {
        const ItemSlot& rSlot = pSlots[kPartSlot[p]];
        m_acPartGlow[p] = ItemGlowGrade(rSlot.m_nItemCode);
        // Needs the refine levels from the loop above. A part refined to 10 or more whose item
        // grade is below 5 takes its variant + 4 instead, so variant 3 glows at 7; an item grade
        // of 5 or more is kept.
        if (m_acPartGlow[p] < 5 && m_acPartRefine[p] > 9) {
            m_acPartGlow[p] = uint8_t(GetHighRefineVariant(rSlot) + 4);
        }
    }
    SaveAppliedTints();
}

// The bytes come in equipment slot order and are stored by part, so byte 6 lands on part 7. Run it
// after ApplyCharacterAppearance, because both the refine and glow tests read what that wrote.
void KXHuman::SetPartTextures(const uint8_t* pbyBytes) {
    if (m_dwRemoveTime != 0 || pbyBytes == nullptr) {
        return;
    }
    for (int s = 0; s < 8; ++s) {
        const int p = kPartSlot[s];
        const uint8_t b = pbyBytes[s];
        if (m_acPartRefine[p] < 10) {
            m_acPartExtra[p] = b;
        } else {
            // From refine 10 on only the low digit counts: 1..15 become 116..130 and 0 stays 0.
            const int nLow = b & 0x0F;
            m_acPartExtra[p] = uint8_t(nLow != 0 ? nLow + 115 : 0);
        }
        // The high digit is signed, -8..7, so the glow becomes 0..15. Byte 0x35 gives extra 5 +
        // 115 = 120 and glow 3 + 8 = 11; byte 0xC0 gives glow 4.
        const int h = int(int8_t(b)) >> 4;
        // The hands take the glow step even when it is 0.
        const bool bStep = s >= 6 || h != 0;
        if (bStep && m_acPartGlow[p] <= 4 && m_acPartRefine[p] > 9) {
            m_acPartGlow[p] = uint8_t(h + 8);
        }
    }
}

// A costume is first replaced by the look it stands for, then class and model type follow from
// that item.
void KXHuman::SetModelKind(int32_t nFaceCode) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    int nCode = nFaceCode;
    if (const CostumeEntry* pRow = FindCostumeEntry(nCode)) {
        nCode = pRow->m_nLookCode;
    }
    m_nModelClass = GetItemAbility(SlotOf(nCode), kEffectClassMask);
    m_nModelType = ItemClassToModelKind(m_nModelClass);
    if (nCode == 25) {
        // The third mastery of the score record (bytes 44..45).
        int16_t sMastery3 = 0;
        std::memcpy(&sMastery3, reinterpret_cast<const uint8_t*>(&m_Score) + 44, sizeof(sMastery3));
        // This multiplies the present scale, so SetAnimationSpeed must set it afresh beforehand; a
        // second call alone would enlarge the body again. A mastery of 100 gives a factor of 1.3.
        m_fScale *= 1.0f + 0.003f * float(sMastery3);
    }
}

// Sets the body scale, not a speed. Size 0 gives 0.9; size 400 gives 1.08 with divisor 2000 and
// 0.99 with 4000.
void KXHuman::SetAnimationSpeed(float fSize) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    const bool bSelectScene = g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindSelectChar;
    float fDivisor = 2000.0f;
    if (m_nValue < 1000 || bSelectScene) {
        fDivisor = 4000.0f;
        const ClientSettings& rSettings = GetSettings();
        const int16_t sLevel = m_Score.m_nLevel;
        const float fCap = rSettings.m_nConScaleMax > 0 ? float(rSettings.m_nConScaleMax) : 500.0f;
        // The cap binds only below level 500, and is 500 when the setting is not positive. A
        // non-zero m_nConScale then overrides any size with 0.
        if (sLevel < 500 && fSize > fCap) {
            fSize = fCap;
        }
        if (rSettings.m_nConScale != 0) {
            fSize = 0.0f;
        }
    }
    m_fScale = (fSize / fDivisor + 1.0f) * 0.9f;
    if (const CostumeEntry* pRow = FindCostumeEntry(m_sCostumeItem)) {
        if (pRow->m_nFirstValue < 64) {
            m_fScale *= 1.35f;
        }
    }
}

// Returns the costume number for the model files, or 0 when removal has begun. Parts 0..5 are
// reset while the hands (6 and 7) keep their meshes, textures and tints.
int32_t KXHuman::ApplyHeadCostume() {
    if (m_dwRemoveTime != 0) {
        return 0;
    }
    m_nModelType = 0;
    std::fill(m_acPartExtra, m_acPartExtra + 6, uint8_t(0));
    std::fill(m_acPartExtra + 8, m_acPartExtra + 14, uint8_t(0));
    const HeadCostume r = ResolveHeadCostume(m_sHeadItem);
    m_nModelType = r.m_nModelType;
    if (r.m_bClass4) {
        m_nModelClass = 4;
    }
    if (r.m_bClearParts) {
        // Twelve entries are the six mesh and texture pairs of parts 0..5.
        std::fill(m_asPart, m_asPart + 12, int16_t(0));
    }
    std::fill(m_acPartRefine, m_acPartRefine + 6, uint8_t(r.m_nRefine));
    std::fill(m_acPartGlow, m_acPartGlow + 6, uint8_t(0));
    return r.m_nCostume;
}

int32_t KXHuman::GetBackPieceVariantTexture(int32_t nTexture) {
    // Variants run 1..10, so a larger byte is reset to 0 in the member too, and 0 keeps the base
    // texture.
    if (m_cCostumeByte > 10) {
        m_cCostumeByte = 0;
    }
    return BackPieceVariantTexture(nTexture, m_cCostumeByte);
}

void KXHuman::SetWeaponGlowLevel(int32_t nLevel) {
    if (m_dwRemoveTime != 0) {
        return;
    }
    // Stored before the model check, so the level is remembered even while there is no body.
    m_nWeaponGlowLevel = nLevel;
    if (m_pModel == nullptr) {
        return;
    }
    if (KXEffectSWSwing* pRight = m_pModel->m_apTrails[0]) {
        pRight->m_nGlowMode = m_bRightWeaponShown == 1 ? nLevel : 0;
    }
    if (KXEffectSWSwing* pLeft = m_pModel->m_apTrails[1]) {
        pLeft->m_nGlowMode = m_bLeftWeaponShown == 1 ? nLevel : 0;
    }
}

void KXHuman::RestoreDeviceObjects() {
    if (m_dwRemoveTime != 0) {
        return;
    }
    const int16_t sFaceMesh = m_asPart[0];
    // With these three face meshes, empty body parts 2..5 take mesh 40. Entry 2, set after the
    // loop, is the helmet's mesh (part 1) and takes the face's number.
    if (sFaceMesh == 40 || sFaceMesh == 80 || sFaceMesh == 64) {
        for (int p = 2; p <= 5; ++p) {
            if (m_asPart[p * 2] == 0) {
                m_asPart[p * 2] = 40;
            }
        }
        m_asPart[2] = sFaceMesh == 40 ? int16_t(40) : sFaceMesh;
    }
    if (m_pModel == nullptr) {
        int16_t asParts[16];
        std::memcpy(asParts, m_asPart, sizeof(asParts));
        // Works on a local copy, so m_asPart keeps the character's own parts.
        GetCostumePart(asParts);
        uint8_t acTint[16];
        std::memcpy(acTint, m_acPartRefine, 8);
        std::memcpy(acTint + 8, m_acPartGlow, 8);
        const int c = m_nModelClass;
        const int32_t nBodyFlag = c == 4 || c == 8 || c == 36 || c == 39 || c == 40 || c == 60 ? 1 : 0;
        m_pModel = new SkinnedModel(asParts, acTint, m_nModelType, nBodyFlag, m_acPartExtra, 1, 0, 0);
        m_pModel->m_pOwnerObject = this;
        m_pModel->m_nFrameTime = 40;
    }
    // The meshes were released with the device: a kept body is built again as a new one is.
    m_pModel->Build();
    const float s = m_fScale;
    // Type 31 is flattened when small: at 0.8 its height is 0.8 / 1.2 = 0.67 while width and depth
    // stay 0.8.
    m_pModel->m_vScale = Vector3{s, m_nModelType == 31 && s < 1.0f ? s / (2.0f - s) : s, s};

    const int t = m_nModelType;
    // A cloak that exists is rebuilt whatever the type; a new one needs a back piece and one of
    // these five body types.
    if (m_pCloakModel != nullptr || (m_cTeam > 0 && (t == 0 || t == 1 || t == 2 || t == 3 || t == 8))) {
        if (m_pCloakModel == nullptr) {
            int16_t asParts[16] = {};
            // The cloak uses only part 0: texture in entry 1, refine in tint 0 and glow in tint 8.
            asParts[1] = int16_t(m_sCloakTexture);
            uint8_t acTint[16] = {};
            acTint[0] = m_cCloakRefine;
            acTint[8] = m_cCloakGlow;
            m_pCloakModel = new SkinnedModel(asParts, acTint, 85, 0, nullptr, 1, 0, 0);
            m_pCloakModel->m_nFrameTime = 40;
            m_pCloakModel->m_vScale = Vector3{s, s, s};
            m_pCloakModel->SetFixedOrientation(1, m_nMountModelType);
        }
        m_pCloakModel->Build();
    }
    if (m_pWingModel != nullptr) {
        m_pWingModel->Build();
    }
    RefreshPartMeshes();
}
