// KXHuman's mount: the mount model chosen from the mount item, its skin, the companion of a spent mount,
// the mount HP display and the mount and companion models.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_equipment.h"
#include "characters/kx_human_mount.h"
#include "characters/kx_human_value_msgs.h"

#include "characters/aptitude_circle_code.h"
#include "characters/pet_grade.h"
#include "core/core_services.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "field/field_mount_display.h"
#include "models/skinned_model.h"
#include "packs/settings.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/model_kinds.h"
#include "rules/pet_bits.h"
#include "scenes/scene.h"
#include "ui/s_control_container.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace {

// The sound of a flying mount taken up.
constexpr int kRideUpSound = 276;

// The slot is zero apart from its code, so abilities asked of it depend on the item code alone.
ItemSlot SlotOf(int nCode) {
    ItemSlot s{};
    s.m_nItemCode = int16_t(nCode);
    return s;
}

// Both bounds are included.
bool InRange(int n, int nLow, int nHigh) {
    return n >= nLow && n <= nHigh;
}

// Guards the writes to the field's mount display and status panel, so other characters' mounts do
// not show up there.
bool IsOwnFieldCharacter(const KXHuman* p) {
    return g_pCurrentScene != nullptr && g_pCurrentScene->GetSceneId() == kSceneKindField &&
           g_pCurrentScene->GetOwnCharacter() == p;
}

// The field scene's status panel control (the current scene is the field scene when this is asked).
SControl* FieldStatusControl(int32_t nId) {
    // Yields null for a missing scene, one of another type, or a missing panel. Callers cast the
    // result again, and since a cast of null is null, an absent control is simply skipped.
    auto* pScene = dynamic_cast<KXScene*>(g_pCurrentScene);
    return pScene != nullptr && pScene->m_pControlContainer != nullptr ? pScene->m_pControlContainer->FindControl(nId)
                                                                       : nullptr;
}

void SetMountText(int32_t nId, int32_t nValue) {
    if (auto* pText = dynamic_cast<SText*>(FieldStatusControl(nId))) {
        // Long enough for the longest 32-bit value, -2147483648, with its terminator.
        char sz[16];
        std::snprintf(sz, sizeof(sz), "%d", nValue);
        pText->SetText(sz, 0);
    }
}

// Bits of a packed pet summary: bit 20 a pet without HP, bits 21..22 its stage.
bool SummaryHpZero(int32_t nSummary) {
    // Shifts an unsigned copy so that a negative summary does not drag its sign bit along.
    // 0x700000 has bits 20 to 22 set, which reads as no HP and stage 3.
    return ((uint32_t(nSummary) >> 20) & 1u) != 0;
}
int SummaryStage(int32_t nSummary) {
    return int((uint32_t(nSummary) >> 21) & 3u);
}

} // namespace

// Fills the mount's type, parts, tints and scale and returns the item index the look was taken
// from, which ApplyRecordMount needs for the HP table. Later steps overwrite earlier ones: the
// item's own look, the branch for its code or index, the 2387 and 2388 part, then the extra
// mounts. That order must hold. It sets m_bMounted, so callers that need the old value must save
// it first.
int KXHuman::ChooseMountModel(int nCode, int nRefine, bool bOwnLook, bool bRecordPath) {
    m_bMounted = 1;
    int i = MountIndexOfCode(nCode);
    int nSpecialMesh = 0, nSpecialTexture = 0;
    const int nSpecial = GetSpecialMountModel(nCode, &nSpecialMesh, &nSpecialTexture);
    if (nSpecial != 0) {
        // A special model replaces the index, so the range tests below follow the special index
        // and not the one found from the code.
        i = nSpecial;
    }
    // Numbers count from 315, so index 321 is stored as 6.
    m_sMountModelNumber = int16_t(i - 315);
    m_nMountModelType = ItemClassToModelKind(GetItemAbility(SlotOf(i), kEffectClassMask));
    const ItemDef& rDef = GetItemDef(i);
    const int nMesh = nSpecial != 0 ? nSpecialMesh : rDef.m_nMeshNumber;
    const int nTexture = nSpecial != 0 ? nSpecialTexture : rDef.m_nTextureNumber;
    int16_t* p = m_asMountPart;
    uint8_t* t = m_acMountPartGlow;
    // The parts are pairs of mesh and texture. The first two pairs get the same look here; p[4] is
    // the mesh of the third, chosen by the branches below.
    p[0] = p[2] = int16_t(nMesh);
    p[1] = p[3] = int16_t(nTexture);
    const auto Tints = [t](int a, int b, int c) {
        t[0] = uint8_t(a);
        t[1] = uint8_t(b);
        t[2] = uint8_t(c);
    };
    const int R = nRefine;
    // These branches test the item code and come before the index ranges, so their fixed tints win
    // over anything the index would give.
    if (nCode == 3993 || nCode == 3994 || nCode == 3997) {
        p[4] = 0;
        Tints(12, 12, 0);
        if (nCode == 3994) {
            p[1] = p[3] = 8;
        }
    } else if (nCode == 3995) {
        m_nMountModelType = 59;
        Tints(0, 0, 0);
    } else if (nCode == 3996) {
        p[4] = 0;
        Tints(0, 0, 0);
    } else if (InRange(i, 321, 325) || InRange(i, 326, 330)) {
        // Both groups of five map to third-part meshes 1 to 5: index 323 and index 328 both give
        // 3. The refine value tints that part alone.
        p[4] = int16_t(i <= 325 ? i - 320 : i - 325);
        Tints(0, 0, R);
    } else if (i == 334 || i == 335) {
        p[4] = p[0];
        Tints(R, R, R);
    } else if (InRange(i, 336, 338)) {
        // bOwnLook is true for an item that really is 2387; 2382 and 2383 are shown as 2387 but
        // arrive with it false and take the other look.
        if (bOwnLook) {
            p[0] = p[2] = 10;
            p[4] = 11;
            Tints(0, 0, R);
        } else {
            p[4] = p[0];
            Tints(R, R, R);
        }
    } else if (InRange(i, 339, 341)) {
        p[4] = int16_t(p[0] + (i - 339));
        Tints(R, R, R);
    } else if (InRange(i, 342, 345)) {
        // The third mesh is the first part's own for 342, 10 for 344, and 11 for 343 and 345; 345
        // alone gets a tint.
        p[4] = i == 342 ? p[0] : int16_t(i == 344 ? 10 : 11);
        Tints(0, 0, i == 345 ? 7 : 0);
    } else {
        p[4] = 0;
        Tints(R, R, 0);
    }
    // Overrides the range branch above: 2387 gives mesh 8 and 2388 gives 9.
    if ((nCode == 2387 || nCode == 2388) && !bOwnLook) {
        p[4] = int16_t(nCode - 2379);
    }
    if (GetExtraMountEntry(nCode) != nullptr) {
        SetExtraMountParts(R);
    }
    // Must precede the scale, which depends on both the model type and the first mesh set here.
    if (const int nKind = GetExtraMountModelKind(nCode); nKind != 0) {
        m_nMountModelType = nKind;
        p[0] = 0;
    }
    m_fMountScale = GetModelKindFactor(m_nMountModelType, p[0]);
    // Index 333 ignores the kind's factor and is slightly larger when it comes from a record than
    // from an appearance.
    if (i == 333) {
        m_fMountScale = bRecordPath ? 1.1f : 1.0f;
    }
    return i;
}

void KXHuman::ApplyAppearanceMount(uint16_t wEntry, int nCode) {
    bool bOwnLook = false;
    if (nCode == 2382 || nCode == 2383) {
        nCode = 2387;
    } else if (nCode == 2387) {
        bOwnLook = true;
    }
    const ExtraMountEntry* pExtra = GetExtraMountEntry(nCode);
    // Stored before the mount test, so a code without an extra entry resets it to 0 even when no
    // mount follows.
    m_sExtraMountValue = int16_t(pExtra != nullptr ? pExtra->m_nAppearance : 0);
    // Anything that is neither a mount item nor an extra mount clears the mount and the companion
    // together.
    if (!IsMountItemCode(nCode) && pExtra == nullptr) {
        m_bMounted = 0;
        m_sMountKind = -1;
        m_bHasCompanion = 0;
        m_nCompanionState = 0;
        return;
    }
    m_sMountKind = int16_t(nCode);
    // The refine value is the top four bits of the entry: 0x5000 gives 5. The range is 0 to 15.
    ChooseMountModel(nCode, wEntry >> 12, bOwnLook, false);
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetOwnCharacter() == this) {
        const ItemSlot& rOwn = GetOwnCharacterRecord().m_aEquipment[14];
        // The aptitude code is refreshed for the own character alone, and just when the equipped
        // item has the code shown; otherwise the value already held is used below.
        if (rOwn.m_nItemCode == nCode) {
            m_nAptitudeCode =
                PackAptitudeCircleCode(MakePetBits(GetPetData(rOwn)), GetPetStage(rOwn), g_bPetAptitudeRule != 0);
        }
    }
    // Needs the aptitude rule, a pet without HP and stage 3 together; a summary of 0x700000 meets
    // the last two.
    m_bHasCompanion =
        g_bPetAptitudeRule != 0 && SummaryHpZero(m_nAptitudeCode) && SummaryStage(m_nAptitudeCode) == 3 ? 1 : 0;
    if (m_bHasCompanion != 0) {
        // The companion takes over the look ChooseMountModel has just set, so the copy must follow
        // that call. Clearing m_bMounted afterwards makes RefreshPartMeshes build the companion in
        // place of the mount.
        std::memcpy(m_asCompanionPart, m_asMountPart, sizeof(m_asCompanionPart));
        std::memcpy(m_acCompanionGlow, m_acMountPartGlow, sizeof(m_acCompanionGlow));
        m_nCompanionModelType = m_nMountModelType;
        m_fCompanionScale = m_fMountScale;
        m_bMounted = 0;
    } else {
        m_nCompanionState = 0;
    }
}

// Works on the record's own slot and changes its code for the duration of the call. Both exits put
// the saved code back, and a new return would have to do the same or the record would keep the
// code it was shown as.
void KXHuman::ApplyRecordMount(CharacterRecord& rRecord) {
    ItemSlot& rSlot = rRecord.m_aEquipment[14];
    const int16_t sSavedCode = rSlot.m_nItemCode;
    int nCode = sSavedCode;
    bool bOwnLook = false;
    if (nCode == 2382 || nCode == 2383) {
        nCode = 2387;
    } else if (nCode == 2387) {
        bOwnLook = true;
    }
    const bool bOwnField = IsOwnFieldCharacter(this);
    // The field's spent-mount flag: the mount's own ride value, whatever it is shown as.
    if (bOwnField) {
        // Asked while the slot still has its real code. Items 3980 to 3998 do not count as spent.
        g_FieldMountDisplay.m_bMountSpent =
            !InRange(sSavedCode, 3980, 3998) && GetItemBaseAbility(rSlot, 80) < 1 ? 1 : 0;
    }
    // The slot answers as the mount it is shown as while this runs.
    rSlot.m_nItemCode = int16_t(nCode);
    const ExtraMountEntry* pExtra = GetExtraMountEntry(nCode);
    m_sExtraMountValue = int16_t(pExtra != nullptr ? pExtra->m_nAppearance : 0);
    const bool bFixedRide = InRange(nCode, 2960, 2998) || InRange(nCode, 3980, 3998);
    // The fixed-ride codes stay mounted whatever their ride value; any other mount is taken off
    // once the value falls below 1.
    if ((!IsMountItemCode(nCode) && pExtra == nullptr) || (!bFixedRide && GetItemAbility(rSlot, 80) < 1)) {
        m_bMounted = 0;
        m_sMountKind = -1;
        if (bOwnField) {
            // While flying, the two numbers keep what they show; the bar is set to 0 in both
            // cases.
            if (g_FieldMountDisplay.m_bFlying == 0) {
                SetMountText(kStatusMountMaxTextId, 0);
                SetMountText(kStatusMountTextId, 0);
            }
            if (auto* pBar = dynamic_cast<SProgressBar*>(FieldStatusControl(kStatusMountBarId))) {
                pBar->SetValue(0);
            }
        }
        rSlot.m_nItemCode = sSavedCode;
        return;
    }
    // Saved before ChooseMountModel sets m_bMounted to 1, otherwise the sound below could not tell
    // taking a mount from already riding it.
    m_bMountedPrev = m_bMounted;
    m_sMountKind = int16_t(nCode);
    // Integer division turns the ability into the refine step: 57 gives 5.
    const int i = ChooseMountModel(nCode, GetItemAbility(rSlot, 81) / 10, bOwnLook, true);
    if (m_bMountedPrev == 0 && m_nMountModelType == 31) {
        PlaySoundIfIdle(kRideUpSound, 0, 0);
    }
    m_bMountedPrev = 1;

    int m = MountHpModelIndex(nCode, i);
    int32_t nMaximum = 0;
    if (pExtra != nullptr) {
        m = GetMountModelIndex(pExtra->m_nModelItem);
        nMaximum = pExtra->m_nBaseHp;
    } else {
        // An index outside the table falls back to entry 0.
        nMaximum = MountMaxHpTable[m >= 0 && m < kMountModelIndexCount ? m : 0];
    }
    const int nStage = GetPetStage(rSlot);
    // A stage 3 pet with its own maximum HP overrides both the table and the extra mount's base.
    if (nStage == 3 && GetPetMaxHp(rSlot) > 0) {
        nMaximum = GetPetMaxHp(rSlot);
    }
    const int32_t nValue = GetItemAbility(rSlot, 80);
    if (m_pExtraBar) {
        m_pExtraBar->SetMaximum(nMaximum);
        m_pExtraBar->SetValue(nValue);
    }
    if (bOwnField) {
        if (auto* pBar = dynamic_cast<SProgressBar*>(FieldStatusControl(kStatusMountBarId))) {
            pBar->SetMaximum(nMaximum);
            pBar->SetValue(nValue);
        }
        SetMountText(kStatusMountMaxTextId, nMaximum);
        SetMountText(kStatusMountTextId, nValue);
    }
    // Codes 3980 to 3998 take no skin. The others read its number from the pet bits at stage 3,
    // where 10 counts as none and 11 is passed on, and from the slot's third effect at other
    // stages.
    if (nCode != 0 && !InRange(nCode, 3980, 3998)) {
        int nSkin = 0;
        if (nStage == 3) {
            nSkin = GetPetBitsHigh(GetPetData(rSlot));
            if (nSkin < 11) {
                nSkin = 0;
            }
        } else {
            nSkin = rSlot.m_aEffects[2].m_byValue;
        }
        // Comes after ChooseMountModel because a skin replaces the parts, tints and type chosen
        // there.
        SetMountByNumber(uint32_t(nSkin));
    }
    rSlot.m_nItemCode = sSavedCode;
}

void KXHuman::SetMountByNumber(uint32_t uCode) {
    // Refused numbers return before anything is cleared, so the mount keeps the look it had.
    if (m_dwRemoveTime != 0 || uCode < uint32_t(kFirstMountSkin) || uCode > uint32_t(kLastMountSkin) ||
        (m_Score.m_byFlags & 2u) != 0) {
        return;
    }
    // Clears six part entries and the tints before the row is looked up; a number in range without
    // a row leaves them at 0, with type and scale unchanged.
    std::fill(m_asMountPart, m_asMountPart + 6, int16_t(0));
    std::memset(m_acMountPartGlow, 0, sizeof(m_acMountPartGlow));
    std::memset(m_acMountPartGlowPrev, 0, sizeof(m_acMountPartGlowPrev));
    const MountSkinRow* pRow = FindMountSkinRow(int(uCode));
    if (pRow == nullptr) {
        return;
    }
    m_nMountModelType = pRow->m_nModelType;
    for (int k = 0; k < 3; ++k) {
        m_asMountPart[k * 2] = pRow->m_asPart[k][0];
        m_asMountPart[k * 2 + 1] = pRow->m_asPart[k][1];
        m_acMountPartGlow[k] = pRow->m_acTint[k];
        m_acMountPartGlowPrev[k] = pRow->m_acSavedTint[k];
    }
    // A 0 in the row leaves this entry as it was, since the fill above stops short of it.
    if (pRow->m_nPart3Mesh != 0) {
        m_asMountPart[6] = pRow->m_nPart3Mesh;
    }
    // Two factor values are markers and not scales: one asks for the kind's usual factor, the
    // other keeps the scale already set.
    if (pRow->m_fFactor == kMountFactorOfKind) {
        m_fMountScale = GetModelKindFactor(pRow->m_nModelType, pRow->m_asPart[0][0]);
    } else if (pRow->m_fFactor != kKeepMountFactor) {
        m_fMountScale = pRow->m_fFactor;
    }
}

// Rebuilds the mount or companion model from the fields the appearance, record and skin methods
// fill, so it has to run after them for a change to be seen.
void KXHuman::RefreshPartMeshes() {
    if (m_dwRemoveTime != 0) {
        return;
    }
    if (g_pCurrentScene != nullptr && g_pCurrentScene->GetOwnCharacter() == this &&
        g_FieldMountDisplay.m_bFlying != 0) {
        // Flying replaces whatever mount was chosen with type 40 and zeroed parts, and must do so
        // before the mounted test and the build below.
        m_bMounted = 1;
        m_nMountModelType = 40;
        SetMotion(24, 1);
        std::memset(m_asMountPart, 0, sizeof(m_asMountPart));
        if (m_pCloakModel != nullptr) {
            m_pCloakModel->SetFixedOrientation(1, 40);
            m_pCloakModel->SetMotion(3);
        }
    }
    // Both old models go before the choice, so afterwards at most one of the two exists: the mount
    // when mounted, or else a companion if there is one.
    delete m_pMountModel;
    m_pMountModel = nullptr;
    delete m_pCompanionModel;
    m_pCompanionModel = nullptr;
    if (m_bMounted == 0) {
        // Off the mount the body places itself again.
        if (m_pModel != nullptr) {
            m_pModel->SetFixedOrientation(0, m_nModelType);
        }
        if (m_bHasCompanion != 0) {
            m_pCompanionModel =
                new SkinnedModel(m_asCompanionPart, m_acCompanionGlow, m_nCompanionModelType, 0, nullptr, 1, 0, 1);
            m_pCompanionModel->m_pOwnerObject = this;
            m_pCompanionModel->m_bAltGlowActive = 0;
            m_pCompanionModel->m_nFrameTime = 8;
            const float s = m_fScale * m_fCompanionScale;
            m_pCompanionModel->m_vScale = Vector3{s, s, s};
            m_pCompanionModel->SetFixedOrientation(0, m_nCompanionModelType);
            // The type indexes the motion table directly, so one outside it gets no motion set
            // here.
            if (m_nCompanionModelType >= 0 && m_nCompanionModelType < kModelKinds) {
                m_pCompanionModel->SetMotion(g_aMotionTable[m_nCompanionModelType][11].m_nAnimation);
            }
            m_pCompanionModel->Build();
        }
        if (IsOwnFieldCharacter(this)) {
            // The own character's speed is worked out again once it is off the mount.
            UpdateMoveSpeed(0);
        }
        return;
    }
    m_pMountModel = new SkinnedModel(m_asMountPart, m_acMountPartGlow, m_nMountModelType, 0, nullptr, 1, 0, 1);
    m_pMountModel->m_pOwnerObject = this;
    const int c = m_nMountModelType;
    // Needs the setting at 0 and either first mesh 90 or a mount type from 88 to 97.
    m_pMountModel->m_bAltGlowActive =
        GetSettings().m_nNewMountGlow == 0 && (m_asMountPart[0] == 90 || InRange(c, 88, 97)) ? 1 : 0;
    m_pMountModel->m_nFrameTime = m_pMountModel->m_nModelType == 50 ? 7 : 40;
    // A rider of class 40 does not pass its own scale on; for others the two multiply, so a 1.2
    // rider on a 0.5 mount gives 0.6.
    const float s = m_nModelClass == 40 ? m_fMountScale : m_fScale * m_fMountScale;
    m_pMountModel->m_vScale = Vector3{s, s, s};
    // The mount places itself from its own position and angles; the rider sits on its saddle frame in the
    // fixed turn of the mount class, so the drawing's rider offsets move it on the mount.
    m_pMountModel->SetFixedOrientation(0, c);
    m_pMountModel->Build();
    if (m_pModel != nullptr) {
        // The rider's fixed turn is 2 for most mount types; type 20 uses 3, or 4 when its first
        // mesh is 7. Off the mount the same call is made with 0.
        m_pModel->SetFixedOrientation(c == 20 ? (m_asMountPart[0] == 7 ? 4 : 3) : 2, c);
    }
}
