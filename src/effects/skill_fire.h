// Fire: KXSkillFire (a flame emitter of nine kinds over a glowing shade, at a point or on an owner),
// KXSkillExplosion2 (a ring of fires spreading from a point) and KXSkillBash (a trail of speed bursts
// that leaves a small fire explosion).
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/skill_effect.h"

class KXShade;

constexpr int32_t kSkillFireKinds = 9;

class KXSkillFire : public KXSkillEffect {
public:
    KXSkillFire(Vector3 vPosition, int32_t nKind, TreeNode* pOwner, uint32_t dwFlameColor, uint32_t dwShadeColor);

    // 0 when the frame was skipped or its flame could not be made (tried again next frame).
    int FrameUpdate(uint32_t uTime) override;
    // The kind's base interval scaled by the frame rate (x 6, 5, 3 below 10, 20, 30 frames per second).
    uint32_t EmissionInterval() const override;

    KXShade* GetShade() const { return m_pShade.Get(); } // test seam

    uint32_t m_dwFlameColor = 0;
    uint32_t m_dwShadeColor = 0;
    // The shade lives in the effect group by its own lifetime; the reference clears when it is deleted.
    NodeRef<KXShade> m_pShade;
};

class KXSkillExplosion2 : public KXSkillEffect {
public:
    KXSkillExplosion2(Vector3 vPosition, int32_t nKind, float fSpread, uint32_t dwInterval, uint32_t dwFlameColor);

    int FrameUpdate(uint32_t uTime) override;

    uint32_t m_dwInterval = 0;
    uint32_t m_dwFlameColor = 0;
    float m_fSpread = 0.0f;
};

class KXSkillBash : public KXSkillEffect {
public:
    KXSkillBash(Vector3 vPosition, int32_t nKind);
    // A bash that ended leaves a fire explosion where it was.
    ~KXSkillBash() override;

    int FrameUpdate(uint32_t uTime) override;
};
