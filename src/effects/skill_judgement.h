// KXSkillJudgement: turning rings of light on the ground and, for most kinds, a column or glow mesh; the
// kinds differ in their colours, lifetime, ring texture, scale and spin period.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/skill_effect.h"
#include "effects/skill_held.h"

struct JudgementKind {
    uint32_t dwColorA;
    uint32_t dwColorB;
    int32_t nLifeTime;
    int32_t nRingTexture;
    float fScale; // times the scale argument for kinds 7 and 8
    int32_t nSpinPeriod;
};
// Rows 0 to 8; any other kind takes row 0.
extern const JudgementKind g_aJudgementKinds[9];

class KXSkillJudgement : public KXSkillEffect {
public:
    KXSkillJudgement(Vector3 vPosition, int32_t nKind, float fScale);
    // The held rings end with the judgement.
    ~KXSkillJudgement() override;

    KXHeldBillBoard2* GetRing() const { return m_pRing.Get(); }   // test seam
    KXHeldBillBoard2* GetRing2() const { return m_pRing2.Get(); } // test seam

    NodeRef<KXHeldBillBoard2> m_pRing;
    NodeRef<KXHeldBillBoard2> m_pRing2;
};
