// The two electric bolts and the jitter of their joints.
#include "effects/effect_spark.h"

#include <algorithm>

#include "core/core_rand.h"
#include "core/sound_manager.h"
#include "models/skeleton_frame.h"
#include "models/skinned_model.h"
#include "world/kx_object.h"

namespace {

// Keeps two kinds of jagged bolt in shape, each a chain of straight beams. The constructors add
// the beams to the current effect group and keep only references to them; every FrameUpdate then
// computes new joints and moves the beams that still exist. Each beam starts where the previous
// one ended, so the chain stays joined however far a joint is displaced. One bolt runs from a
// fixed start to a point or a moving target, the other along a bone of its owner's skeleton.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a * (1.0f - t) + b * t;
}

// The displacement step of joint k of n: (n - k) x 0.15, or 0.5 once that passes 0.3.
float JointStep(int32_t n, int32_t k) {
    // With n = 5, joints 0 to 2 exceed the limit and get 0.5, while joint 3 gives exactly 0.3 and
    // keeps it, so the chain is calmer near its end.
    const float e = float(n - k) * 0.15f;
    return e > 0.3f ? 0.5f : e;
}

Vector3 Jittered(const Vector3& p, float e) {
    // The remainder minus 5 runs from -5 to 3, so a step of 0.5 moves a joint by -2.5 to 1.5 on
    // each axis.
    const float dx = float(CoreRand() % 9 - 5) * e;
    const float dy = float(CoreRand() % 9 - 5) * e;
    const float dz = float(CoreRand() % 9 - 5) * e;
    return Vector3{p.x + dx, p.y + dy, p.z + dz};
}

Vector3 TargetPoint(const KXObject* pTarget) {
    return Vector3{pTarget->m_afPosition[0], pTarget->m_afPosition[1] + 1.0f, pTarget->m_afPosition[2]};
}

} // namespace

// The bolt ends 100 ms before its beams: a lifetime of 600 gives the beams 600 and this node 500.
// Clamping the count keeps every index inside the beam and shade arrays.
KXEffectSpark::KXEffectSpark(float fX1, float fY1, float fZ1, KXObject* pTarget, float fX2, float fY2, float fZ2,
                             uint32_t dwBeamColor, uint32_t dwShadeColor, uint32_t uLifeTime, float fWidth,
                             int32_t nCount, float fFirstFraction)
    : m_fWidth(fWidth), m_dwBeamColor(dwBeamColor), m_dwShadeColor(dwShadeColor), m_nStartTime(EffectNow()),
      // A lifetime of 100 ms or less would wrap below zero: the node then lives 1 ms.
      m_nLifeTime(std::max<uint32_t>(uLifeTime, 101u) - 100u), m_vStart{fX1, fY1, fZ1}, m_vEnd{fX2, fY2, fZ2},
      m_nCount(std::clamp<int32_t>(nCount, 0, kSparkSegments)) {
    m_pLink = pTarget;
    m_vPosition = m_vStart;
    if (pTarget != nullptr) {
        m_vEnd = TargetPoint(pTarget);
    }
    TreeNode* pGroup = CurrentEffectGroup();
    // Without a group no beams are made; the references stay empty and FrameUpdate skips them.
    if (pGroup == nullptr) {
        return;
    }
    Vector3 a = m_vStart;
    Vector3 b = Lerp(m_vStart, m_vEnd, fFirstFraction);
    for (int32_t i = 0; i < m_nCount; ++i) {
        auto* pBeam = new SparkBeam(a.x, a.y, a.z, b.x, b.y, b.z, kSparkBeamTexture, m_dwBeamColor, uLifeTime,
                                    0.8f * m_fWidth, 0.8f * m_fWidth);
        pBeam->m_nBlendMode = 1;
        pBeam->m_aVertices2[0].m_fV = 1.0f;
        pGroup->AddChild(pBeam);
        m_apBeam[i].Set(pBeam);
        a = b;
        b = Lerp(m_vStart, m_vEnd, float(i + 1) / float(m_nCount));
        // Only a bolt with a target gets shades, one at the end of each beam.
        if (pTarget != nullptr) {
            auto* pShade = new KXShade(3, 7, 1.0f);
            pShade->m_nBlendMode = 1;
            pShade->SetColor(m_dwShadeColor);
            pShade->SetPosition(a.x, a.z);
            pShade->m_nLifeTime = uLifeTime;
            pGroup->AddChild(pShade);
            m_apShade[i].Set(pShade);
        }
    }
    if (pTarget != nullptr && g_pSoundManager != nullptr) {
        CSound* pSound = g_pSoundManager->GetSound(kSparkSound);
        // A sound that is already playing is left to run, so several bolts fired together do not
        // restart it.
        if (pSound != nullptr && !pSound->IsPlaying()) {
            pSound->Play(0, 0, 0, -1, 0);
        }
    }
}

int KXEffectSpark::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    UpdateVisibility();
    // A lifetime set to zero after construction makes the bolt endless; the constructor itself
    // gives at least 1.
    if (m_nLifeTime != 0 && uNow - m_nStartTime > m_nLifeTime) {
        m_bInView = 0;
        MarkEffectDead(this);
        return 1;
    }
    if (const auto* pTarget = dynamic_cast<const KXObject*>(m_pLink)) {
        m_vEnd = TargetPoint(pTarget);
    }
    Vector3 a = m_vStart;
    for (int32_t k = 0; k < m_nCount; ++k) {
        Vector3 p = Lerp(m_vStart, m_vEnd, float(k + 1) / float(m_nCount));
        // The last joint is not displaced, so the bolt always ends exactly on its end point.
        if (k < m_nCount - 1) {
            p = Jittered(p, JointStep(m_nCount, k) * m_fJitter);
        }
        // A beam may be gone already; the joint still advances, so the remaining beams keep their
        // places.
        if (SparkBeam* pBeam = m_apBeam[k].Get()) {
            pBeam->SetEnds(a.x, a.y, a.z, p.x, p.y, p.z);
        }
        if (m_pLink != nullptr) {
            if (KXShade* pShade = m_apShade[k].Get()) {
                pShade->SetPosition((a.x + p.x) / 2.0f, (a.z + p.z) / 2.0f);
            }
        }
        a = p;
    }
    return 1;
}

// The unnamed parameter is ignored, and the beams get a fixed 1000 ms. The ends lie on the bone's
// own z axis: lengths 1 and 2 span -1 to 2.
KXEffectSpark2::KXEffectSpark2(KXObject* pOwner, int32_t nBone, float fStartLength, float fEndLength, uint32_t dwColor,
                               uint32_t, float fWidth)
    : m_fWidth(fWidth), m_nBone(nBone), m_dwBeamColor(dwColor),
      m_nStartTime(EffectNow()), m_vBoneStart{0.0f, 0.0f, -fStartLength}, m_vBoneEnd{0.0f, 0.0f, fEndLength} {
    m_pLink = pOwner;
    TreeNode* pGroup = CurrentEffectGroup();
    if (pGroup == nullptr) {
        return;
    }
    for (NodeRef<SparkBeam>& rBeam : m_apBeam) {
        // These are bone-space coordinates, so the beams reach their real place only with the
        // first successful FrameUpdate.
        auto* pBeam =
            new SparkBeam(m_vBoneStart.x, m_vBoneStart.y, m_vBoneStart.z, m_vBoneEnd.x, m_vBoneEnd.y, m_vBoneEnd.z,
                          kSparkBeamTexture, m_dwBeamColor, 1000u, 0.8f * fWidth, 0.8f * fWidth);
        pBeam->m_nBlendMode = 1;
        pBeam->m_bFade = 1;
        pGroup->AddChild(pBeam);
        rBeam.Set(pBeam);
    }
}

int KXEffectSpark2::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    UpdateVisibility();
    if (uNow - m_nStartTime > m_nLifeTime) {
        m_bInView = 0;
        MarkEffectDead(this);
        return 1;
    }
    auto* pOwner = dynamic_cast<KXObject*>(m_pLink);
    // While the owner, its model or the bone cannot be found, the beams keep their last ends and
    // the lifetime runs on.
    if (pOwner == nullptr || pOwner->m_pSkinnedModel == nullptr || pOwner->m_pSkinnedModel->m_pRoot == nullptr) {
        return 1;
    }
    SkeletonFrame* pFrame = pOwner->m_pSkinnedModel->m_pRoot->FindById(m_nBone);
    if (pFrame == nullptr) {
        return 1;
    }
    const plat::D3DXVECTOR3 vS(m_vBoneStart.x, m_vBoneStart.y, m_vBoneStart.z);
    const plat::D3DXVECTOR3 vE(m_vBoneEnd.x, m_vBoneEnd.y, m_vBoneEnd.z);
    plat::D3DXVECTOR3 va, vb;
    // The ends are transformed as points, so the bone's translation counts as well as its
    // rotation, and the bolt follows the animation.
    plat::D3DXVec3TransformCoord(&va, &vS, &pFrame->m_matCombined);
    plat::D3DXVec3TransformCoord(&vb, &vE, &pFrame->m_matCombined);
    const Vector3 a{va.x, va.y, va.z};
    const Vector3 b{vb.x, vb.y, vb.z};
    Vector3 prev = a;
    for (int32_t k = 0; k < kSparkSegments; ++k) {
        Vector3 p = a + (b - a) * (float(k + 1) / float(kSparkSegments));
        if (k < kSparkSegments - 1) {
            p = Jittered(p, JointStep(kSparkSegments, k) * m_fJitter);
        }
        if (SparkBeam* pBeam = m_apBeam[k].Get()) {
            pBeam->SetEnds(prev.x, prev.y, prev.z, p.x, p.y, p.z);
        }
        prev = p;
    }
    return 1;
}
