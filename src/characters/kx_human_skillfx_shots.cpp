// The arrows of a fired skill record: skill 79's volley and the single shots of skills 151..153, 104 and 105.
#include <algorithm>
#include <cmath>

#include "characters/kx_human.h"
#include "characters/kx_human_skillfx.h"
#include "characters/kx_human_skillfx_cases.h"
#include "core/core_rand.h"
#include "core/core_services.h"
#include "effects/effect_billboard.h"
#include "effects/skill_flight.h"
#include "rules/character_record.h"
#include "rules/item_slot.h"
#include "world/kx_arrow.h"

namespace {

// Turns a fired skill record into KXArrow scene effects. Both entry points work out a start and an
// end point, the end coming from the target or, without one, from the stored skill point raised by
// 1.2, and hand them to Shoot. The volley launches its arrows in one call and staggers their start
// times, while the single shot moves the time and shot count stored in the character.
constexpr float kPi = 3.14159265358979f;
// The right-hand item of the own character that turns every character's arrows into variant 99.
constexpr int16_t kArrowVariantItem = 1010;
constexpr int16_t kArrowVariantOfItem = 99;
constexpr int kRightHandSlot = 6;

KXArrow* Shoot(const KXHuman& h, const Vector3& vFrom, const Vector3& vTo, int32_t nVariant, int32_t nKind,
               int32_t a, int32_t b, int32_t c, uint32_t uStart) {
    ArrowDesc d;
    d.vStart = vFrom;
    d.vEnd = vTo;
    d.nSubKind = nVariant;
    d.nType = nKind;
    d.bPlainImpact = int8_t(a);
    d.nElement = b;
    d.nTargetId = c;
    auto* p = MakeSceneEffect<KXArrow>(d);
    // Shooter and start time are not part of the description, so they are set on the finished
    // arrow, and skipped when none was made.
    if (p != nullptr) {
        p->m_nShooterId = h.m_nValue;
        p->m_dwStartTime = uStart;
    }
    return p;
}

uint32_t VolleyColour(int32_t b) {
    switch (b) {
    case 5:
        return 0x00222288;
    case 6:
        return 0x00338843;
    case 7:
        return 0x00884388;
    case 8:
        return 0x00883333;
    default:
        return 0x00777777;
    }
}

} // namespace

void RunSkillVolley(KXHuman& h, KXHuman* pTarget, uint32_t uNow) {
    Vector3 T = h.m_vSkillFxPoint;
    T.y += 1.2f;
    int32_t n = 3;
    if (pTarget != nullptr) {
        T = Vector3{pTarget->m_fX, pTarget->m_fHeight + pTarget->m_fScale / 1.5f, pTarget->m_fZ};
        const int32_t g = uint16_t(h.m_Score.m_nValue46);
        // A growth value of 79 still gives three arrows, 170 gives 3 + 2 = 5, and 240 or more
        // gives six.
        n = std::clamp(3 + g / 80, 3, 6);
    }
    Vector3 P{h.m_fX, 0.0f, h.m_fZ};
    int32_t b = 0;
    for (int32_t i = 0; i < n; ++i) {
        (void)CoreRand();
        // The first two arrows keep 0 and the default colour; arrows 2 to 5 get 5 to 8, the cases
        // of VolleyColour.
        if (i > 1) {
            b = i + 3;
        }
        // Each step starts from the previous point, not from the caster, and turns 60 degrees
        // further.
        P.x = P.x - 0.1f + h.m_fScale * std::sin(2.0f * kPi * float(i) / 6.0f);
        P.z = P.z - 0.1f + h.m_fScale * std::cos(2.0f * kPi * float(i) / 6.0f);
        P.y = h.m_fHeight + h.m_fScale;
        MakeSkillBillBoard(56, 400 + 100 * i, 1.0f, 1.0f, 1.0f, 0.0f, 1, 80, VolleyColour(b), P, 2);
        Shoot(h, P, T, h.m_sSkillFxVariant, 151, 0, b, 0, uNow + 100u * uint32_t(i));
    }
}

void RunSkillShot(KXHuman& h, int32_t nSkill, KXHuman* pTarget, uint32_t uNow) {
    float fHeight = h.m_fHeight + 0.7f * HumanHeadHeight(h);
    if (h.m_nModelType == 8) {
        fHeight += h.m_fScale;
    }
    const Vector3 S{h.m_fX, fHeight, h.m_fZ};
    Vector3 T = h.m_vSkillFxPoint;
    T.y += 1.2f;
    if (pTarget != nullptr) {
        T = Vector3{pTarget->m_fX, pTarget->m_fHeight + pTarget->m_fScale / 2.5f, pTarget->m_fZ};
    }
    h.m_nSkillFxShots += 1;
    if (h.m_bAffect37 != 0 && h.m_apAffect37Ring[0] != nullptr && h.m_bDead != 1 && h.m_bInvisible == 0) {
        const auto* pRing = dynamic_cast<const KXEffect*>(h.m_apAffect37Ring[0]);
        const Vector3 vRing = pRing != nullptr ? pRing->m_vPosition : Vector3{h.m_fX, h.m_fHeight, h.m_fZ};
        Shoot(h, vRing, T, h.m_sSkillFxVariant, kArrowTrailOnly, h.m_bAffect29, 0, h.m_nAttackTargetId, uNow);
    }
    // This case replaces the main arrow and adds 700 instead of 500, but the ring arrow above has
    // already been fired.
    if (nSkill == 105 && h.m_sSkillFxVariant == 2) {
        MakeSceneEffect<KXSkillDoubleSwing>(SkillFlight{S, T, 3, pTarget});
        h.m_dwSkillFxTime += 700;
        return;
    }
    // The new variant stays in the character; the ring arrow and the skill 105 test above still
    // used the one found on entry.
    if (GetOwnCharacterRecord().m_aEquipment[kRightHandSlot].m_nItemCode == kArrowVariantItem) {
        h.m_sSkillFxVariant = kArrowVariantOfItem;
    }
    Shoot(h, S, T, h.m_sSkillFxVariant, nSkill, h.m_bAffect29, h.m_acPartGlow[7], h.m_nAttackTargetId, uNow);
    h.m_dwSkillFxTime += 500;
}
