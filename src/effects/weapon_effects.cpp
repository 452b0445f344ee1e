// The least of the weapon trail, the weapon effect, the bone position records and the spark billboard.
#include "effects/weapon_effects.h"

#include <map>

#include "core/game_clock.h"
#include "models/skinned_model.h"

KXEffectSWSwing::KXEffectSWSwing() = default;
KXEffectSWSwing::~KXEffectSWSwing() {
    if (m_pOwnerModel != nullptr) {
        for (KXEffectSWSwing*& rTrail : m_pOwnerModel->m_apTrails) {
            if (rTrail == this) {
                rTrail = nullptr;
            }
        }
    }
}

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

KXEffectBillBoard::KXEffectBillBoard(int32_t nTexture, uint32_t dwLifetime, float fSize0, float fSize1, float fSize2,
                                     float fSize3, int32_t nMode0, int32_t nMode1)
    : m_nTexture(nTexture),
      m_dwLifetime(dwLifetime), m_afSizes{fSize0, fSize1, fSize2, fSize3}, m_anModes{nMode0, nMode1} {}
KXEffectBillBoard::~KXEffectBillBoard() = default;

void KXEffectBillBoard::SetColor(uint32_t dwColor) {
    m_dwColor = dwColor;
}
