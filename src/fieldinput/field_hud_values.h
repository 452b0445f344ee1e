// The values the field's small server messages set for other windows and rules to read later: the
// move pacing, the event schedule, tooltip tables, HUD counters, the domination count-down,
// cash and honour, guild words and a few flags.
#pragma once
#include <cstddef>
#include <cstdint>

#include "rules/item_ability.h" // g_nClassSkillBonus, which 4056 sets

constexpr size_t kTooltipTableABytes = 720;
constexpr size_t kTooltipTableBBytes = 2576;
constexpr int kTooltipTableAEntries = 16;
constexpr int kTooltipTableBEntries = 64;
constexpr size_t kTooltipTableBEntryBytes = 40;
constexpr size_t kCurrencyTextBytes = 12;

// 0: skill use refuses while the own character's motion is 2 or 3.
extern int32_t g_nSkillMotionSwitch;
extern int32_t g_bFieldFlag4029;
extern uint8_t g_TooltipTableA[kTooltipTableABytes];
extern uint8_t g_TooltipTableB[kTooltipTableBBytes];
extern int32_t g_nFieldValue940;
extern int32_t g_nHudCounterValue;
// The currency's name as the server sent it, always NUL-terminated.
extern char g_szCurrencyText[kCurrencyTextBytes + 1];

// 4032's rule: below 100 gives 100, above 900 gives 900.
int32_t ClampMovePacing(int32_t nValue);
