// The player menu's rules on guild words and ranks, the no-trade square, the mastery caps and the party
// cast's cooldown, kept apart from the controls so that each can be checked alone.
#pragma once
#include <cstddef>
#include <cstdint>

class KXHuman;
struct CharacterRecord;

// The own record's free stat points and free mastery points (two 16-bit counts).
constexpr size_t kFreePointsOffset = 1300;

// A character's guild word (0: no guild) and its rank in the guild (0..9).
int32_t GuildWordOf(const KXHuman& rHuman);
int32_t GuildRankOf(const KXHuman& rHuman);
// Button 863 on the guild page: an officer (rank 3..9) facing someone without a guild or a fresh member of
// the own guild (rank 0 or 1), never a guild master (rank 9).
bool CanOfferGuildPage(int32_t nOwnWord, int32_t nOwnRank, int32_t nTargetWord, int32_t nTargetRank);
// Buttons 913..915: the own guild master facing a member of the own guild who is not an officer.
bool CanOfferGuildSplit(int32_t nOwnWord, int32_t nOwnRank, int32_t nTargetWord, int32_t nTargetRank);
// The notice text that refuses 913..915 (0: allowed): no guild 367, another guild 365, an officer 366,
// too little gold 155.
int32_t GuildSplitRefusal(int32_t nOwnWord, int32_t nTargetWord, int32_t nTargetRank, int32_t nGold,
                          int32_t nGoldNeeded);
bool IsInNoTradeSquare(int32_t nX, int32_t nY);
// The highest value mastery 0..3 may be raised to, by class, level, evolution tier and learned skills.
int32_t GetMasteryCap(int32_t nMastery, int32_t nClass, int32_t nLevel, int32_t nTier, bool (*pfnHasSkill)(int nSkill));
// Mastery 0..3 of the record (0 the shown one, 1..3 the skill trees).
int32_t GetMasteryValue(const CharacterRecord& rRecord, int32_t nMastery);
// The cooldown in seconds of a skill table value: one less above refine level 8 (from 2 on), one less with
// the cooldown bonus, at least 1.
int32_t GetPartyCastCooldown(int32_t nTableValue, int32_t nRefineLevel, bool bCooldownBonus);
// The skills a click on a party member casts.
bool IsPartyCastSkill(int32_t nSkill);
