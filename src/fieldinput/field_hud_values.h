// The values the field's small server messages set for other windows and rules to read later: the
// move pacing, the event schedule, tooltip tables and records, HUD counters, the domination count-down,
// cash and honour, guild words and a few flags.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/allied_guild.h"

constexpr size_t kTooltipTableABytes = 720;
constexpr size_t kTooltipTableBBytes = 2576;
constexpr int kTooltipTableAEntries = 16;
constexpr int kTooltipTableBEntries = 64;
constexpr size_t kTooltipTableBEntryBytes = 40;
constexpr int kTooltipRecords = 12;
constexpr size_t kTooltipRecordBytes = 56;
constexpr size_t kCurrencyTextBytes = 12;

// 0: skill use refuses while the own character's motion is 2 or 3.
extern int32_t g_nSkillMotionSwitch;
// 0..3, added to one ability of a class-2 character that learned class skill 15.
extern int32_t g_nClassSkillBonus;
extern int32_t g_bFieldFlag4029;
extern uint8_t g_TooltipTableA[kTooltipTableABytes];
extern uint8_t g_TooltipTableB[kTooltipTableBBytes];
extern uint8_t g_TooltipRecords[kTooltipRecords][kTooltipRecordBytes];
extern int32_t g_bTooltipRecordsChanged;
extern int32_t g_nFieldValue940;
extern int32_t g_nHudCounterValue;
// The currency's name as the server sent it, always NUL-terminated.
extern char g_szCurrencyText[kCurrencyTextBytes + 1];
// The allied guild word of 936: the one the skill and attack rules compare guilds with. The own guild word
// (0xFFFF: no guild) goes to the ObjectManager's m_wOwnGroupSign.
inline uint16_t& g_nAllyGuildWord = g_wAlliedGroupSign;

// 4032's rule: below 100 gives 100, above 900 gives 900.
int32_t ClampMovePacing(int32_t nValue);
