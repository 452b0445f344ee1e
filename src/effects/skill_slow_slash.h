// KXSkillSlowSlash: the trail of a slowing blow: for two seconds a drifting sparkle every half second,
// first at the caster (or along the way to the end point), then at the end point. It draws nothing itself.
#pragma once
#include <cstdint>

#include "effects/skill_effect.h"

struct SlowSlashKind {
    uint32_t dwColor;
    float fSize;
    float fDrift;
};
// Kinds 0 to 2.
extern const SlowSlashKind g_aSlowSlashKinds[3];

class KXSkillSlowSlash : public KXSkillEffect {
public:
    explicit KXSkillSlowSlash(SkillFlight flight);

    int FrameUpdate(uint32_t uTime) override;

    Vector3 m_vFrom{};
    Vector3 m_vTo{};
    int32_t m_nTexture = 2;
};
