// The weapon glow of a hand with its per-frame binding and its trail look.
#include "effects/weapon_effects.h"

#include <algorithm>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "effects/fx3d_spawn.h"
#include "models/skinned_model.h"
#include "packs/settings.h"
#include "rules/float_rules.h"
#include "rules/map_attribute.h"

// Draws the glow of a hand's weapon by playing records of the shared effect table at 224 plus an
// id: up to two looping auras, and a burst that runs once when the hand's part changes.
// UpdateWeaponFx brings the hand matrix and its time, FrameUpdate then decides visibility and
// starts bursts, and Draw plays the records. The model's slot and this node point at each other,
// so the destructor has to clear the slot. Reading the part id here keeps the weapon already held
// from starting a burst on the first frame.
KXEffectWeaponFx::KXEffectWeaponFx(int nAuraFx0, int nAuraFx1, int nBurstFx, int nColorSet, int nOwnerId,
                                   SkinnedModel* pModel, int nHand)
    // Ids outside 0..31 name no weapon record: the node then plays record 224 (and draws nothing of it).
    : KXEffectFx3D(224 + (nAuraFx0 >= 0 && nAuraFx0 < 32 ? nAuraFx0 : 0), nOwnerId, 0.0f, 0.0f, 0.0f, 1.0f, 0) {
    m_bLocalSpace = true;
    m_nAuraFx[0] = nAuraFx0;
    m_nAuraFx[1] = nAuraFx1;
    m_nBurstFx = nBurstFx;
    m_nColorSet = nColorSet;
    m_pModel = pModel;
    m_nHand = nHand;
    m_nPartId = GetWeaponPartId(pModel, nHand);
    plat::D3DXMatrixIdentity(&m_matAttach);
}

// Clears the model's slots by comparing pointers, so an effect that has already taken over a slot
// stays. The model must still be alive here unless m_pModel is null.
KXEffectWeaponFx::~KXEffectWeaponFx() {
    if (m_pModel != nullptr) {
        for (KXEffectWeaponFx*& rFx : m_pModel->m_apWeaponFx) {
            if (rFx == this) {
                rFx = nullptr;
            }
        }
    }
}

// Returns 0 for a null model or a hand other than 0 and 1; FrameUpdate takes 0 as an empty hand.
int32_t GetWeaponPartId(const SkinnedModel* pModel, int nHand) {
    return pModel != nullptr && nHand >= 0 && nHand <= 1 ? pModel->m_anHandPartId[nHand] : 0;
}

void KXEffectWeaponFx::SetAttachMatrix(const plat::D3DMATRIX& rMatrix) {
    m_matAttach = rMatrix;
    // FrameUpdate hides the glow once this stamp is more than 250 ms old, so the matrix has to be
    // set again regularly.
    m_dwMatrixTime = GetGameTimeNow();
    m_vPosition = Vector3{rMatrix._41, rMatrix._42, rMatrix._43};
}

int KXEffectWeaponFx::FrameUpdate(uint32_t) {
    const uint32_t uNow = GetGameTimeNow();
    if (m_dwStartTime == 0) {
        m_dwStartTime = StampNotZero(uNow);
    }
    if (m_pModel != nullptr) {
        const int32_t nPart = GetWeaponPartId(m_pModel, m_nHand);
        // Changing part 5 to 7 or 0 to 7 starts a burst, 5 to 0 does not. This runs before the
        // visibility checks, so a change while hidden is still noticed and timed.
        if (nPart != 0 && nPart != m_nPartId) {
            m_dwBurstStart = StampNotZero(uNow);
        }
        m_nPartId = nPart;
    }
    // Cleared first, so that each early return below leaves the glow hidden for this frame.
    m_bInView = 0;
    if (!g_bWeaponFxEnabled || g_bReducedEffects == 1 || GetSettings().m_nWeaponFx == 1 || g_pCurrentScene == nullptr ||
        g_pObjectManager == nullptr) {
        return 1;
    }
    const KXObject* pOwner = FindOwnerByValue(m_nOwnerId);
    // The unsigned difference also holds when the clock wraps; an age of exactly 250 still passes.
    if (pOwner == nullptr || pOwner->m_bInView == 0 || uNow - m_dwMatrixTime > 250u) {
        return 1;
    }
    const KXHuman* pOwn = g_pCurrentScene->GetOwnCharacter();
    // The own character skips the checks on setting 2, owner class and distance.
    if (pOwner != pOwn) {
        if (GetSettings().m_nWeaponFx == 2 || ClassifyFx3DOwner(pOwner) == 2) {
            return 1;
        }
        // Positions are cut to whole cells first; a distance of 20 is still shown, 21 is not.
        // Without an own character there is nothing to measure from and the check is left out.
        if (pOwn != nullptr &&
            GetGridDistance(TruncToInt(pOwn->m_afPosition[0]), TruncToInt(pOwn->m_afPosition[2]),
                            TruncToInt(pOwner->m_afPosition[0]), TruncToInt(pOwner->m_afPosition[2])) > 20) {
            return 1;
        }
    }
    UpdateVisibility();
    m_bOwnCharacter = pOwner == pOwn;
    return 1;
}

uint32_t g_dwWeaponFxFrameTime = 0;
int32_t g_nWeaponFxDrawCount = 0;

int KXEffectWeaponFx::Draw() {
    if (m_bInView != 1 || g_bReducedEffects == 1) {
        return 1;
    }
    const uint32_t uNow = GetGameTimeNow();
    // A gap of 8 ms or more since the last counted glow is taken as a new frame. Draws at 1000 and
    // 1003 share one count, one at 1016 starts again.
    if (uNow - g_dwWeaponFxFrameTime >= 8u) {
        g_nWeaponFxDrawCount = 0;
    }
    g_dwWeaponFxFrameTime = uNow;
    // The own glow ignores the limit but still adds to the count, leaving less room for those
    // drawn after it.
    if (!m_bOwnCharacter && g_nWeaponFxDrawCount >= g_nWeaponFxLimit) {
        return 1;
    }
    ++g_nWeaponFxDrawCount;
    for (int32_t nAura : m_nAuraFx) {
        if (nAura < 0 || nAura >= 32 || !g_aFx3Defs[224 + nAura].m_bUsable) {
            continue;
        }
        m_nDefId = 224 + nAura;
        // The minimum of 100 keeps the remainder below from dividing by zero. With a length of
        // 2000, 4500 ms after the start plays time 500.
        const uint32_t uLength = uint32_t(std::max(100, g_aFx3Defs[m_nDefId].m_nDuration));
        m_fTime = float((uNow - m_dwStartTime) % uLength);
        KXEffectFx3D::Draw();
    }
    // A negative duration becomes 0 before the unsigned comparison; otherwise it would turn into a
    // huge length and the burst would hardly end.
    if (m_dwBurstStart != 0 && m_nBurstFx >= 0 && m_nBurstFx < 32 && g_aFx3Defs[224 + m_nBurstFx].m_bUsable &&
        uNow - m_dwBurstStart < uint32_t(std::max(0, g_aFx3Defs[224 + m_nBurstFx].m_nDuration))) {
        m_nDefId = 224 + m_nBurstFx;
        m_fTime = float(uNow - m_dwBurstStart);
        // Wrapping is off just for the burst and must be restored, as the auras of the next frame
        // use the same flag.
        m_bParticleWrap = false;
        KXEffectFx3D::Draw();
        m_bParticleWrap = true;
    }
    return 1;
}

void UpdateWeaponFx(SkinnedModel* pModel, int32_t nHand, const plat::D3DMATRIX& rMatrix) {
    if (pModel == nullptr || nHand < 0 || nHand > 1 || pModel->m_apWeaponFx[nHand] == nullptr) {
        return;
    }
    KXEffectWeaponFx* pFx = pModel->m_apWeaponFx[nHand];
    pFx->SetAttachMatrix(rMatrix);
    KXEffectSWSwing* pTrail = pModel->m_apTrails[nHand];
    // The trail's picture tells whether the look is already bound, which saves binding it again on
    // each call.
    if (pTrail != nullptr && ReadSwingTrailPicture(pTrail) != g_nWeaponTrailTexture) {
        BindWeaponTrail(pModel, nHand, pFx);
    }
}

void BindWeaponTrail(SkinnedModel* pModel, int nHand, const KXEffectWeaponFx* pFx) {
    if (pModel == nullptr || nHand < 0 || nHand > 1 || pModel->m_apTrails[nHand] == nullptr) {
        return;
    }
    KXEffectSWSwing* pTrail = pModel->m_apTrails[nHand];
    // Colour sets 5 to 8 map to entries 1 to 4, so set 6 takes entry 2; other sets take entry 0. A
    // null effect clears both picture and colour.
    const int nColor = pFx != nullptr && pFx->m_nColorSet >= 5 && pFx->m_nColorSet <= 8 ? pFx->m_nColorSet - 4 : 0;
    const uint32_t dwColor = pFx != nullptr ? g_aWeaponTrailColors[nColor] : 0u;
    WriteSwingTrailLook(pTrail, pFx != nullptr ? g_nWeaponTrailTexture : 0, dwColor);
    // The hand's frame copies the owner's trail value into the trail every frame: keep the colour there.
    if (pModel->m_pOwnerObject != nullptr) {
        pModel->m_pOwnerObject->m_adwTrailValues[nHand] = dwColor;
    }
}
