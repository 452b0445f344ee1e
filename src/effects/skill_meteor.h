// KXSkillMeteorStorm: a fire ball, meteor, cannon ball or spinning stone flying straight or in an arc to a
// point on the ground, laying glowing puffs behind it, leaving an impact (flash, glow, scorched shade, or
// the cannon ball's rain of five fire explosions) when it is removed.
#pragma once
#include <cstdint>

#include "effects/skill_effect.h"

// The clock of the last trail of any storm.
extern uint32_t g_dwLastMeteorTrailTime;

class KXSkillMeteorStorm : public KXSkillEffect {
public:
    // Kinds 0 to 4 and 10; a start of exactly (0, 0, 0) comes down from 5 above the end point.
    explicit KXSkillMeteorStorm(SkillFlight flight);
    ~KXSkillMeteorStorm() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;

    Vector3 m_vFrom{};
    Vector3 m_vTo{};
    float m_fYaw = 0.0f;
    float m_fDistance = 0.0f;
    // Set by the creator of a kind-2 storm: how far the own character is from the target in x and z.
    float m_fViewerDistance = 0.0f;
    int32_t m_bSoundPlayed = 0;
};
