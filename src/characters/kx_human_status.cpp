// The status visuals of a character, first half: the hiding while the character is hidden or the player has
// turned status effects off, and the shields, slashes, rings, ground glow and afterimages of its affects.
#include <cmath>

#include "characters/kx_human.h"
#include "characters/kx_human_lookup.h"
#include "characters/kx_human_skillfx.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/reduced_effects.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/effect_skinmesh.h"
#include "effects/effect_swswing.h"
#include "effects/skill_aura.h"
#include "effects/skill_slow_slash.h"
#include "fieldinput/display_switches.h"
#include "models/skinned_model.h"
#include "world/kx_creatures.h"

namespace {

// Keeps the effect nodes of a character in step with its affect flags. The two hide functions only
// clear enabled, in-view or trail flags and leave the nodes in their slots. UpdateStatusVisuals
// creates a lasting effect when its slot is empty, moves it while the affect holds and empties the
// slot afterwards; repeated effects are spaced by time stamps kept in the character. It ends by
// passing the same character and time to UpdateStatusSlots.
constexpr float kPi = 3.14159265358979f;

// The cast gives null for an empty slot as well as for a node of another type, so callers can pass
// slots without testing them.
void Disable(TreeNode* pNode) {
    if (auto* pEffect = dynamic_cast<KXEffect*>(pNode)) {
        pEffect->m_bEnabled = 0;
    }
}

// The clones are objects, not effects, and are hidden through their in-view flag instead of an
// enabled flag.
void LeaveView(TreeNode* pNode) {
    if (auto* pObject = dynamic_cast<KXObject*>(pNode)) {
        pObject->m_bInView = 0;
    }
}

// The ring's billboard has an enabled flag of its own, so clearing only the ring's flag would
// leave the billboard enabled.
void DisableRing37(TreeNode* pRing) {
    if (auto* pRotate = dynamic_cast<KXEffectMeshRotate*>(pRing)) {
        if (pRotate->m_pBillBoard != nullptr) {
            pRotate->m_pBillBoard->m_bEnabled = 0;
        }
    }
    Disable(pRing);
}

// The trails belong to the model, so a character without a model has none to visit; empty trail
// slots are skipped.
template <class F> void ForEachTrail(KXHuman& h, F f) {
    if (h.m_pModel == nullptr) {
        return;
    }
    for (KXEffectSWSwing* pTrail : h.m_pModel->m_apTrails) {
        if (pTrail != nullptr) {
            f(*pTrail);
        }
    }
}

// The unsigned difference stays right when the clock wraps: now 5 and then 0xFFFFFFFB gives 10.
// The gap itself does not count as passed, so 1000 against 1000 is false.
bool IsPassed(uint32_t uNow, uint32_t uThen, uint32_t uGap) {
    return uNow - uThen > uGap;
}

} // namespace

void KXHuman::HideStatusVisuals() {
    for (KXSkillMagicShield* p : m_apShield) {
        if (p != nullptr) {
            p->m_bEnabled = 0;
        }
    }
    for (TreeNode* p : m_apAttachedExtra) {
        Disable(p);
    }
    for (TreeNode* p : {m_pAffect17Glow, m_pSpareEffectB, m_pInvisibleSign, m_pAffect30Sign, m_pAffect39Sign,
                        m_pAffect30And39Sign, m_pSpareEffectC, m_pSpareEffectD, m_pSpareEffectE, m_pAffect24Mesh}) {
        Disable(p);
    }
    for (TreeNode* p : m_apAffect37Ring) {
        DisableRing37(p);
    }
    for (int i = 0; i < kHumanAuraSlots; ++i) {
        if (m_apAuraA[i] != nullptr) {
            m_apAuraA[i]->m_bEnabled = 0;
        }
        Disable(m_apAuraB[i]);
        if (m_apAuraC[i] != nullptr) {
            m_apAuraC[i]->m_bEnabled = 0;
        }
    }
    for (TreeNode* p : m_apAffect19Ring) {
        Disable(p);
    }
    LeaveView(m_pAffect25Clone);
    LeaveView(m_pCompanionClone);
    for (KXButterFly* p : m_apAuraObject) {
        if (p != nullptr) {
            p->m_bInView = 0;
        }
    }
    // Only the added looks of a trail are cleared here; its enabled flag is not touched.
    ForEachTrail(*this, [](KXEffectSWSwing& t) {
        t.m_nGlowMode = 0;
        t.m_bTipGlow = 0;
        t.m_bEmbers = 0;
        t.m_bSparkle = 0;
        t.m_bFlare = 0;
        t.m_bMotes = 0;
        t.m_bHandGlow = 0;
    });
}

// One switch set to 1 is enough. Unlike the full hide, this leaves shields 2 and 4, the aura
// slots, the affect 19 rings, the signs and the companion clone as they are, and trails keep their
// tip glow, embers and sparkle.
void KXHuman::HideReducedStatusVisuals() {
    if (g_bStatusEffectsOff != 1 && g_bStatusEffectsOff2 != 1) {
        return;
    }
    for (KXSkillMagicShield* p : {m_apShield[0], m_apShield[1], m_apShield[3]}) {
        if (p != nullptr) {
            p->m_bEnabled = 0;
        }
    }
    for (TreeNode* p : {m_pAffect17Glow, m_pAffect24Mesh, m_apAttachedExtra[0], m_apAttachedExtra[1],
                        m_pSpareEffectB, m_pSpareEffectE, m_apAffect37Ring[0], m_apAffect37Ring[1]}) {
        Disable(p);
    }
    LeaveView(m_pAffect25Clone);
    for (KXButterFly* p : m_apAuraObject) {
        if (p != nullptr) {
            p->m_bInView = 0;
        }
    }
    ForEachTrail(*this, [](KXEffectSWSwing& t) {
        t.m_nGlowMode = 0;
        t.m_bFlare = 0;
        t.m_bHandGlow = 0;
        t.m_bMotes = 0;
    });
}

void KXHuman::UpdateStatusVisuals(uint32_t uNow) {
    const float H = HumanHeadHeight(*this);

    // Affect 32: the shield flashes once a second (every three for the one body kind that stands taller).
    if (m_bAffect32 == 1 && m_apShield[4] != nullptr) {
        const bool bTall = m_nModelClass == 56 && m_asPart[0] == 0;
        if (IsPassed(uNow, m_dwAffect32ShieldTime, bTall ? 3000u : 1000u)) {
            KXSkillMagicShield* pShield = m_apShield[4];
            if (bTall) {
                // The tall body gets a new downward offset at each flash, in steps of 0.01 and
                // less than 0.5 in size.
                pShield->m_fHeightOffset = -float(CoreRand() % 50) / 100.0f;
            }
            // The same shield node is restarted for each flash, and its size is taken again from
            // the current body width.
            pShield->Restart(uNow);
            pShield->m_fSizeFactor = HumanBodyWidth(*this);
            m_dwAffect32ShieldTime = uNow;
        }
    }

    if (m_bAffect10 == 1 && IsPassed(uNow, m_dwAffect10SlashTime, 1000u)) {
        const Vector3 P{m_fX, m_fHeight, m_fZ};
        // A negative id means no target; the slash is then made with a null target at the
        // character's own place.
        KXHuman* pTarget = m_nSkillFxTargetId >= 0 ? FindHumanByServerId(m_nSkillFxTargetId) : nullptr;
        MakeSceneEffect<KXSkillSlowSlash>(SkillFlight{P, P, 1, pTarget});
        m_dwAffect10SlashTime = uNow;
    }

    // Affect 19: two turning rings (a body kind of its own always shows them).
    if ((m_bAffect19 == 1 || m_nModelClass == 44) && m_bDead != 1 && g_bReducedEffects == 0) {
        for (int u = 0; u < 2; ++u) {
            auto* pRing = dynamic_cast<KXEffectMesh*>(m_apAffect19Ring[u]);
            if (pRing != nullptr) {
                // One turn takes 5000 ms and the second ring runs a fifth of a turn ahead: 1250 ms
                // into the cycle ring 0 stands at 90 degrees and ring 1 at 162.
                const float a = 2.0f * kPi * (float(u) / 5.0f + float(uNow % 5000u) / 5000.0f);
                if (u == 0) {
                    pRing->m_fYaw = a;
                } else {
                    pRing->m_fPitch = a;
                }
                if (m_bMounted == 1) {
                    pRing->m_vPosition = m_vecModelPoint;
                    pRing->m_fScaleX = 1.5f;
                    pRing->m_fScaleY = 1.5f;
                } else {
                    pRing->m_vPosition = Vector3{m_fX, m_fHeight + H / 2.0f, m_fZ};
                    pRing->m_fScaleX = 1.0f;
                    pRing->m_fScaleY = 1.0f;
                }
                // This must follow the mounted and unmounted branches, because it overrides their
                // scale. The raise does not build up over updates, since both branches assign the
                // position anew.
                if (m_nModelClass == 44) {
                    pRing->m_nTexture = 45;
                    pRing->m_fScaleX = m_fScale;
                    pRing->m_fScaleY = m_fScale;
                    pRing->m_vPosition.y += 5.1f * m_fScale;
                }
            } else if (m_apAffect19Ring[u] == nullptr) {
                // Only an empty slot gets a new ring; a node of another type stays where it is.
                // The angle and the exact place are set from the next update on.
                if (auto* pNew = new (std::nothrow) KXEffectMesh(12, u == 0 ? 0xff99bbff : 0xff00ffaa, 0.0f, 1)) {
                    pNew->m_nTexture = 0;
                    pNew->m_vPosition = m_vecModelPoint;
                    m_apAffect19Ring[u] = AddEffectNode(pNew);
                }
            }
        }
    } else {
        // Death and reduced effects also lead here, even for body kind 44. The loop takes the
        // slots by reference so that the members themselves can be emptied.
        for (TreeNode*& rp : m_apAffect19Ring) {
            EmptyEffectSlot(rp);
        }
    }

    if (g_bStatusEffectsOff2 == 0 && m_bAffect23 == 1 && IsPassed(uNow, m_dwAffect23SlashTime, 250u)) {
        const Vector3 P{m_fX, m_fHeight, m_fZ};
        MakeSceneEffect<KXSkillSlowSlash>(SkillFlight{P, P, 2, this});
        m_dwAffect23SlashTime = uNow;
        if (m_apShield[0] != nullptr) {
            m_apShield[0]->Restart(uNow);
        }
    }

    // Neither status switch is tested here, so the glow is made and follows the character even
    // when they are set; HideReducedStatusVisuals merely clears its enabled flag.
    if (m_bAffect17 == 1) {
        const Vector3 P{m_fX, m_fHeight + 0.3f, m_fZ};
        if (auto* pGlow = dynamic_cast<KXEffect*>(m_pAffect17Glow)) {
            pGlow->m_vPosition = P;
        } else if (m_pAffect17Glow == nullptr) {
            if (auto* pNew = new (std::nothrow) KXEffectBillBoard2(94, 0, 1.5f, 1.5f, 1.5f, 0.0f, 3000)) {
                pNew->m_nColorMode = 2;
                pNew->m_nBlendMode = 1;
                pNew->m_vPosition = P;
                pNew->SetColor(0x33333333);
                m_pAffect17Glow = AddEffectNode(pNew);
            }
        }
    } else {
        EmptyEffectSlot(m_pAffect17Glow);
    }

    // Affect 26: afterimages while walking or running.
    if (g_bStatusEffectsOff == 0 && m_bAffect26 == 1 && (m_nMotion == 2 || m_nMotion == 3) &&
        IsPassed(uNow, m_dwAffect26AfterimageTime, 80u)) {
        HumanCloneDesc desc;
        desc.nRidingBuildValue = 0;
        desc.fScale = m_fScale;
        if (KXEffectSkinMesh* pClone = BuildHumanClone(*this, desc)) {
            float fX = m_fX;
            float fZ = m_fZ;
            // While riding, the afterimage stands at the mount's x and z, but its height still
            // comes from the character.
            if (IsRidingModel(*this)) {
                fX = m_pMountModel->m_vPosition.x;
                fZ = m_pMountModel->m_vPosition.z;
            }
            pClone->SetPosition(fX, m_fHeight + 0.1f, fZ);
            pClone->m_vColorFrom = SkinMeshColor{0.3f, 0.3f, 0.3f, 0.0f};
            pClone->m_nFadeMode = 1;
            pClone->m_dwStartTime = StampNotZero(uNow);
            pClone->m_dwDuration = 200;
            pClone->m_fBaseAngle = m_fYaw;
            pClone->m_fYaw = m_fYaw;
            pClone->m_nDrawMode = 1;
            CopyCurrentMotion(*pClone, *this, 3);
            pClone->m_nMotion = 0;
            AddEffectNode(pClone);
        }
        // The time is stamped even when no clone could be built, so a failed attempt is repeated
        // after the usual gap and not on the next update.
        m_dwAffect26AfterimageTime = uNow;
    }

    UpdateStatusSlots(*this, uNow);
}
