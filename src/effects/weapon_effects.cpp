// The least of the weapon effect and the bone position records.
#include "effects/weapon_effects.h"

#include <map>

#include "core/game_clock.h"
#include "models/skinned_model.h"

KXEffectWeaponFx::KXEffectWeaponFx() = default;
KXEffectWeaponFx::~KXEffectWeaponFx() {
    if (m_pOwnerModel != nullptr) {
        for (KXEffectWeaponFx*& rFx : m_pOwnerModel->m_apWeaponFx) {
            if (rFx == this) {
                rFx = nullptr;
            }
        }
    }
}

void UpdateWeaponFx(SkinnedModel* pModel, int32_t nHand, const plat::D3DMATRIX& rHand) {
    if (pModel == nullptr || nHand < 0 || nHand > 1 || pModel->m_apWeaponFx[nHand] == nullptr) {
        return;
    }
    KXEffectWeaponFx* pFx = pModel->m_apWeaponFx[nHand];
    pFx->m_matHand = rHand;
    KXEffectSWSwing* pTrail = pModel->m_apTrails[nHand];
    if (pTrail != nullptr && pTrail->m_bPartChanged != 0) {
        pTrail->m_bPartChanged = 0;
        pFx->m_pOwnerModel = pModel;
        ++pFx->m_nBindCount;
    }
}

namespace {
// Keyed by the owner's address only; the address is never followed.
std::map<const KXObject*, Fx3DBoneRecord>& BoneRecords() {
    static std::map<const KXObject*, Fx3DBoneRecord> s_map;
    return s_map;
}
} // namespace

void StoreFx3DBonePosition(const KXObject* pOwner, int32_t nBoneId, float x, float y, float z) {
    if (pOwner == nullptr || nBoneId < 0 || nBoneId >= kFxBoneSlots) {
        return;
    }
    Fx3DBoneRecord& rRecord = BoneRecords()[pOwner];
    rRecord.m_dwTime = GetGameTimeNow();
    rRecord.m_aPositions[nBoneId] = Vector3{x, y, z};
    rRecord.m_abValid[nBoneId] = 1;
}

const Fx3DBoneRecord* FindFx3DBoneRecord(const KXObject* pOwner) {
    auto it = BoneRecords().find(pOwner);
    return it != BoneRecords().end() ? &it->second : nullptr;
}

void ForgetFx3DBoneRecord(const KXObject* pOwner) {
    BoneRecords().erase(pOwner);
}
