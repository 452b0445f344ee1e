// Small field operations: the sky state with its fixed map areas, the weapon-trail style of an attack,
// the attack-skill test and the style table behind the trails.
#pragma once
#include <cstdint>

// The trail-style value 0..5 of skill number 0..247; 0 for any other number.
int32_t GetTrailStyleValue(int32_t nSkill);
// The trail style code a player's attack with this skill byte gives both trails: 216 + the table value for
// 0..247, 221 for 248..255 (no skill).
int32_t GetPlayerTrailStyleCode(uint8_t bySkill);
// The sky state the field shows for an asked state on the player's tile (x, y = world units / 128) and
// the tile's area kind.
int32_t AdjustSkyState(int32_t nState, int32_t nTileX, int32_t nTileY, int32_t nAreaKind);
// True for -1 (no skill) and the skills 151, 152 and 153.
bool IsPhysicalFxAttackSkill(int16_t sSkill);
