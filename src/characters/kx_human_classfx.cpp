// The class change effect of a character: a one-time show chosen by the last digit of the look code in one
// of three variants, with a white burst 1250 ms later.
#include <algorithm>

#include "characters/kx_human.h"
#include "characters/kx_human_skillfx.h"
#include "characters/kx_human_skillfx_cases.h"
#include "core/game_clock.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/effect_skinmesh.h"
#include "effects/skill_blade.h"
#include "effects/skill_judgement.h"
#include "effects/skill_spchange.h"
#include "models/skinned_model.h"
#include "world/kx_arrow.h"

namespace {

// A billboard with a start point at its place, bottom-anchored or not, with a motion mode and its rise
// and sway amplitude.
KXEffectBillBoard* MovingBillBoard(int32_t nTexture, int32_t nLife, float fX, float fY, float fZ, float fGrowth,
                                   uint32_t dwColour, const Vector3& vAt, int32_t bBottom, int32_t nMotion,
                                   float fAmplitude) {
    // The creation can fail; the null is passed on, and the callers here ignore the result because
    // each billboard stands alone.
    KXEffectBillBoard* p = MakeSkillBillBoard(nTexture, nLife, fX, fY, fZ, fGrowth, 1, 80, dwColour, vAt, 1);
    if (p != nullptr) {
        p->m_vBase = vAt;
        p->m_bLiftHalfHeight = bBottom;
        p->m_nMotion = nMotion;
        // One amplitude serves both directions, so rise and sway cannot be set apart through this
        // helper.
        p->m_fMoveY = fAmplitude;
        p->m_fMoveX = fAmplitude;
    }
    return p;
}

// The character's body alone (never its mount), grown and playing one action.
KXEffectSkinMesh* ClassChangeCopy(const KXHuman& h, float fScale, int32_t nAction) {
    // The copy is returned without being added to the scene: the caller sets colour, duration,
    // motion and yaw first and then calls AddEffectNode. Null means the allocation failed.
    auto* pCopy = new (std::nothrow) KXEffectSkinMesh(h.m_nModelType, Vector3{}, Vector3{}, 0, nullptr);
    if (pCopy == nullptr) {
        return nullptr;
    }
    // The parts and the scale are filled in before BuildModels is called, so the copy wears what
    // the character wears at this moment.
    std::copy(std::begin(h.m_asPart), std::end(h.m_asPart), pCopy->m_aParts);
    pCopy->m_fScale = fScale;
    pCopy->BuildModels(h.m_nModelClass == 4 || h.m_nModelClass == 8 ? 1 : 0);
    pCopy->m_nFadeMode = 1;
    // A rider's copy is placed 0.5 higher; both a mounted state and a mount model are needed for
    // that.
    const bool bRiding = h.m_bMounted > 0 && h.m_pMountModel != nullptr;
    pCopy->SetPosition(h.m_fX, h.m_fHeight + (bRiding ? 0.5f : 0.0f), h.m_fZ);
    pCopy->m_fBaseAngle = 1.0f;
    pCopy->m_nDrawMode = 1;
    if (pCopy->m_pModel != nullptr) {
        // A negative motion number from GetActionMotion is replaced by motion 0.
        pCopy->m_pModel->SetMotion(std::max(GetActionMotion(h.m_nModelType, nAction), 0));
    }
    return pCopy;
}

int32_t BodyFrameTime(const KXHuman& h) {
    // Without a body model the copies play at a frame time of 80.
    return h.m_pModel != nullptr ? h.m_pModel->m_nFrameTime : 80;
}

void Arrow(const KXHuman& h, const Vector3& P, int32_t nVariant, int32_t nKind, uint32_t uDelay) {
    ArrowDesc d;
    // Start and end are the same point, so the arrow has no distance to cover and the look comes
    // from its kind and variant.
    d.vStart = P;
    d.vEnd = P;
    d.nSubKind = nVariant;
    d.nType = nKind;
    if (auto* p = MakeSceneEffect<KXArrow>(d)) {
        // Pushing the start time forward staggers arrows that are all created in the same call.
        p->m_dwStartTime += uDelay;
        p->m_nShooterId = h.m_nValue;
    }
}

} // namespace

// Each of the four spawn functions picks its show by m_cClassChangeKind; a kind outside 1 to 3
// spawns nothing.
void SpawnClassChange8Effect(KXHuman& h) {
    const float x = h.m_fX, y = h.m_fHeight, z = h.m_fZ;
    switch (h.m_cClassChangeKind) {
    case 1:
        for (int i = 0; i < 10; ++i) {
            // The ten effects stand 0.5 apart, from y - 2.0 to y + 2.5, with a last argument
            // growing from 0 to 0.9.
            MakeSceneEffect<KXSkillJudgement>(Vector3{x, y - 2.0f + 0.5f * float(i), z}, 7, 0.1f * float(i));
        }
        break;
    case 2:
        for (int j = 0; j < 5; ++j) {
            const float fj = float(j);
            MakeSceneEffect<KXSkillJudgement>(Vector3{x, y + 0.5f - 0.1f * fj, z}, 8, 0.4f * fj);
            // The five billboards form a widening funnel: width 0.3 at y - 0.5 for the first, 7.1
            // at y + 2.3 for the last, with the amplitude going from 1 to 5.
            MovingBillBoard(56, 2300, 0.3f + 1.7f * fj, 0.3f + 0.5f * fj, 0.3f + 1.7f * fj, 0.0f, 0x33555555,
                            Vector3{x, y - 0.5f + 0.7f * fj, z}, 1, 9, 1.0f + fj);
        }
        break;
    case 3:
        for (int k = 0; k < 6; ++k) {
            KXEffectSkinMesh* p = ClassChangeCopy(h, 1.9f, 4);
            if (p == nullptr) {
                break;
            }
            // Later copies are brighter, last longer and turn further: the colour runs from 0.3 to
            // 4.3, the duration from 100 to 1600 ms and the added yaw from 0 to 7.5.
            const float c = 0.3f + 0.8f * float(k);
            p->m_vColorFrom = SkinMeshColor{c, c, c, 0.0f};
            p->m_dwDuration = 100u + 300u * uint32_t(k);
            p->m_nMotion = 12;
            p->m_fYaw = h.m_fYaw + 1.5f * float(k);
            if (p->m_pModel != nullptr) {
                // Each copy's frame time is 4 less than the previous one's, so the copies drift
                // apart in their motion; from 80 the sixth gets 60.
                p->m_pModel->m_nFrameTime = BodyFrameTime(h) - 4 * k;
            }
            AddEffectNode(p);
        }
        break;
    default:
        break;
    }
}

void SpawnClassChange7Effect(KXHuman& h) {
    const float x = h.m_fX, y = h.m_fHeight, z = h.m_fZ;
    switch (h.m_cClassChangeKind) {
    case 1:
        if (KXEffectSkinMesh* p = ClassChangeCopy(h, 2.0f, 14)) {
            p->m_vColorFrom = SkinMeshColor{0.3f, 0.3f, 0.3f, 0.0f};
            p->m_dwDuration = 1400;
            p->m_nMotion = 0;
            p->m_fYaw = h.m_fYaw;
            if (p->m_pModel != nullptr) {
                p->m_pModel->m_nFrameTime = BodyFrameTime(h);
            }
            AddEffectNode(p);
        }
        // Spawned even when the body copy could not be made.
        MovingBillBoard(0, 1300, 7.0f, 7.0f, 7.0f, 0.0001f, 0xffffffff, Vector3{x, y + 1.0f, z}, 1, 2, 0.05f);
        break;
    case 2: {
        // This variant plays in two places: the billboards from texture 33 and the
        // KXEffectBillBoard2 nodes stand around m_vSkillFxPoint, the red ones at the character.
        const Vector3 Q{h.m_vSkillFxPoint.x, h.m_vSkillFxPoint.y + 2.5f, h.m_vSkillFxPoint.z};
        for (int i = 0; i < 3; ++i) {
            const float fi = float(i);
            const float s = 2.0f + 1.5f * fi;
            MakeSkillBillBoard(33, 1000, s, s, s, 0.0f, 9, 110, 0xffffffff, Vector3{Q.x, Q.y - 0.5f, Q.z}, 0);
            MovingBillBoard(0, 1500, 4.0f + fi, 4.0f + 2.0f * fi, 4.0f + fi, 0.0001f, 0xffff5555,
                            Vector3{x, y + 2.0f, z}, 1, 1, 0.08f);
            if (auto* p = new (std::nothrow) KXEffectBillBoard2(8, 1500, 0.0005f, 0.0005f, 0.0005f, 0.005f, 0)) {
                p->m_nBlendMode = 1;
                p->SetColor(0xffff5555);
                p->m_vPosition = Vector3{Q.x, Q.y - (2.0f - 0.1f * fi), Q.z};
                if (AddEffectNode(p) == nullptr) {
                    // A node that cannot be added ends the whole show, including the remaining
                    // passes.
                    return;
                }
            }
        }
        break;
    }
    case 3:
        for (int j = 0; j < 8; ++j) {
            const float fj = float(j);
            // The eight billboards are stacked downwards from y + 5.0 to y - 1.3, the lower ones
            // wider, longer-lived (up to 1700 ms) and with a larger amplitude (up to 15).
            MovingBillBoard(56, 1000 + 100 * j, 1.5f + 0.5f * fj, 1.5f + 0.4f * fj, 1.5f + 0.5f * fj, 0.0f, 0xffff3300,
                            Vector3{x, y + 5.0f - 0.9f * fj, z}, 1, 9, 1.0f + 2.0f * fj);
            MovingBillBoard(0, 1000, 5.0f, 5.0f, 5.0f, 0.0001f, 0xffff0000, Vector3{x, y + 2.0f, z}, 0, 1, 5.0f);
        }
        break;
    default:
        break;
    }
}

void SpawnClassChange9Effect(KXHuman& h) {
    const float x = h.m_fX, y = h.m_fHeight, z = h.m_fZ;
    switch (h.m_cClassChangeKind) {
    case 1:
        for (int i = 0; i < 2; ++i) {
            auto* p = new (std::nothrow) KXEffectMeshRotate(x, y - 3.0f - 1.5f * float(i), z, 2, &h, 1, 0);
            if (p == nullptr) {
                break;
            }
            const bool bRiding = h.m_bMounted == 1;
            // Set after construction, so this is the place that counts. A rider's x and z come
            // from m_vecModelPoint, while the height comes from the character in both cases.
            p->m_vPosition = Vector3{bRiding ? h.m_vecModelPoint.x : x, y - 3.0f, bRiding ? h.m_vecModelPoint.z : z};
            p->m_nDuration = 1000u - 100u * uint32_t(i);
            p->m_nBlendMode = 1;
            p->m_fScale = 6.5f;
            p->SetColor(0xff5555aa);
            AddEffectNode(p);
        }
        break;
    case 2:
        SpawnSpChangeRings(&h);
        break;
    case 3:
        for (int k = 0; k < 7; ++k) {
            // Seven arrows climb from y + 0.5 to y + 2.3, each starting 100 ms after the one
            // below. Their variant follows m_sSkillFxVariant, unlike the swirl in
            // SpawnClassChange6Effect, which passes 0.
            Arrow(h, Vector3{x, y + 0.5f + 0.3f * float(k), z}, h.m_sSkillFxVariant, kArrowSwirlWide,
                  100u * uint32_t(k));
        }
        break;
    default:
        break;
    }
}

void SpawnClassChange6Effect(KXHuman& h) {
    const float x = h.m_fX, y = h.m_fHeight, z = h.m_fZ;
    switch (h.m_cClassChangeKind) {
    case 1:
        for (int i = 0; i < 4; ++i) {
            Arrow(h, Vector3{x, y + 0.5f * float(i), z}, 0, kArrowSwirl, 150u * uint32_t(i));
        }
        break;
    case 2: {
        const float H = HumanHeadHeight(h);
        // The centre is half the head height above the base, 0.3 higher on foot and 0.3 lower when
        // mounted, where the base is m_vecModelPoint.
        const Vector3 P = h.m_bMounted == 1
                              ? Vector3{h.m_vecModelPoint.x, h.m_vecModelPoint.y + H / 2.0f - 0.3f, h.m_vecModelPoint.z}
                              : Vector3{x, y + H / 2.0f + 0.3f, z};
        for (int j = 0; j < 15; ++j) {
            auto* p = new (std::nothrow) KXEffectMesh(2838, 0x33555555, h.m_fYaw, 3);
            if (p == nullptr) {
                break;
            }
            p->m_nTexture = 413;
            p->m_nLifeTime = 1000u + 30u * uint32_t(j);
            // The period shrinks while life and scale grow: the fifteenth mesh has 580 against
            // 1420 ms and scale 5.2. The subtraction is unsigned, so with this step the loop must
            // stay below 35 passes or the period wraps to a huge value.
            p->m_nPeriod = 1000u - 30u * uint32_t(j);
            p->m_fScaleX = 1.0f + 0.3f * float(j);
            p->m_fScaleY = 1.0f + 0.3f * float(j);
            p->m_nBlendMode = 1;
            p->m_bPulse = 1;
            p->m_vPosition = P;
            if (AddEffectNode(p) == nullptr) {
                break;
            }
        }
        break;
    }
    case 3:
        for (int k = 0; k < 4; ++k) {
            if (auto* p = MakeSceneEffect<KXSkillFreezeBlade>(h.m_vSkillFxPoint, 1, 0, 1)) {
                // The first three blades last 1000, 1500 and 2000 ms; the fourth has 1500 like the
                // second.
                p->m_dwDuration = k < 3 ? 1000u + 500u * uint32_t(k) : 1500u;
            }
        }
        break;
    default:
        break;
    }
}

// Works in two steps over repeated calls, tied together by m_bClassChangeShown: 0 lets the show
// start, 1 waits for the burst.
void KXHuman::UpdateClassChangeEffect(uint32_t uNow) {
    if (m_sSkillFxSkill == kClassChangeSkill && m_bClassChangeShown == 0) {
        const int32_t nLook = m_sFaceCode;
        const int32_t d = nLook % 10;
        if (d == 6) {
            SpawnClassChange6Effect(*this);
        } else if (d == 7) {
            SpawnClassChange7Effect(*this);
        } else if (d == 8 || (nLook >= 22 && nLook <= 25) || nLook == 32) {
            SpawnClassChange8Effect(*this);
        } else if (d == 9) {
            SpawnClassChange9Effect(*this);
        }
        // Set even when no look code matched, so such a character still gets the burst. Without it
        // the show would be spawned again on each call.
        m_bClassChangeShown = 1;
        m_dwClassChangeTime = GetGameTimeNow();
    }
    // uNow must come from the same game clock as the stored time. A show at 10000 bursts at 11251
    // at the earliest; while m_bAffect29 is not 1 the flag stays set and holds back a new show.
    if (m_bClassChangeShown == 1 && m_bAffect29 == 1 && uNow > m_dwClassChangeTime + 1250u) {
        // Taken from the present position, so the burst appears where the character is now, even
        // if it has moved since the show.
        const Vector3 P{m_fX, m_fHeight + 2.0f, m_fZ};
        for (int c = 0; c < 3; ++c) {
            const float fc = float(c);
            MakeSkillBillBoard(56, 700, 3.0f + 1.5f * fc, 3.0f + 1.5f * fc, 3.0f + 0.5f * fc, 0.001f, 1, 80,
                               0xffffffff, P, 1);
        }
        // Re-arms the first step: a later call that still finds kClassChangeSkill in
        // m_sSkillFxSkill starts a new show.
        m_bClassChangeShown = 0;
    }
}
