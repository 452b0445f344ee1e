// KXArrow: construction by type, the flight, the puffs and trail, the impact and the mesh draw.
#include "world/kx_arrow.h"

#include <cmath>
#include <numbers>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/core_rand.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/effect_particle.h"
#include "effects/shade.h"
#include "models/mesh_manager.h"
#include "models/model_device.h"
#include "render/render_device.h"
#include "render/texture_manager.h"

using namespace plat;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kTrailTexture = 410;
// Head start in the trail's lifetime beyond the planned flight, so that the trail is still there
// when a late frame runs OnArrive, which then cuts the lifetime short.
constexpr uint32_t kAfterFlightMs = 2000;

// Not clamped: t = 0 gives a and t = 1 gives b. FrameUpdate calls it only after its arrival test,
// so t stays below 1 there.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return Vector3{a.x * (1.0f - t) + b.x * t, a.y * (1.0f - t) + b.y * t, a.z * (1.0f - t) + b.z * t};
}

// The constructor replaces this colour for kArrowTrailOnly and kArrowBolt, so for those two the
// element does not affect the beam.
uint32_t TrailColorOf(int32_t nElement) {
    switch (nElement) {
    case 5:
        return 0x222288;
    case 6:
        return 0x338843;
    case 7:
        return 0x884388;
    case 8:
        return 0x883333;
    default:
        return 0x777777;
    }
}

// Trail width of a type; 0 for the types without a beam.
float TrailWidthOf(int32_t nType) {
    // The width also decides whether a trail exists at all: the constructor creates the beam only
    // for a result above 0.
    switch (nType) {
    case 151:
        return 0.08f;
    case 152:
        return 0.1f;
    case 153:
        return 0.4f;
    case kArrowTrailOnly:
        return 0.05f;
    case kArrowBolt:
        return 0.5f;
    default:
        return 0.0f;
    }
}

// Hands the node over for good. Without an effect group it is deleted at once, so callers finish
// setting it up first and must not touch it afterwards.
void AddToEffects(TreeNode* pNode) {
    TreeNode* pGroup = CurrentEffectGroup();
    if (pGroup != nullptr) {
        pGroup->AddChild(pNode);
    } else {
        delete pNode;
    }
}

// The shade comes back unattached; the caller has to pass it on to AddToEffects, which attaches or
// deletes it.
KXShade* MakeShade(int32_t nCells, uint32_t dwColor, float fX, float fZ, uint32_t uLifeTime) {
    auto* pShade = new KXShade(nCells, 7, 1.0f);
    pShade->SetColor(dwColor);
    pShade->m_nBlendMode = 1;
    pShade->SetPosition(fX, fZ);
    pShade->m_nLifeTime = uLifeTime;
    return pShade;
}

// The mesh is looked up again on each use and the arrow stores only its number, so a null result
// must be handled at each draw.
KXMesh* ArrowMesh(int32_t nMesh, int32_t bEffectTextures) {
    return GetManagedMesh(nMesh, bEffectTextures, kArrowMeshKeepMs);
}

} // namespace

// Unlisted combinations give 0, and the arrow still flies and arrives. For type 153, sub-kind 11
// gives 2814, 12 gives 0 and 99 gives 2921.
int32_t ArrowMeshOf(int32_t nType, int32_t nSubKind) {
    switch (nType) {
    case 151:
        return 800;
    case 152:
        return nSubKind == 0 ? 871 : nSubKind == 1 ? 872 : nSubKind == 2 ? 863 : 0;
    case 153: {
        static const int32_t kMeshes[12] = {873, 874, 875, 876, 877, 892, 907, 908, 909, 37, 767, 2814};
        if (nSubKind >= 0 && nSubKind < 12) {
            return kMeshes[nSubKind];
        }
        return nSubKind == 99 ? 2921 : 0;
    }
    case 104:
        return 879;
    case 105:
        return nSubKind == 0 ? 885 : nSubKind == 1 ? 919 : 0;
    case kArrowBolt:
    case kArrowSwirl:
        return 2840;
    case kArrowSwirlWide:
        return 800;
    default:
        return 0;
    }
}

// The distance is cut to whole units before it is multiplied: type 151 over 7.9 units takes 7 * 50
// = 350 ms. The two swirls take a fixed time whatever the distance.
uint32_t ArrowFlightTime(int32_t nType, int32_t nSubKind, float fDistance) {
    const int64_t nUnits = static_cast<int64_t>(fDistance);
    auto T = [nUnits](int64_t k) { return nUnits * k; };
    int64_t nTime = 0;
    switch (nType) {
    case 151:
    case kArrowTrailOnly:
        nTime = T(50);
        break;
    case 152:
        nTime = nSubKind == 2 ? T(70) : T(50);
        break;
    case 153:
    case 105:
    case kArrowBolt:
        nTime = T(100);
        break;
    case 104:
        nTime = T(150);
        break;
    case kArrowSwirl:
        nTime = 1000;
        break;
    case kArrowSwirlWide:
        nTime = 800;
        break;
    default:
        break;
    }
    // The result is already clamped here. The lower bound matters most: FrameUpdate divides by the
    // flight time, and a distance below one unit or an unlisted type would otherwise give 0. At
    // the other end, type 153 over 60 units is cut from 6000 to 5000 ms.
    return static_cast<uint32_t>(nTime < 1 ? 1 : nTime > kArrowMaxFlightMs ? kArrowMaxFlightMs : nTime);
}

int GetCriticalFlagOf(int32_t nId) {
    if (nId == 0 || g_pObjectManager == nullptr) {
        return 0;
    }
    // Other nodes of the objects group carry no such flag.
    const auto* pHuman = dynamic_cast<const KXHuman*>(g_pObjectManager->FindObjectByValue(nId));
    return pHuman != nullptr ? pHuman->m_bHeavyHit : 0;
}

// The flight clock starts at construction. Mesh and flight time are worked out first because the
// trail's lifetime below depends on the flight time. m_nShooterId is not part of the descriptor
// and stays 0 until a creator sets it; with 0 the impact is never critical.
KXArrow::KXArrow(ArrowDesc desc)
    : TreeNode(0), m_dwStartTime(EffectNow()), m_vStart(desc.vStart), m_vEnd(desc.vEnd), m_vCurrent(desc.vStart),
      m_nSubKind(desc.nSubKind), m_nType(desc.nType), m_nTargetId(desc.nTargetId), m_bPlainImpact(desc.bPlainImpact) {
    m_nMesh = ArrowMeshOf(m_nType, m_nSubKind);
    m_nFlightTime = ArrowFlightTime(m_nType, m_nSubKind, Vector3Distance(m_vStart, m_vEnd));
    int32_t nElement = desc.nElement;
    // These types ignore the descriptor's element. The fixed 5 also makes DrawMesh take its
    // element branches, including the one that resets stage 0 after the draw.
    if (m_nType == kArrowBolt || m_nType == kArrowSwirl || m_nType == kArrowSwirlWide) {
        nElement = 5;
    }
    // From here on the element is 0 or 5..8. DrawMesh and MakeImpact index their tables with it
    // unchecked, so another value would read outside them.
    m_nElement = nElement >= 5 && nElement <= 8 ? nElement : 0;

    // The glow mesh.
    auto MakeGlow = [this](uint32_t dwColor, float fScale) {
        m_pGlow = std::make_unique<KXEffectMesh>(28, dwColor, 0.0f, 1);
        m_pGlow->m_fScaleX = fScale;
        m_pGlow->m_fScaleY = fScale;
    };
    if (m_nType == 151) {
        // Sub-kinds cycle through the three colours: 1 takes the first, 3 the last, and 4 the
        // first again. Sub-kind 0 has no glow.
        if (m_nSubKind > 0) {
            static const uint32_t kColors[3] = {0x885522, 0x00AA00, 0xAA00FF};
            MakeGlow(kColors[(m_nSubKind - 1) % 3], 1.3f);
        }
        PlaySoundById(133, 0, 0);
    } else if (m_nType == 152) {
        if (m_nSubKind == 2) {
            MakeGlow(0xFF001020, 2.0f);
        }
        PlaySoundById(134, 0, 0);
    }

    const float fWidth = TrailWidthOf(m_nType);
    if (fWidth > 0.0f) {
        uint32_t dwColor = TrailColorOf(m_nElement);
        if (m_nType == kArrowTrailOnly) {
            dwColor = 0xFFAAAAFF;
        } else if (m_nType == kArrowBolt) {
            dwColor = 0xFF7777FF;
        }
        // Both ends begin at the start point, 0.1 apart in height; FrameUpdate stretches the beam
        // once a fifth of the flight has passed.
        auto* pTrail = new KXEffectBillBoard3(m_vStart.x, m_vStart.y, m_vStart.z, m_vStart.x, m_vStart.y - 0.1f,
                                              m_vStart.z, kTrailTexture, dwColor, 1000, fWidth, fWidth);
        pTrail->m_nBlendMode = 1;
        pTrail->m_bFade = 1;
        pTrail->m_nLifeTime = m_nFlightTime + kAfterFlightMs;
        TreeNode* pGroup = CurrentEffectGroup();
        // The reference is set only once the group has taken the beam. Without a group m_pTrail
        // stays empty, and later code treats that as having no trail.
        if (pGroup != nullptr) {
            pGroup->AddChild(pTrail);
            m_pTrail.Set(pTrail);
        } else {
            delete pTrail;
        }
    }
}

KXArrow::~KXArrow() = default;

// One step of the flight. It reads EffectNow instead of the passed time, since m_dwStartTime came
// from that same clock. The position follows from elapsed time, not from the number of frames, so
// skipped frames do not slow the arrow.
int KXArrow::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    // A missing mesh only skips its draw: the arrow still flies and arrives by its clock.
    ArrowMesh(m_nMesh, 0);
    // Runs before the move, so visibility is judged by the position of the previous update.
    UpdateVisibility();
    // The comparison keeps the unsigned subtraction from wrapping, which would give a huge t and
    // an instant arrival. With a flight time of 350 ms, 70 ms after the start t is 0.2.
    const float t = uNow > m_dwStartTime ? float(uNow - m_dwStartTime) / float(m_nFlightTime) : 0.0f;

    // The swirls never move m_vCurrent from the start point. Three offsets circle it, 2 radians
    // apart (4 * 0.5), while the radius shrinks with t: from 1.5 to 0.5 for kArrowSwirl and from
    // 1.9 to 0.9 for the wide one.
    if (m_nType == kArrowSwirl || m_nType == kArrowSwirlWide) {
        const float k = (m_nType == kArrowSwirl ? 1.5f : 1.9f) - t;
        const float afPhase[3] = {t, t - 0.5f, t - 1.0f};
        for (int i = 0; i < 3; ++i) {
            m_avSwirl[i][0] = std::sin(4.0f * afPhase[i]) * k;
            m_avSwirl[i][1] = std::cos(4.0f * afPhase[i]) * k;
        }
        if (t > 1.0f) {
            OnArrive();
            MarkEffectDead(this);
        }
        return 0;
    }

    const Vector3 vD{m_vEnd.x - m_vStart.x, m_vEnd.y - m_vStart.y, m_vEnd.z - m_vStart.z};
    m_fYaw = std::atan2(vD.x, vD.z) + kPi / 2.0f;
    m_fPitch = std::atan2(vD.x, vD.y);
    // Type 153 spins instead of facing its path, one full turn every 300 ms; 75 ms into a turn the
    // yaw is a quarter turn. MakeImpact therefore has to work out the flight yaw again.
    if (m_nType == 153) {
        m_fYaw = float(uNow % 300u) / 300.0f * 2.0f * kPi;
    }
    // Tested before the move, so m_vCurrent keeps the last point in flight, short of m_vEnd.
    // MakeImpact takes its direction from that gap; moving the arrow to the end first would leave
    // it none.
    if (t >= 1.0f) {
        OnArrive();
        MarkEffectDead(this);
        return 1;
    }
    m_vCurrent = Lerp(m_vStart, m_vEnd, t);
    // Two full sine waves over the flight, at most 0.1 up or down; the first peak comes at t =
    // 0.125.
    if (m_nType == 152 && m_nSubKind == 2) {
        m_vCurrent.y += std::sin(4.0f * kPi * t) * 0.1f;
    }
    // The glow is outside the scene graph, so nothing else moves or updates it. Its texture steps
    // through four numbers, 80 ms each: at uNow = 250 the step is 3, giving 14, or 104 for type
    // 152.
    if (m_pGlow) {
        m_pGlow->m_fYaw = m_fYaw + kPi;
        m_pGlow->m_vPosition = m_vCurrent;
        m_pGlow->m_nTexture = int32_t(uNow % 320u) / 80 + (m_nType == 152 ? 101 : 11);
        m_pGlow->FrameUpdate(uNow);
    }
    // One puff per update, so the density of the stream depends on the frame rate.
    if (m_nType != kArrowTrailOnly) {
        MakePuff(uNow);
    }
    if (m_nType == 105 && m_nSubKind == 1 && t > 0.2f) {
        MakeSpark();
    }
    // The tail follows at a third of the head's speed: at t = 0.6 the head has covered 0.6 of the
    // path and the tail 0.2. The bolt's tail stays at the start point.
    KXEffectBillBoard3* pTrail = m_pTrail.Get();
    if (pTrail != nullptr && t > 0.2f && uNow < m_dwStartTime + m_nFlightTime + kAfterFlightMs) {
        Vector3 vTail = m_vStart;
        if (m_nType != kArrowBolt) {
            vTail = Vector3{m_vStart.x + vD.x * t / 3.0f, m_vStart.y + vD.y * t / 3.0f, m_vStart.z + vD.z * t / 3.0f};
        }
        pTrail->SetEnds(m_vCurrent.x, m_vCurrent.y, m_vCurrent.z, vTail.x, vTail.y, vTail.z);
    }
    return 1;
}

void KXArrow::MakePuff(uint32_t) {
    // Five sizes in steps of 0.2; r = 3 gives 0.8.
    const int32_t r = CoreRand() % 5;
    const float s = 0.2f * float(r) + 0.2f;
    auto* pPuff = new KXEffectBillBoard(0, 1000, s, s, s, 0.001f, 1, 80);
    pPuff->m_vPosition = Vector3{m_vCurrent.x, m_vCurrent.y - 0.5f, m_vCurrent.z};
    pPuff->m_bLiftHalfHeight = 1;
    pPuff->m_nBlendMode = 1;
    uint32_t dwColor = 0xFFAAAAEE;
    if (m_nType == 151 && m_nSubKind == 1) {
        dwColor = 0xFFFFAA00;
    } else if (m_nType == 151 && m_nSubKind == 2) {
        dwColor = 0xFF00AA00;
    }
    pPuff->SetColor(dwColor);
    AddToEffects(pPuff);
}

void KXArrow::MakeSpark() {
    const int32_t r = CoreRand() % 5;
    const float s = 0.04f * float(r) + 0.3f;
    auto* pSpark = new KXEffectBillBoard(11, 1000, s, s, s, 0.001f, 1, 80);
    pSpark->SetColor(0xFFAA8855);
    pSpark->m_nBlendMode = 1;
    pSpark->m_nColorMode = 1;
    pSpark->m_nMotion = 1;
    pSpark->m_fMoveY = 1.0f;
    // Position and base both start at the arrow's current point, so the spark stays behind as the
    // arrow flies on.
    pSpark->m_vPosition = m_vCurrent;
    pSpark->m_vBase = m_vCurrent;
    AddToEffects(pSpark);
}

// Affects drawing only; a hidden arrow still flies and arrives. Outside a field scene it always
// counts as visible. In a field a ground test comes first, and IsOnScreen is asked only if that
// passes; without a camera the arrow is hidden.
int KXArrow::UpdateVisibility() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        m_bVisible = 1;
        return 1;
    }
    const KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    bool bQualifies = false;
    if (pCamera != nullptr) {
        const float x = m_vCurrent.x;
        const float z = m_vCurrent.z;
        // Either the x and z distances from the look-ahead point must add up to less than 18 (10
        // and 7 pass, 10 and 8 do not), or the point must lie strictly inside the view rectangle,
        // stored as low x, low z, high x, high z.
        if (pCamera->m_nFacingParity != 0) {
            bQualifies = std::fabs(pCamera->m_afLookAhead[0] - x) + std::fabs(pCamera->m_afLookAhead[1] - z) < 18.0f;
        } else {
            const float* r = pCamera->m_afViewRect;
            bQualifies = x > r[0] && x < r[2] && z > r[1] && z < r[3];
        }
    }
    m_bVisible = bQualifies ? IsOnScreen() : 0;
    return m_bVisible;
}

int KXArrow::IsOnScreen() const {
    return IsPointOnScreen(m_vCurrent.x, m_vCurrent.y, m_vCurrent.z, 1.0f) ? 1 : 0;
}

// Glow and trail are wound up for every type before the early returns. After that kArrowTrailOnly
// and kArrowSwirl add nothing, the wide swirl leaves one shade, type 105 and the bolt end with
// sound 26, and the rest play sound 24 and go through MakeImpact.
void KXArrow::OnArrive() {
    const uint32_t uNow = EffectNow();
    m_pGlow.reset();
    KXEffectBillBoard3* pTrail = m_pTrail.Get();
    if (pTrail != nullptr && uNow < m_dwStartTime + m_nFlightTime + kAfterFlightMs) {
        // The lifetime counts from the trail's own start, so its present age plus 100 leaves it
        // 100 ms more. A trail started at 1000 and cut at 1350 gets 450.
        pTrail->m_nLifeTime = uNow - pTrail->m_nStartTime + 100;
        pTrail->SetShrinkStart(uNow);
    }
    if (m_nType == kArrowTrailOnly || m_nType == kArrowSwirl) {
        return;
    }
    if (m_nType == kArrowSwirlWide) {
        AddToEffects(MakeShade(3, 0x80FFFFFF, m_vCurrent.x, m_vCurrent.z, 400));
        return;
    }
    // These extras come on top of the common sound and impact below, which this sub-kind still
    // reaches.
    if (m_nType == 152 && m_nSubKind == 2) {
        AddToEffects(MakeShade(1, 0xFF003377, m_vCurrent.x, m_vCurrent.z, 800));
        static const uint32_t kColors[2] = {0xFFFFFFFF, 0xFF003377};
        for (int i = 0; i < 2; ++i) {
            const float s = 0.5f + 0.2f * float(i);
            auto* pGlow = new KXEffectBillBoard(56, 700, s, s, s, 0.001f, 1, 80);
            pGlow->SetColor(kColors[i]);
            pGlow->m_nBlendMode = 1;
            pGlow->m_nColorMode = 1;
            pGlow->m_vPosition = m_vCurrent;
            AddToEffects(pGlow);
        }
    } else if (m_nType == kArrowBolt) {
        auto* pRing = new KXEffectBillBoard2(8, 1000, 0.01f, 0.01f, 0.01f, 0.003f, 0);
        pRing->m_nBlendMode = 1;
        // Placed by m_vEnd, because m_vCurrent is still the last point before the end.
        pRing->m_vPosition = Vector3{m_vEnd.x, m_vEnd.y - 0.6f, m_vEnd.z};
        AddToEffects(pRing);
        AddToEffects(MakeShade(4, 0xFF7777FF, m_vEnd.x, m_vEnd.z, 800));
    }
    if (m_nType == 105 || m_nType == kArrowBolt) {
        PlaySoundById(26, 0, 0);
        return;
    }
    PlaySoundById(24, 0, 0);
    MakeImpact(uNow);
}

void KXArrow::MakeImpact(uint32_t uNow) {
    const Vector3 p = m_vCurrent;
    // Level direction of the remaining path, made unit length. If nothing remains it stays zero:
    // the division is skipped and the offsets below fall on p itself.
    Vector3 dir{m_vEnd.x - p.x, 0.0f, m_vEnd.z - p.z};
    const float fLength = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    if (fLength > 0.0f) {
        dir.x /= fLength;
        dir.z /= fLength;
    }
    static const uint32_t kFlash[5] = {0x80FFFFFF, 0x80CCCCFF, 0x80CCFFCC, 0x80FFCCFF, 0x80FFCCCC};
    static const uint32_t kGround[5] = {0x334388, 0x222288, 0x338843, 0x884388, 0x883333};
    // Element 0 uses entry 0 and elements 5..8 use entries 1..4, so 7 picks 0x80CCFFCC... and its
    // ground colour from entry 3.
    const int nColor = m_nElement >= 5 ? m_nElement - 4 : 0;
    uint32_t dwFlash = kFlash[nColor];
    uint32_t dwGround = kGround[nColor];
    if (m_bPlainImpact == 1) {
        dwFlash = dwGround = 0xFFFFFFFF;
    }
    // Replaces the spin angle with the yaw of the flight path, which the flash and the blades
    // below are turned by.
    if (m_nType == 153) {
        m_fYaw = std::atan2(m_vEnd.x - m_vStart.x, m_vEnd.z - m_vStart.z) + kPi / 2.0f;
    }

    auto* pFlash = new KXEffectMesh(531, dwFlash, m_fYaw, 4);
    pFlash->m_nTexture = 229;
    pFlash->m_nLifeTime = 200;
    pFlash->m_nPeriod = 200;
    pFlash->m_vPosition = p;
    pFlash->m_fScaleX = pFlash->m_fScaleY = 1.0f;
    pFlash->m_nBlendMode = 1;
    pFlash->m_bPulse = 0;
    AddToEffects(pFlash);

    // The shooter's flag is read at impact, not at launch. A critical hit overrides the ground
    // colour, even the white of a plain impact.
    const bool bCritical = GetCriticalFlagOf(m_nShooterId) != 0;
    auto* pGround = new KXShade(7, 118, 1.0f);
    pGround->SetColor(bCritical ? 0x883333 : dwGround);
    pGround->m_nBlendMode = 1;
    pGround->SetPosition(p.x + dir.x / 2.0f, p.z + dir.z / 2.0f);
    pGround->m_nLifeTime = 200;
    AddToEffects(pGround);

    // The target is looked up by id only now, as it may have gone during the flight; then there is
    // simply no hit flash.
    if (m_nTargetId != 0 && g_pObjectManager != nullptr) {
        if (auto* pTarget = dynamic_cast<KXHuman*>(g_pObjectManager->FindObjectByValue(m_nTargetId))) {
            pTarget->m_bHitFlash = 1;
            pTarget->m_dwHitFlashTime = uNow;
        }
    }

    if (!bCritical) {
        return;
    }
    ParticleBurstDesc burst;
    burst.x = p.x + dir.x * 0.3f;
    burst.height = p.y;
    burst.z = p.z + dir.z * 0.3f;
    burst.kind = 5;
    burst.count = 50;
    burst.sizeStep = 1.0f;
    burst.colour = 0x883333;
    burst.randomColour = 0;
    burst.texture = 231;
    burst.spread = 1.0f;
    burst.additive = 1;
    burst.directionX = dir.x;
    burst.directionY = dir.y;
    burst.directionZ = dir.z;
    burst.lifetime = 300;
    AddToEffects(new KXEffectParticle(burst));
    // Two blades cross at a small angle, 0.05 radians to either side of the same direction, with
    // motions 14 and 15.
    for (int i = 0; i < 2; ++i) {
        auto* pBlade = new KXEffectBillBoard(230, 600, 3.0f, 3.0f, 3.0f, 0.002f, 1, 80);
        pBlade->m_bFaceCamera = 0;
        pBlade->m_vPosition = Vector3{p.x + dir.x * 0.5f, p.y, p.z + dir.z * 0.5f};
        pBlade->m_vSpinAxis = dir;
        pBlade->m_fAngle = m_fYaw + kPi / 2.0f + (i == 0 ? 0.05f : -0.05f);
        pBlade->m_nMotion = 14 + i;
        pBlade->m_nBlendMode = 1;
        pBlade->SetColor(0x883333);
        AddToEffects(pBlade);
    }
}

// The null test on the device matters because DrawMesh dereferences it unchecked. A trail-only
// arrow has nothing to draw here: its beam belongs to the effect group.
int KXArrow::Draw() {
    if (m_bVisible != 1 || m_nType == kArrowTrailOnly || g_pRenderDevice == nullptr) {
        return 1;
    }
    DrawMesh(EffectNow());
    if (m_pGlow) {
        m_pGlow->Draw();
    }
    return 1;
}

// Changes device-wide texture stages and alpha testing, so the closing lines must run on every
// path, even without a mesh; later draws would otherwise inherit these settings.
void KXArrow::DrawMesh(uint32_t) {
    RenderDevice& rDevice = *g_pRenderDevice;
    KXMesh* pMesh = ArrowMesh(m_nMesh, m_nType == kArrowBolt ? 1 : 0);
    rDevice.SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    if (m_nElement == 0) {
        rDevice.SetTexture(1, nullptr);
        rDevice.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    } else {
        static const int32_t kTextures[4] = {163, 176, 256, 270};
        IDirect3DTexture9* pLayer = g_pTextureManager != nullptr
                                        ? g_pTextureManager->GetEffectTexture(kTextures[m_nElement - 5], 5000)
                                        : nullptr;
        rDevice.SetTexture(1, pLayer);
        rDevice.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        rDevice.SetTextureStageState(1, D3DTSS_COLOROP, UsesSimpleBlend() ? D3DTOP_ADD : D3DTOP_ADDSMOOTH);
    }
    if (pMesh != nullptr) {
        const Vector3& c = m_vCurrent;
        // The swirls scale the shared mesh for their draws only; the next user finds it as it was.
        const float fOldScaleXZ = pMesh->m_fScaleXZ;
        const float fOldScaleY = pMesh->m_fScaleY;
        switch (m_nType) {
        case 151:
            // m_fPitch is a quarter turn for a level flight along +x, so taking off kPi / 2 leaves
            // the mesh untilted there.
            pMesh->RenderAt(c.x, c.y, c.z, m_fYaw, m_fPitch - kPi / 2.0f, 0.0f, 0, 0);
            break;
        case 104:
        case 152:
            pMesh->RenderAt(c.x, c.y, c.z, m_fYaw - kPi / 2.0f, kPi / 2.0f, 0.0f, 0, 0);
            break;
        case kArrowBolt:
            // The fixed angles are -40 and 45 degrees in radians.
            pMesh->RenderAt(c.x, c.y, c.z, m_fYaw - kPi / 2.0f, -0.6981317f, 0.7853982f, 0, 0);
            break;
        case kArrowSwirl: {
            pMesh->m_fScaleXZ = pMesh->m_fScaleY = 0.55f;
            // The first point's x offset sets the height of all three copies, so they rise and
            // sink together: an offset of 0.9 gives 0.6.
            const float h = m_avSwirl[0][0] / 3.0f + 0.3f;
            for (const auto& rOffset : m_avSwirl) {
                pMesh->RenderAt(c.x + rOffset[0], c.y + h, c.z + rOffset[1], 4.0f * rOffset[0], 0.0f, 0.0f, 0, 0);
            }
            break;
        }
        case kArrowSwirlWide: {
            IDirect3DTexture9* pLayer =
                g_pTextureManager != nullptr ? g_pTextureManager->GetEffectTexture(6, 5000) : nullptr;
            // Replaces the element layer and both colour operations set above. Stage 0 gets back
            // to modulate only through the m_nElement != 0 block below, which this type reaches
            // because its element is fixed at 5.
            rDevice.SetTexture(1, pLayer);
            rDevice.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADDSMOOTH);
            rDevice.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADDSIGNED2X);
            pMesh->m_fScaleXZ = pMesh->m_fScaleY = 1.5f;
            const float h = m_avSwirl[0][0] / 3.0f + 0.1f;
            static const float kYawShift[3] = {-1.6f, 0.0f, 4.2f};
            for (int i = 0; i < 3; ++i) {
                const float x = m_avSwirl[i][0];
                pMesh->RenderAt(c.x + x, c.y + h, c.z + m_avSwirl[i][1], 2.0f * x + kYawShift[i], 2.0f * x, x / 2.0f, 0,
                                0);
            }
            break;
        }
        default:
            pMesh->RenderAt(c.x, c.y, c.z, m_fYaw, kPi / 2.0f, 0.0f, 0, 0);
            break;
        }
        pMesh->m_fScaleXZ = fOldScaleXZ;
        pMesh->m_fScaleY = fOldScaleY;
    }
    if (m_nElement != 0) {
        rDevice.SetTexture(1, nullptr);
        rDevice.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        rDevice.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    }
    // Runs for element 0 as well, so stage 1 ends up disabled and reading its own coordinate set
    // whichever branch was taken.
    rDevice.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    rDevice.SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    rDevice.SetRenderState(D3DRS_ALPHATESTENABLE, 1);
}
