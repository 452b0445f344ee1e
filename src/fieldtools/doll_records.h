// Doll statistics: the plain dolls' fixed tables, the valued dolls' records decoded from their link or slot
// bits and the figures the companion tooltips and the mercenary window show.
#pragma once
#include <cstdint>
#include <string>

// The six statistics, in this order everywhere.
enum DollStatistic : int {
    kDollStatHp = 0,
    kDollStatAttack = 1,
    kDollStatDefence = 2,
    kDollStatCritical = 3,
    kDollStatLifeSteal = 4,
    kDollStatRegeneration = 5,
};
constexpr int kDollStatistics = 6;
constexpr int kPlainDolls = 50;
constexpr int kDollTiers = 5;

// HP, attack, defence, life steal and regeneration in hundredths of a percent; critical a whole number.
struct DollTierStats {
    int32_t m_anStats[kDollStatistics];
};

// A valued doll: its tier, look lines, passives, picks and rolls.
struct DollRecord {
    uint8_t m_byTier;                       // 1-5, 0 no doll
    uint8_t m_byShiny;                      // bit 0; only at tier 5
    uint8_t m_abyLine[kDollTiers];          // the look line 0-5 of tier t at t - 1
    uint8_t m_byPassives;                   // low nibble tier 4, high nibble tier 5: passive number + 1, 0 none
    uint8_t m_abyPick[kDollTiers - 1];      // the statistic picked at tier t at t - 2
    uint8_t m_abyBaseRoll[kDollStatistics]; // the tier 1 roll of each statistic
    uint8_t m_abyPickRoll[kDollTiers - 1];  // the roll of the statistic picked at tier t at t - 2
};
static_assert(sizeof(DollRecord) == 22);

// The statistics of plain doll 0-49 (all 0 for any other number); a tier 5 doll with a shiny percent above
// 0 has every statistic scaled by it.
DollTierStats GetDollTierStats(int32_t nDoll, int32_t nShinyPercent);
// Decodes valued doll 0-49 from the 32-bit value and the six effect bytes of its item slot; false (and a
// zeroed record) when the number is outside 0-49 or its line is above 5.
bool DecodeDollRecord(int32_t nDoll, uint32_t dwValue, const uint8_t* pEffectBytes, DollRecord* pRecord);
// The value of a roll 0-255 within a statistic's range at a tier; 0 for a statistic or tier out of range.
int32_t GetDollRollValue(int32_t nStatistic, int32_t nTier, int32_t nRoll);
// A valued doll's statistic: its tier 1 roll plus the rolls of every tier up to its own that picked it.
int32_t GetDollStat(const DollRecord& rRecord, int32_t nStatistic);
bool IsShinyDoll(const DollRecord& rRecord);
// The passive number 0-9 of tier 4 (bHigh false) or tier 5 (bHigh true), -1 when there is none.
int32_t GetSlotNibbleIndex(const DollRecord& rRecord, bool bHigh);
// percent x value / 100 (+ 50 before the division when rounded), kept within an int.
int32_t ScaleDollPercent(int32_t nValue, int32_t nPercent, bool bRounded);
// 1050 -> "10.50%".
std::string FormatHundredths(int32_t n);
// A companion tooltip text, cut to fit a 160-byte buffer (at most 159 bytes). Only for the program's own
// formats: data texts go through FormatDataText.
std::string FormatChatLinkText(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
