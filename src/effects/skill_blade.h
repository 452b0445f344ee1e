// KXSkillFreezeBlade: an ice blade (kinds 0, 1) or a stone blade of a row (kinds 2 to 8, each raising the
// next one a step further on) rising out of the ground and sinking back; the delayed mode pops a crystal
// after a random wait.
#pragma once
#include <cstdint>

#include "effects/skill_effect.h"
#include "models/vector2.h"

// The clock of the last spark of any blade: all blades together shed one spark per 100 ms.
extern uint32_t g_dwLastFreezeBladeSparkTime;

class KXSkillFreezeBlade : public KXSkillEffect {
public:
    // nMode 1: the delayed crystal; bSpin 1: the blade turns and widens as it rises.
    KXSkillFreezeBlade(Vector3 vPosition, int32_t nKind, int32_t nMode, int32_t bSpin);

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int UpdateVisibility() override;

    bool IsStone() const { return m_nKind >= 2; }

    // (x, z) offset from this blade to the next of its row.
    Vector2 m_vStep{};
    int32_t m_nMode = 0;
    int32_t m_bSpin = 0;
    int32_t m_nMesh = 0;
    int32_t m_bChained = 0;
};
