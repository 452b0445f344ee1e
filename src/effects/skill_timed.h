// The skill effects that create all their pieces at once and then only keep time: the poison cloud of
// swelling bubbles, the speed burst under a character and the double lightning strike.
#pragma once
#include <cstdint>

#include "effects/skill_effect.h"

// Colour set k (0..2) by piece: first bolt and bubbles, second bolt, shade.
extern const uint32_t g_aThunderBoltColors[3][3];

class KXSkillPoison : public KXSkillEffect {
public:
    KXSkillPoison(float fX, float fY, float fZ, uint32_t dwColor, int32_t nCount, int32_t bPlaySound, int32_t bLarge);
};

class KXSkillSpeedUp : public KXSkillEffect {
public:
    // Kind 0 or 1; kind 1 is larger and sounds otherwise.
    KXSkillSpeedUp(float fX, float fY, float fZ, int32_t nKind);
};

class KXSkillThunderBolt : public KXSkillEffect {
public:
    // Kinds 0..2 choose the colour set; any other kind keeps its number and takes set 0.
    KXSkillThunderBolt(float fX, float fY, float fZ, int32_t nKind);
};
