// The skill bursts around a point: every piece is made at construction and lives by its own lifetime; the
// skill only waits out its duration. Cure and heal (sparkles and particles over a glow), haste (sparks
// spiralling down around a column), heavens dust, holy touch (pillars, a ring and a glow in three colour
// types) and flash.
#pragma once
#include <cstdint>

#include "effects/skill_effect.h"

// The haste colours by kind 0 to 4.
extern const uint32_t g_aHasteColors[5];

// Piece counts by frame rate (below 10, below 20, below 25, below 30, otherwise).
struct BurstCountRow {
    int32_t anCounts[5];
};
extern const BurstCountRow g_kCureParticles;
extern const BurstCountRow g_kCureSparkles;
extern const BurstCountRow g_kHealParticles;
extern const BurstCountRow g_kHeavensDust;
int32_t BurstCount(const BurstCountRow& rRow);

class KXSkillCure : public KXSkillEffect {
public:
    KXSkillCure(Vector3 vPosition, int32_t nKind);
    // Ends on time whether it is visible or not.
    int FrameUpdate(uint32_t uTime) override;
};

class KXSkillHeal : public KXSkillEffect {
public:
    KXSkillHeal(Vector3 vPosition, int32_t nKind, TreeNode* pOwner);
};

class KXSkillHaste : public KXSkillEffect {
public:
    KXSkillHaste(Vector3 vPosition, int32_t nKind);
};

class KXSkillHeavensDust : public KXSkillEffect {
public:
    KXSkillHeavensDust(Vector3 vPosition, int32_t nKind);
    int FrameUpdate(uint32_t uTime) override;
};

class KXSkillHolyTouch : public KXSkillEffect {
public:
    KXSkillHolyTouch(Vector3 vPosition, int32_t nType);
};

class KXSkillFlash : public KXSkillEffect {
public:
    KXSkillFlash(Vector3 vPosition, int32_t nKind);
};
