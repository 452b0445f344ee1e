// SpawnSkillEffects, the per-frame call that fires a character's pending skill record (range check,
// cool-down sync, the skill's case, the record's reset) between the hiding rules and the status visuals,
// and the helpers the skill, status and class change effects share.
#include <algorithm>

#include "characters/kx_human.h"
#include "characters/kx_human_lookup.h"
#include "characters/kx_human_skillfx.h"
#include "characters/kx_human_skillfx_cases.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "effects/effect.h"
#include "effects/effect_skinmesh.h"
#include "effects/skill_effect.h"
#include "field/field_item_state.h"
#include "models/skinned_model.h"
#include "rules/map_attribute.h"

bool IsShotSkill(int32_t nSkill) {
    return (nSkill >= 151 && nSkill <= 153) || nSkill == 104 || nSkill == 105;
}

TreeNode* AddEffectNode(TreeNode* pNode) {
    return AddToEffectGroup(pNode) ? pNode : nullptr;
}

// Takes the slot by reference so that the pointer is cleared together with the mark; a second call
// on the same slot then does nothing.
void EmptyEffectSlot(TreeNode*& rpSlot) {
    if (rpSlot != nullptr) {
        MarkEffectDead(rpSlot);
        rpSlot = nullptr;
    }
}

float HumanHeadHeight(const KXHuman& rHuman) {
    // The clamp keeps the table index valid: a negative type reads entry 0 and one past the end
    // reads the last entry.
    const int32_t nType = std::clamp(rHuman.m_nModelType, 0, kModelSizeEntries - 1);
    return ModelSizeTable[nType][1] * rHuman.m_fScale;
}

float HumanBodyWidth(const KXHuman& rHuman) {
    const int32_t nType = std::clamp(rHuman.m_nModelType, 0, kModelSizeEntries - 1);
    return ModelSizeTable[nType][0] * rHuman.m_fScale;
}

bool IsRidingModel(const KXHuman& rHuman) {
    return rHuman.m_bMounted != 0 && rHuman.m_pMountModel != nullptr;
}

KXEffectSkinMesh* BuildHumanClone(const KXHuman& rHuman, const HumanCloneDesc& rDesc) {
    const bool bRiding = IsRidingModel(rHuman);
    const int32_t nType = bRiding ? rHuman.m_nMountModelType : rHuman.m_nModelType;
    // The nothrow form yields null instead of throwing, which is what makes the check below
    // meaningful.
    auto* pClone = new (std::nothrow)
        KXEffectSkinMesh(nType, rDesc.vStart, rDesc.vEnd, rDesc.nValue, rDesc.pOwner);
    if (pClone == nullptr) {
        return nullptr;
    }
    // The part arrays have to be filled before BuildModels runs. For a rider the mount takes the
    // main parts and the character moves to the rider parts.
    if (bRiding) {
        std::copy(std::begin(rHuman.m_asMountPart), std::end(rHuman.m_asMountPart), pClone->m_aParts);
        std::copy(std::begin(rHuman.m_asPart), std::end(rHuman.m_asPart), pClone->m_aRiderParts);
        pClone->m_nRiderModelKind = rHuman.m_nModelType;
    } else {
        std::copy(std::begin(rHuman.m_asPart), std::end(rHuman.m_asPart), pClone->m_aParts);
    }
    pClone->m_fScale = rDesc.fScale;
    // The build value is settled in three steps: nBuildValue, then the riding value if it is 0 or
    // more, then the class rule if the result is still negative. With -1 and a riding value of 0,
    // a rider gets 0 whatever its class, while a walking class 4 character gets 1.
    int32_t nBuild = rDesc.nBuildValue;
    if (bRiding && rDesc.nRidingBuildValue >= 0) {
        nBuild = rDesc.nRidingBuildValue;
    }
    if (nBuild < 0) {
        nBuild = rHuman.m_nModelClass == 4 || rHuman.m_nModelClass == 8 ? 1 : 0;
    }
    pClone->BuildModels(nBuild);
    return pClone;
}

void CopyCurrentMotion(KXEffectSkinMesh& rClone, const KXHuman& rHuman, int32_t nMountAction) {
    if (rClone.m_pModel == nullptr) {
        return;
    }
    // 80 stands in when the character has no body model to take the frame time from.
    const int32_t nFrameTime = rHuman.m_pModel != nullptr ? rHuman.m_pModel->m_nFrameTime : 80;
    if (IsRidingModel(rHuman)) {
        const int32_t nMountMotion = nMountAction >= 0 ? GetActionMotion(rHuman.m_nMountModelType, nMountAction)
                                                       : rHuman.m_pMountModel->m_nMotion;
        // A negative motion, as from a failed lookup, is raised to 0.
        rClone.m_pModel->SetMotion(std::max(nMountMotion, 0));
        if (rClone.m_pRiderModel != nullptr && rHuman.m_pModel != nullptr) {
            rClone.m_pRiderModel->SetMotion(rHuman.m_pModel->m_nMotion);
            rClone.m_pRiderModel->m_nFrameTime = nFrameTime;
        }
    } else if (rHuman.m_pModel != nullptr) {
        rClone.m_pModel->SetMotion(rHuman.m_pModel->m_nMotion);
    }
    rClone.m_pModel->m_nFrameTime = nFrameTime;
}

void KXHuman::SpawnSkillEffects(uint32_t uNow) {
    if (IsRemoved()) {
        return;
    }
    KXHuman* pOwn = GetCurrentOwnCharacter();
    // Other characters lose their companion when invisible; the player's own character keeps it at
    // this step.
    if (m_bInvisible == 1 && pOwn != this && m_pCompanionClone != nullptr) {
        EmptyEffectSlot(m_pCompanionClone);
    }
    // Returning here also skips FireSkillEffect, so a pending record is neither fired nor reset by
    // this call.
    if (m_bUntargetable != 0 || m_bInvisible == 1) {
        HideStatusVisuals();
        return;
    }
    HideReducedStatusVisuals();
    // A time of 0 means that no record is pending. The comparison is strict, so a record stamped
    // with uNow itself waits for a later call.
    if (m_dwSkillFxTime != 0 && uNow > m_dwSkillFxTime) {
        FireSkillEffect(uNow);
    }
    UpdateStatusVisuals(uNow);
    UpdateClassChangeEffect(uNow);
}

void KXHuman::FireSkillEffect(uint32_t uNow) {
    const int32_t nRecordSkill = m_sSkillFxSkill;
    // nSkill may be dropped to 0 below while nRecordSkill keeps the recorded number, so comparing
    // the two shows whether the skill was rejected.
    int32_t nSkill = nRecordSkill;
    // Only targeted skills near the player show: a target that has gone counts as none.
    KXHuman* pTarget = m_nSkillFxTargetId >= 0 ? FindHumanByServerId(m_nSkillFxTargetId) : nullptr;
    KXHuman* pOwn = GetCurrentOwnCharacter();
    if (pTarget == nullptr || pOwn == nullptr) {
        nSkill = 0;
    } else if (GetGridDistance(int32_t(pOwn->m_fX), int32_t(pOwn->m_fZ), int32_t(pTarget->m_fX),
                               int32_t(pTarget->m_fZ)) > kSkillFxMaxCells) {
        nSkill = 0;
    }

    // Runs once per record and only for the player's own character. The comparison with
    // nRecordSkill keeps a rejected skill from stamping slot 0.
    if (pOwn == this && nSkill < kSkillTimeCount && nSkill == nRecordSkill && nSkill >= 0 &&
        m_bSkillFxFresh != 0) {
        // A stored use time earlier than the record's replaces the record's time: with 5000 stored
        // and a record at 5300, the record becomes 5000. If the slot is 0 or not earlier, it is
        // stamped with uNow instead.
        uint32_t& rUse = g_FieldItemState.m_anSkillUseTimes[nSkill];
        if (rUse != 0 && rUse < m_dwSkillFxTime) {
            m_dwSkillFxTime = rUse;
        } else {
            rUse = uNow;
        }
    }
    m_bSkillFxFresh = 0;

    // Numbers outside these ranges draw nothing here, yet their record is still reset below.
    if ((nSkill >= 0 && nSkill <= 95) || IsShotSkill(nSkill)) {
        RunSkillCase(*this, nSkill, pTarget, uNow);
    }

    // The shot count is read after the skill's case has run. Skill 90 raises it to 1 on the first
    // pass, which keeps the record, and to 2 on the second, which ends it. A skill rejected to 0
    // is never kept.
    const bool bKeep = (IsShotSkill(nSkill) || nSkill == 90) && m_bDoubleShot != 0 && m_nSkillFxShots <= 1;
    if (!bKeep) {
        ResetSkillFxRecord();
    }
}

void KXHuman::ResetSkillFxRecord() {
    // Clearing the time is what stops SpawnSkillEffects from firing the record again; -1 marks the
    // target as none, since 0 is a valid id there.
    m_dwSkillFxTime = 0;
    m_vSkillFxPoint = Vector3{};
    m_nSkillFxTargetId = -1;
    m_sSkillFxSkill = 0;
    m_sSkillFxVariant = 0;
    m_bSkillFxFresh = 0;
    m_nSkillFxShots = 0;
}
