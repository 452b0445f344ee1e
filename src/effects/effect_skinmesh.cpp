// KXEffectSkinMesh: construction, the models, the frame update with its movement patterns, the follow-up
// effects, device loss and the action-to-motion lookup.
#include "effects/effect_skinmesh.h"

#include <cmath>
#include <new>

#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "effects/effect.h"
#include "effects/effect_billboard.h"
#include "effects/skill_effect.h"
#include "effects/skill_fire.h"
#include "effects/skill_timed.h"
#include "models/skinned_model.h"
#include "rules/float_rules.h"

namespace {

// Carries a skinned model, and an optional rider model, along a path or around an owner for a
// limited time. The creator sets parts, kind and motion first, because BuildModels reads them.
// FrameUpdate then drives everything: it turns elapsed time into a share of life, applies the
// fade, refreshes the end point from the owner and lets ApplyPattern choose the movement by
// m_nMotion. The patterns write position and yaw, which FrameUpdate applies to the node before
// animating the models. Destruction can leave a further effect in the group.
constexpr float kPi = 3.14159265358979f;
constexpr int32_t kModelFrameTime = 80;
// Past this share of its life a pattern-10 copy swells and fades out.
constexpr float kSwellFrom = 0.56999f;

// Puffs of patterns 2 and 4 by kind. Kinds outside the table (no creator uses them there) take kind 0's.
constexpr uint32_t kKindPuffColors[3] = {0xFFFFAA00, 0xFFFF0000, 0xFFFFAAFF};
uint32_t KindPuffColor(int32_t nKind) {
    return nKind >= 0 && nKind < 3 ? kKindPuffColors[nKind] : kKindPuffColors[0];
}

float Length(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The phase of the wobbling and companion patterns: the elapsed time plus a per-copy offset, taken as an
// unsigned 32-bit count, over one second.
float SecondPhase(uint32_t uElapsed, float fStartX) {
    // The offset puts copies with different start points out of step: a start X of 2.5 adds 250,
    // so 500 ms gives 750 and a phase of 1.5 pi. A negative X may wrap the sum, but the remainder
    // still keeps the phase from 0 up to 2 pi.
    const uint32_t uSum = uElapsed + uint32_t(TruncToInt(100.0f * fStartX));
    return float(uSum % 1000u) * 2.0f * kPi / 1000.0f;
}

void RestartClock(SkinnedModel* pModel) {
    if (pModel != nullptr) {
        pModel->m_nKeyFrame = 0;
        pModel->m_nMotionStart = int32_t(EffectNow());
    }
}

} // namespace

// Gives -1 for a kind or action outside the table; callers here pass the result straight on to
// SetMotion.
int32_t GetActionMotion(int32_t nModelKind, int32_t nAction) {
    if (nModelKind < 0 || nModelKind >= kModelKinds || nAction < 0 || nAction >= kMotionRows) {
        return -1;
    }
    return g_aMotionTable[nModelKind][nAction].m_nAnimation;
}

KXEffectSkinMesh::KXEffectSkinMesh(int32_t nModelKind, Vector3 vStart, Vector3 vEnd, int32_t nKind, KXObject* pOwner)
    : m_vStart(vStart), m_vEnd(vEnd), m_nKind(nKind) {
    m_nType = kSkinMeshTypeCode;
    m_nModelType = nModelKind;
    m_pLink = pOwner;
    const Vector3 d{vEnd.x - vStart.x, vEnd.y - vStart.y, vEnd.z - vStart.z};
    // The distance is cut to whole units before the multiplication: 3.7 units give 600 ms, and the
    // 5000 ms limit is reached at 25 units. Less than one unit would give 0, which elsewhere means
    // endless, so it becomes 1 ms. A creator may still overwrite the duration afterwards.
    uint32_t uDuration = uint32_t(Length(d)) * 200u;
    if (uDuration == 0) {
        uDuration = 1;
    }
    m_dwDuration = uDuration > 5000u ? 5000u : uDuration;
}

KXEffectSkinMesh::~KXEffectSkinMesh() {
    delete m_pRiderModel;
    m_pRiderModel = nullptr;
    // Without an effect group (the scene is going) there is nowhere to leave a follow-up, and the link may
    // name an object that went first: it is not looked at.
    if (CurrentEffectGroup() == nullptr) {
        return;
    }
    if (m_nKind == 1) {
        // The copy starts where this one was heading. Its kind 0 together with motion 3 matches
        // neither follow-up branch, so it leaves nothing behind when it ends itself.
        auto* pCopy = new (std::nothrow) KXEffectSkinMesh(20, m_vEnd, Vector3{}, 0, nullptr);
        if (pCopy != nullptr) {
            pCopy->m_pLink = m_pLink;
            std::copy(std::begin(m_aParts), std::end(m_aParts), pCopy->m_aParts);
            // The parts must be in place before this call, which builds from them. Scale comes
            // after it, because building can write m_fScale into the model, and the duration
            // replaces the one the constructor took from the zero end point.
            pCopy->BuildModels(0);
            pCopy->m_dwDuration = 3000;
            if (pCopy->m_pModel != nullptr) {
                pCopy->m_pModel->m_vScale = Vector3{0.2f, 0.2f, 0.2f};
            }
            pCopy->m_nDrawMode = 0;
            pCopy->m_vColorFrom = SkinMeshColor{1.0f, 1.0f, 1.0f, pCopy->m_vColorFrom.a};
            pCopy->m_nFadeMode = 0;
            pCopy->m_fBaseAngle = m_fYaw;
            pCopy->m_nMotion = 3;
            AddToEffectGroup(pCopy);
        }
    } else if (m_nKind == 0 && m_nMotion == 2) {
        AddToEffectGroup(new (std::nothrow) KXSkillFire(m_vEnd, 0, nullptr, 0xFFFFFFFF, 0x22331100));
    }
}

KXObject* KXEffectSkinMesh::Owner() const {
    // The link is a plain tree node, so the cast yields null when there is no link or it is not a
    // KXObject. Each caller handles that case.
    return dynamic_cast<KXObject*>(m_pLink);
}

// Each model is made only when missing, so a repeated call keeps the existing ones. With a rider,
// the style flag goes to the rider and the carrier gets 0. The result is 1 even when an allocation
// fails, so users of the models test the pointers instead.
int32_t KXEffectSkinMesh::BuildModels(int32_t nStyleFlag) {
    if (m_nRiderModelKind >= 0) {
        if (m_pModel == nullptr) {
            m_pModel = new (std::nothrow) SkinnedModel(m_aParts, m_aTint, m_nModelType, 0, nullptr, 0, 0, 0);
            if (m_pModel != nullptr) {
                m_pModel->Build();
                m_pModel->m_pOwnerObject = this;
                m_pModel->m_nFrameTime = kModelFrameTime;
                m_pModel->SetFixedOrientation(0, m_nModelType);
            }
        }
        // Runs for an existing model too, so pattern 10 starts its animation from the first key
        // frame on each call.
        if (m_nMotion == 10) {
            RestartClock(m_pModel);
        }
        if (m_pRiderModel == nullptr) {
            m_pRiderModel = new (std::nothrow)
                SkinnedModel(m_aRiderParts, m_aTint, m_nRiderModelKind, nStyleFlag, nullptr, 0, 0, 0);
            if (m_pRiderModel != nullptr) {
                m_pRiderModel->Build();
                m_pRiderModel->m_nFrameTime = kModelFrameTime;
                int32_t nMode = 2;
                if (m_nModelType == 20) {
                    nMode = m_aRiderParts[0] == 7 ? 4 : 3;
                }
                m_pRiderModel->SetFixedOrientation(nMode, m_nModelType);
            }
        }
        return 1;
    }
    if (m_pModel == nullptr) {
        m_pModel = new (std::nothrow) SkinnedModel(m_aParts, m_aTint, m_nModelType, nStyleFlag, nullptr, 0, 0, 0);
        if (m_pModel != nullptr) {
            m_pModel->Build();
            m_pModel->m_vScale = Vector3{m_fScale, m_fScale, m_fScale};
            m_pModel->m_nFrameTime = kModelFrameTime;
        }
    }
    if (m_nMotion == 10) {
        RestartClock(m_pModel);
    }
    return 1;
}

// Moves the start point as well, since most patterns compute the position from it each frame and
// would otherwise undo the move. The end point and duration stay as they were.
void KXEffectSkinMesh::SetPosition(float fX, float fHeight, float fZ) {
    m_vStart = Vector3{fX, fHeight, fZ};
    KXObject::SetPosition(fX, fHeight, fZ);
}

// An endless copy counts as fully progressed, so the steps guarded by p < 1 are skipped for it.
float KXEffectSkinMesh::Progress(uint32_t uElapsed) const {
    return m_dwDuration != 0 ? float(uElapsed) / float(m_dwDuration) : 1.0f;
}

int KXEffectSkinMesh::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    // Life counts from the first update, not from construction. Zero marks a copy not yet started,
    // so the stamp itself must not be zero.
    if (m_dwStartTime == 0) {
        m_dwStartTime = StampNotZero(uNow);
    }
    // A start time set ahead of the clock delays the copy: until then nothing moves, fades or
    // animates.
    if (uNow < m_dwStartTime) {
        return 1;
    }
    const uint32_t e = uNow - m_dwStartTime;
    // An endless copy (duration 0) is ended by its creator, which may still hold it: no cap applies.
    if (m_dwDuration != 0 && (e > m_dwDuration || e > kSkinMeshMaxLifeMs)) {
        MarkEffectDead(this);
        return 1;
    }
    const float p = Progress(e);
    // The first hundredth of the life passes without fade or movement; for a 2000 ms copy that is
    // about the first 20 ms.
    if (p >= 0.01f) {
        if (m_dwDuration != 0) {
            ApplyFade(p);
        }
        // The end point tracks the owner while the copy is under way, so a flight started towards
        // a moving owner still arrives at it.
        if (KXObject* pOwner = Owner(); pOwner != nullptr && p < 1.0f) {
            m_vEnd = Vector3{pOwner->m_fX, pOwner->m_fHeight, pOwner->m_fZ};
        }
        ApplyPattern(uNow, e, p);
    }
    ApplyPosition(m_fX, m_fHeight, m_fZ);
    ApplyAngle(0.0f, m_fYaw, 0.0f);
    // Position and angle are applied first, even for a hidden copy; only the animation is saved
    // when it is not visible.
    if (m_pModel != nullptr && UpdateVisibility() == 1) {
        m_pModel->UpdateAnimation();
        if (m_pRiderModel != nullptr) {
            m_pRiderModel->UpdateAnimation();
        }
    }
    return 1;
}

// Works from m_vColorFrom each frame, so the fade does not build up. Mode 1 goes to black along a
// cosine: halfway the factor is about 0.71. Mode 2 blends towards m_vColorTo, with both weights
// about 0.71 halfway, so the sum is brighter there than at either end. Alpha is left alone, and
// other modes leave the colour as it is.
void KXEffectSkinMesh::ApplyFade(float p) {
    const float fOut = std::cos(p * kPi / 2.0f);
    if (m_nFadeMode == 1) {
        m_vColor.r = m_vColorFrom.r * fOut;
        m_vColor.g = m_vColorFrom.g * fOut;
        m_vColor.b = m_vColorFrom.b * fOut;
    } else if (m_nFadeMode == 2) {
        const float fIn = std::cos((1.0f - p) * kPi / 2.0f);
        m_vColor.r = m_vColorFrom.r * fOut + m_vColorTo.r * fIn;
        m_vColor.g = m_vColorFrom.g * fOut + m_vColorTo.g * fIn;
        m_vColor.b = m_vColorFrom.b * fOut + m_vColorTo.b * fIn;
    }
}

// The direction is taken from the start point, not the current position, and a quarter turn is
// added: a target straight along +X gives pi/2 + pi/2 = pi. The owner's present position takes
// precedence over the stored end point.
void KXEffectSkinMesh::Heading() {
    Vector3 vTo = m_vEnd;
    if (KXObject* pOwner = Owner()) {
        vTo = Vector3{pOwner->m_fX, pOwner->m_fHeight, pOwner->m_fZ};
    }
    m_fYaw = std::atan2(vTo.x - m_vStart.x, vTo.z - m_vStart.z) + kPi / 2.0f;
}

void KXEffectSkinMesh::Lerp(float p) {
    m_fX = m_vStart.x * (1.0f - p) + m_vEnd.x * p;
    m_fHeight = m_vStart.y * (1.0f - p) + m_vEnd.y * p;
    m_fZ = m_vStart.z * (1.0f - p) + m_vEnd.z * p;
}

void KXEffectSkinMesh::ModelStep(int32_t nFrameTime, int32_t nAction) {
    if (m_pModel != nullptr) {
        m_pModel->m_nFrameTime = nFrameTime;
        m_pModel->SetMotion(GetActionMotion(m_nModelType, nAction));
    }
}

void KXEffectSkinMesh::Puff(uint32_t dwColor) {
    // Called once per frame by the patterns that use it, so the density of the trail follows the
    // frame rate.
    AddToEffectGroup(new (std::nothrow) KXSkillPoison(m_fX, m_fHeight, m_fZ, dwColor, 2, 1, 0));
}

// Chooses the movement by m_nMotion. Positions are computed from the start point, the owner or the
// elapsed time rather than added to the last frame's, so an uneven frame rate does not shift the
// path.
void KXEffectSkinMesh::ApplyPattern(uint32_t, uint32_t e, float p) {
    switch (m_nMotion) {
    case 1:
        m_fHeight = m_vStart.y + float(e) / 1000.0f;
        break;
    case 2:
        Heading();
        if (p < 1.0f) {
            Lerp(p);
            Puff(KindPuffColor(m_nKind));
        }
        if (m_nKind != 0) {
            ModelStep(4, 3);
        } else {
            ModelStep(5, 2);
        }
        break;
    case 3: {
        // One turn per second at radius 1, starting at m_fBaseAngle. With a base angle of 0, 250
        // ms gives a quarter turn, which puts the copy one unit along +Z from the centre.
        const float fPhase = float(e % 1000u) * 2.0f * kPi / 1000.0f + m_fBaseAngle;
        if (KXObject* pOwner = Owner()) {
            m_fX = pOwner->m_fX + std::cos(fPhase);
            m_fZ = pOwner->m_fZ + std::sin(fPhase);
            m_fHeight = pOwner->m_fHeight + 0.5f;
        } else {
            m_fX = m_vStart.x + std::cos(fPhase);
            m_fZ = m_vStart.z + std::sin(fPhase);
            m_fHeight = (m_vStart.y + m_vEnd.y) / 2.0f;
        }
        Puff(0xFFFF0000);
        ModelStep(5, 3);
        break;
    }
    case 4:
        Heading();
        if (p < 1.0f) {
            const float fPhase = SecondPhase(e, m_vStart.x) + m_fBaseAngle;
            Lerp(p);
            // The wobble is added after Lerp, which overwrites the position; in the other order it
            // would be lost.
            m_fX += 0.2f * std::cos(fPhase);
            m_fZ += 0.2f * std::sin(fPhase);
            Puff(KindPuffColor(m_nKind));
        }
        ModelStep(5, 2);
        break;
    case 5:
    case 7:
        Companion(e);
        break;
    case 6:
        Heading();
        if (p < 1.0f) {
            Lerp(p);
        }
        if (g_bReducedEffects == 0) {
            SparkleFlight();
        }
        break;
    case 8:
        m_fHeight = m_vStart.y - 2.0f * float(e) / 1000.0f;
        break;
    case 9:
        if (p < 1.0f) {
            // Descends to the start height from 3 units above it; at half the life it is 1.5
            // above.
            m_fHeight = m_vStart.y + 3.0f * (1.0f - p);
        }
        break;
    case 10:
        FollowOwnerSwelling(p);
        break;
    case 11:
        FollowOwner();
        break;
    default:
        break;
    }
}

void KXEffectSkinMesh::FollowOwnerSwelling(float p) {
    if (KXObject* pOwner = Owner()) {
        const Vector3& P1 = pOwner->m_aAnchors[1];
        const Vector3& P2 = pOwner->m_aAnchors[2];
        m_fX = (P1.x + P2.x) / 2.0f;
        m_fZ = (P1.z + P2.z) / 2.0f;
        m_fHeight = P1.y;
        m_fYaw = pOwner->m_fYaw;
    }
    // An endless copy has no end to swell and fade towards: it only follows.
    if (m_pModel == nullptr || m_dwDuration == 0) {
        return;
    }
    if (p > kSwellFrom) {
        // The factor falls from 1 at the threshold to 0 at the end of the life, while the scale
        // grows from 1 to about 1.43. At p = 0.785, halfway through this stretch, they are about
        // 0.71 and 1.215.
        const float f = std::cos((p - kSwellFrom) * kPi / ((1.0f - kSwellFrom) * 2.0f));
        m_vColor.r *= f;
        m_vColor.g *= f;
        m_vColor.b *= f;
        const float s = (p - kSwellFrom) + 1.0f;
        m_pModel->m_vScale = Vector3{s, s, s};
    }
    // The frame time grows with the duration, so longer copies animate more slowly: 2000 ms gives
    // 30. The division is whole, so durations under 67 ms give 0.
    m_pModel->m_nFrameTime = int32_t(m_dwDuration * 15u / 1000u);
    m_pModel->SetMotion(GetActionMotion(m_nModelType, 2));
}

// Takes the horizontal place from anchor 2 but the height from anchor 1. Without an owner the copy
// stays where it is, though its motion is still set.
void KXEffectSkinMesh::FollowOwner() {
    if (KXObject* pOwner = Owner()) {
        m_fX = pOwner->m_aAnchors[2].x;
        m_fZ = pOwner->m_aAnchors[2].z;
        m_fHeight = pOwner->m_aAnchors[1].y;
        m_fYaw = pOwner->m_fYaw;
    }
    if (m_pModel != nullptr) {
        m_pModel->m_nFrameTime = int32_t(m_dwDuration * 20u / 1000u);
        m_pModel->SetMotion(GetActionMotion(m_nModelType, 2));
    }
}

namespace {

// Puts a sparkle billboard a little beside the point, drifting up (or down) over its life.
void PlaceSparkle(KXEffectBillBoard* pSparkle, float fX, float fHeight, float fZ, float fMoveY) {
    const float dx = float(CoreRand() % 10 - 5) * 0.02f;
    const float dz = float(CoreRand() % 10 - 5) * 0.02f;
    pSparkle->m_vPosition = Vector3{fX + dx, fHeight, fZ + dz};
    pSparkle->m_vBase = pSparkle->m_vPosition;
    pSparkle->m_nBlendMode = 1;
    pSparkle->m_bLiftHalfHeight = 0;
    pSparkle->m_nMotion = 1;
    pSparkle->m_fMoveY = fMoveY;
}

} // namespace

void KXEffectSkinMesh::SparkleFlight() {
    const float r = float(CoreRand() % 5);
    // One draw sets all three sizes, so they grow together: 0 gives 0.02 throughout, 4 gives 0.22,
    // 0.42 and 0.22.
    auto* pSparkle = new (std::nothrow)
        KXEffectBillBoard(0, 1500, 0.05f * r + 0.02f, 0.1f * r + 0.02f, 0.05f * r + 0.02f, 0.0005f, 1, 80);
    if (pSparkle == nullptr) {
        return;
    }
    PlaceSparkle(pSparkle, m_fX, m_fHeight, m_fZ, 1.0f);
    pSparkle->SetColor(0xFFAA8877);
    AddToEffectGroup(pSparkle);
}

// Keeps the copy hovering near its owner with a small circular wobble once a second; without an
// owner nothing changes. Pattern 7 shifts the place by 45 degrees and the wobble by 30, so it does
// not coincide with a pattern 5 companion of the same owner.
void KXEffectSkinMesh::Companion(uint32_t e) {
    KXObject* pOwner = Owner();
    if (pOwner == nullptr) {
        return;
    }
    const bool bSecond = m_nMotion == 7;
    const float f = bSecond ? 1.9f : 2.0f;
    const float a = bSecond ? kPi / 4.0f : 0.0f;
    float fPhase = SecondPhase(e, m_vStart.x);
    if (bSecond) {
        fPhase += kPi / 6.0f;
    }
    const float fBackX = pOwner->m_fX + 0.3f * std::cos(pOwner->m_fYaw - kPi - a);
    const float fBackZ = pOwner->m_fZ + 0.3f * std::sin(pOwner->m_fYaw - kPi - a);
    m_fX = fBackX + 0.1f * std::cos(fPhase);
    m_fZ = fBackZ + 0.1f * std::sin(fPhase);
    // The hover height follows the owner's scale: for pattern 5 a scale of 1.5 gives 3 units, with
    // a bob of at most 0.05 either way.
    m_fHeight = pOwner->m_fHeight + f * pOwner->m_fScale + 0.05f * std::sin(fPhase + a);
    m_fYaw = pOwner->m_fYaw;
    const float r = float(CoreRand() % 5);

    if (bSecond) {
        if (m_pModel != nullptr) {
            m_pModel->m_nFrameTime = 4;
            m_pModel->SetMotion(GetActionMotion(m_nModelType, 3));
        }
        // Reduced effects drop only the sparkle; the position and motion set above still apply.
        if (g_bReducedEffects != 0) {
            return;
        }
        auto* pSparkle = new (std::nothrow)
            KXEffectBillBoard(0, 1500, 0.00999998f * r + 0.02f, 0.201f, 0.00999998f * r + 0.02f, 0.0001f, 1, 80);
        if (pSparkle == nullptr) {
            return;
        }
        PlaceSparkle(pSparkle, m_fX, m_fHeight, m_fZ, 0.5f);
        if (m_nKind == 3) {
            pSparkle->SetColor(0xFFFF0000);
        }
        AddToEffectGroup(pSparkle);
        return;
    }

    float s = 1.0f;
    if (m_pModel != nullptr) {
        // Kinds other than 3 to 6 keep the frame time the model already has.
        if (m_nKind == 3) {
            m_pModel->m_nFrameTime = 5;
        } else if (m_nKind >= 4 && m_nKind <= 6) {
            m_pModel->m_nFrameTime = 10;
        }
        m_pModel->SetMotion(GetActionMotion(m_nModelType, 2));
    }
    if (m_nKind >= 4 && m_nKind <= 6) {
        s = 2.0f;
    }
    if (g_bReducedEffects != 0) {
        return;
    }
    KXEffectBillBoard* pSparkle = nullptr;
    if (m_nKind == 5) {
        pSparkle = new (std::nothrow) KXEffectBillBoard(2, 2500, 0.03f * s, 0.03f * s, 0.03f * s, 0.0f, 1, 80);
    } else if (m_nKind == 6) {
        pSparkle = new (std::nothrow) KXEffectBillBoard(200, 1500, 0.02f * s, 0.02f * s, 0.02f * s, 0.0f, 1, 80);
    } else {
        // Only the fixed part of the size follows s; the random part does not. With a draw of 0,
        // kind 4 gets sides of about 0.02 where kind 3 gets about 0.01.
        const float fSide = 0.00999998f * r + 0.00999998f * s;
        pSparkle =
            new (std::nothrow) KXEffectBillBoard(0, 1500, fSide, 0.1f * r + 0.00999998f * s, fSide, 0.0001f, 1, 80);
    }
    if (pSparkle == nullptr) {
        return;
    }
    // Negative values make these sparkles sink, three times as fast for kind 5.
    PlaceSparkle(pSparkle, m_fX, m_fHeight, m_fZ, m_nKind == 5 ? -1.5f : -0.5f);
    if (m_nKind == 3) {
        pSparkle->SetColor(0xFFFFAAFF);
    } else if (m_nKind == 4) {
        pSparkle->SetColor(0xFFAAFFEE);
    } else if (m_nKind == 5) {
        pSparkle->SetColor(0xFFEEEEFF);
    }
    AddToEffectGroup(pSparkle);
}

// Only the meshes go; the model objects stay, so RestoreDeviceObjects can build them again in
// place.
void KXEffectSkinMesh::InvalidateDeviceObjects() {
    if (m_pModel != nullptr) {
        m_pModel->ReleaseMeshes();
    }
    if (m_pRiderModel != nullptr) {
        m_pRiderModel->ReleaseMeshes();
    }
}

void KXEffectSkinMesh::RestoreDeviceObjects() {
    if (m_pModel == nullptr) {
        m_pModel = new (std::nothrow) SkinnedModel(m_aParts, m_aTint, m_nModelType, 0, nullptr, 0, 0, 0);
    }
    if (m_pModel != nullptr) {
        // Runs for kept models as well as new ones, because the meshes of a kept model were
        // released with the device.
        m_pModel->Build();
    }
    if (m_nRiderModelKind > 0 && m_pRiderModel == nullptr) {
        m_pRiderModel = new (std::nothrow) SkinnedModel(m_aRiderParts, m_aTint, m_nRiderModelKind, 0, nullptr, 0, 0, 0);
    }
    if (m_pRiderModel != nullptr) {
        m_pRiderModel->Build();
    }
}
