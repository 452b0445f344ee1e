// The own character's chosen skill-effect items as the attack effects read them.
#pragma once
#include <cstdint>

// Whether the own character has the effect item of skill 0..95 put in (its class shown, the feature on).
bool IsSkillFxActiveForSkill(int32_t nSkill);
// The current stones as bits: the slash stone << 6 | the element stone << 8; 0 unless the slots are open.
uint32_t GetSkillFxSelectionBits();
// The skill-effect item of a class skill 0..95, numbered 0..81 in skill order (item code 7201 + index);
// -1 outside 0..95 and for the 14 skills without an item.
int32_t GetSkillFxItemIndex(int32_t nSkill);
