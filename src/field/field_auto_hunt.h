// The automatic hunting's globals and settings: the care percentages, the chase and skip state, the
// teleport test, the settings getters and the mount care values.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "field/hunt_mode_globals.h"

class KXHuman;
struct CharacterRecord;

extern uint32_t g_nChaseStartTime;
extern int32_t g_nChaseStartX;
extern int32_t g_nChaseStartY;
extern uint32_t g_nLastChaseTime;
// A deleted monster reads as none.
extern NodeRef<KXHuman> g_pSkippedTarget;
extern uint32_t g_nSkipUntil;
extern NodeRef<KXHuman> g_pSkillChaseTarget;
extern int32_t g_nLastHuntX;
extern int32_t g_nLastHuntY;
extern uint32_t g_nLastHuntTime;

// The settings of the hunting ("AutoHuntFix" and "PatrolRecenter" are on unless turned off with "0").
bool IsAutoHuntFixOn();
bool IsPatrolRecenterOn();
int32_t GetPatrolHomeRadius();
int32_t GetPatrolReturnMs();
int32_t GetChaseGiveUpMs();
int32_t GetPatrolRange();

// The mount's care values of the own record: HP, food and maximum HP (0 for an empty slot).
struct MountCareValues {
    int32_t nHp = 0;
    int32_t nFood = 0;
    int32_t nMaxHp = 0;
};
MountCareValues GetMountCareValues(const CharacterRecord& rRecord);
// The index into MountMaxHpTable of a mount code.
int32_t MountCareIndex(int32_t nCode);

// The skill lists of the buff pass.
bool IsHuntBuffSkill(int32_t nSkill);
bool IsHuntSummonSkill(int32_t nSkill);
// The mastery (1, 2, 3) whose value times the skill's factor gives a buff's recast delay; 0 for none.
int32_t HuntBuffDelayMastery(int32_t nSkill);

// Every hunting global back to its start value.
// test seam: tests start from the hunting start values
void ResetAutoHuntGlobals();
