// The status panel's numbers: the experience tables by level, the rules of the panel that tests pin
// down, and the status detail switch of the mount button.
#pragma once
#include <cstdint>

constexpr int kLevelExperienceCount = 403;
constexpr int kLevelExperienceTier2Count = 401;
// Entry n: the experience at which level n begins, for ordinary characters and for evolution tier 2.
extern const int64_t g_aLevelExperience[kLevelExperienceCount];
extern const int64_t (&g_aLevelExperienceTier2)[kLevelExperienceTier2Count];

// The status detail switch the mount button shows (1 at start; the HUD button flips it).
extern int32_t g_bStatusDetail;

// The level used to index an experience table of nCount entries: within 0..nCount - 2, so that level and
// next level both exist (the last level shows the cap's values).
int32_t ClampExperienceLevel(int32_t nLevel, int nCount);
// The CP percentage: (CP x 100.0) / ((T[L] + T[L+1]) / 10), the sum divided in 64-bit integers, the rest
// in single precision; 0 when the divisor is 0.
int64_t ComputeCpPercent(int32_t nCp, int64_t nLevelStart, int64_t nNextLevel);
// The mastery cap before the learned skills raise it: 200 at tier 2, else (level + 1) x 3 / 2, at most 200.
int32_t GetBaseMasteryCap(int32_t nLevel, int32_t nTier);
// The class the face code gives (F < 40): 32 → 2; F mod 10 of 6..9 → F mod 10 - 6; else F / 10.
int32_t GetClassOfFaceCode(int32_t nFace);
// The filled experience quarters (1..4) of cur within a level's span, as the bar counts them.
int32_t GetExperienceQuarters(int64_t nCurrent, int64_t nSpan);
// The colour of affect slot 0's text by the slot's value.
uint32_t GetAffectValueColour(int32_t nValue);
// The skill number a skill-bar byte stands for, read unsigned: 0..104 themselves, 105..152 + 95 (skills
// 200..247); -1 for an empty slot (248 and above) and for bytes whose number passes 247.
int32_t DecodeSkillBarByte(uint8_t byValue);
// Installs the item actions' hook so that it refreshes the current field scene's status panel.
void InstallStatusPanelHook();
// The status messages' routines of the field scene (the bag tabs, the kept refine level), installed with
// the field's other tables by InstallFieldGridHooks.
void InstallStatusMessageLinks();
