// What several mercenary pages share: the list of the six mercenaries, the HUD plates of those that are
// out, the gold and quest figures, the numbers of the skill descriptions and the reply notices.
#pragma once
#include <cstdint>
#include <string>

#include "mercenaries/mercenary_rules.h"
#include "mercenaries/mercenary_state.h"

// The own character's carried gold; 0 without the ObjectManager.
int64_t GetCarriedGold();
// level x the settings' per-level price + their base price, in 32-bit arithmetic as the server has it.
int32_t GetGoldRevivePrice(int32_t nMercenary);
// The received quest table once it came, else the built-in one; a zero step outside 0..3 / 0..2.
MercenaryQuestStep GetQuestStep(int32_t nQuest, int32_t nStep);
// The two numbers a skill description is formatted with, at a level.
void GetSkillNumbers(const MercenarySkillRecord& rRecord, int32_t nLevel, int32_t (&anOut)[2]);
// Listed text 4500 + 4 m + k formatted with the skill's two numbers at the level.
std::string FormatMercenarySkillText(int32_t nMercenary, int32_t nSkill, int32_t nLevel);
// The sum of the four skill levels of mercenary m (0 outside 0..5).
int32_t GetMercenarySkillPoints(int32_t nMercenary);

// The six rows on the left of the Mercenary page.
void DrawMercenaryList();
// The plates forget what they show; the window build starts them empty.
void ResetOutPlateCaches();
