// The own character's chosen skill-effect items as the attack effects read them.
#pragma once
#include <cstdint>

// Whether the chosen skill-effect item changes the look of a skill 0..95 (false while nothing is chosen).
bool IsSkillFxActiveForSkill(int32_t nSkill);
// The chosen items as bits: the slash look << 6 | the element look << 8; 0 when none is active.
uint32_t GetSkillFxSelectionBits();
// The skill-effect item of a class skill 0..95, numbered 0..81 in skill order (item code 7201 + index);
// -1 outside 0..95 and for the 14 skills without an item.
int32_t GetSkillFxItemIndex(int32_t nSkill);
