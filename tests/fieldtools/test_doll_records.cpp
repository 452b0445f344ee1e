// The doll statistics: the plain dolls' tables scaled by tier and shiny percent, the roll ranges, the
// valued doll's 80-bit record, its sums, passives and the hundredths texts.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "doll_bits.h"
#include "fieldtools/doll_records.h"

namespace {

using dolltest::DollFields;
using dolltest::MakeDollBits;

struct TierStatsCase {
    int32_t nDoll;
    int32_t nPercent;
    int32_t anStats[6];
};

// googletest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// TierStatsCase; without it a failing case is shown as raw bytes.
void PrintTo(const TierStatsCase& c, std::ostream* pOut) {
    *pOut << "doll " << c.nDoll << " at " << c.nPercent << "%";
}

class PlainDollStats : public testing::TestWithParam<TierStatsCase> {};

// The loop runs to kDollStatistics over rows of six numbers, so a change of that constant needs
// the arrays in TierStatsCase changed with it.
TEST_P(PlainDollStats, FollowTheLineRowTheTierAndTheShinyPercent) {
    const TierStatsCase& c = GetParam();
    const DollTierStats stats = GetDollTierStats(c.nDoll, c.nPercent);
    for (int i = 0; i < kDollStatistics; ++i) {
        EXPECT_EQ(stats.m_anStats[i], c.anStats[i]) << "doll " << c.nDoll << " statistic " << i;
    }
}

// The rows show two roundings. Plain statistics are cut: 450 at 125% is 562.5 and gives 562. The
// critical goes to the nearest: (18 x 125 + 50) / 100 = 23. At INT32_MAX percent the same formula
// gives 386547056, which still fits an int, while 1050 and 450 reach the cap. Numbers -1 and 50
// lie just outside the table and give zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainDollStats,
    testing::Values(TierStatsCase{42, 0, {1050, 450, 450, 18, 0, 0}},   // tier 5, line 2
                    TierStatsCase{16, 0, {0, 60, 0, 0, 300, 0}},        // tier 2, line 6: life steal by tier
                    TierStatsCase{48, 120, {1080, 0, 0, 0, 0, 180}},    // tier 5 shiny
                    TierStatsCase{38, 120, {630, 0, 0, 0, 0, 120}},     // tier 4: the percent is ignored
                    TierStatsCase{1, 0, {60, 0, 0, 6, 0, 0}},           // critical (10 x 60 + 50) / 100
                    TierStatsCase{7, 0, {0, 45, 0, 4, 0, 0}},           // critical 3.6 rounds to 4
                    TierStatsCase{42, 125, {1312, 562, 562, 23, 0, 0}}, // shiny critical 22.5 rounds up
                    TierStatsCase{46, 110, {0, 330, 0, 0, 990, 0}},
                    TierStatsCase{49, -5, {600, 0, 750, 0, 0, 0}}, // a percent not above 0 changes nothing
                    // a percent from a server message as large as an int saturates instead of overflowing
                    TierStatsCase{42, INT32_MAX, {INT32_MAX, INT32_MAX, INT32_MAX, 386547056, 0, 0}},
                    TierStatsCase{-1, 0, {0, 0, 0, 0, 0, 0}}, TierStatsCase{50, 120, {0, 0, 0, 0, 0, 0}}));

// A roll from 0 to 255 picks a point between the lowest and the highest value of a statistic at a
// tier: for statistic 0 at tier 1, roll 0 gives 53 and roll 255 gives 175.
struct RollCase {
    int32_t nStatistic;
    int32_t nTier;
    int32_t nRoll;
    int32_t nExpected;
};

void PrintTo(const RollCase& c, std::ostream* pOut) {
    *pOut << "statistic " << c.nStatistic << " tier " << c.nTier << " roll " << c.nRoll;
}

class DollRollValue : public testing::TestWithParam<RollCase> {};

TEST_P(DollRollValue, PlacesTheRollWithinTheTiersRange) {
    const RollCase& c = GetParam();
    EXPECT_EQ(GetDollRollValue(c.nStatistic, c.nTier, c.nRoll), c.nExpected)
        << c.nStatistic << " " << c.nTier << " " << c.nRoll;
}

// Statistics -1 and 6 and tiers 0 and 6 are refused with 0, whereas a roll outside its range still
// gives a value.
INSTANTIATE_TEST_SUITE_P(Cases, DollRollValue,
                         testing::Values(RollCase{0, 1, 255, 175}, RollCase{0, 1, 0, 53}, RollCase{5, 5, 128, 84},
                                         RollCase{3, 5, 255, 660}, RollCase{4, 3, 100, 129},
                                         RollCase{0, 1, 300, 175}, // rolls are clamped to 0-255
                                         RollCase{0, 1, -5, 53}, RollCase{6, 1, 100, 0}, RollCase{-1, 1, 100, 0},
                                         RollCase{0, 0, 100, 0}, RollCase{0, 6, 100, 0}));

// Filling with 0xAB makes a byte the decoder leaves untouched show up in the comparison with a
// zeroed record.
DollRecord Filled() {
    DollRecord r;
    std::memset(&r, 0xAB, sizeof(r));
    return r;
}

TEST(DollRecordDecode, RefusesNumbersOutOfRangeAndLinesAboveFiveWithAZeroedRecord) {
    const DollRecord zero{};
    // 17, 16 and 49 fail on the line, their last digit; -1, 50 and 127 lie outside the doll
    // numbers. The effect pointer is null, so the refusal has to come before the effect bytes are
    // read.
    for (int32_t n : {17, 16, 49, -1, 50, 127}) {
        DollRecord r = Filled();
        EXPECT_FALSE(DecodeDollRecord(n, 0xFFFFFFFFu, nullptr, &r)) << n;
        EXPECT_EQ(std::memcmp(&r, &zero, sizeof(r)), 0) << n;
    }
    DollRecord r = Filled();
    ASSERT_TRUE(DecodeDollRecord(45, 0, MakeDollBits({}).abyEffects, &r));
    EXPECT_EQ(r.m_byTier, 5);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&r)[6], 5); // byte 1 + tier: the line
    ASSERT_TRUE(DecodeDollRecord(5, 0, MakeDollBits({}).abyEffects, &r));
    EXPECT_EQ(r.m_byTier, 1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&r)[2], 5);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&r)[6], 0);
}

TEST(DollRecordDecode, ReadsEveryFieldFromTheValueAndTheEffectBytes) {
    DollFields f;
    f.nShiny = 1;
    f.anPick[0] = 1;
    f.anPick[1] = 5;
    f.anPick[2] = 7; // above 5: statistic 0
    f.anPick[3] = 3;
    f.nLowNibble = 3;
    f.nHighNibble = 15; // above 10: no passive
    // Rolls have 5 bits here and are widened to the middle of a step of 8, v x 8 + 4: 0 becomes 4,
    // 16 becomes 132 and 31 becomes 252.
    const int anBase[6] = {0, 31, 1, 2, 3, 4};
    const int anPickRoll[4] = {31, 0, 16, 5};
    std::memcpy(f.anBaseRoll, anBase, sizeof(anBase));
    std::memcpy(f.anPickRoll, anPickRoll, sizeof(anPickRoll));
    const dolltest::DollBits bits = MakeDollBits(f);

    DollRecord r{};
    ASSERT_TRUE(DecodeDollRecord(45, bits.dwValue, bits.abyEffects, &r));
    // In order: tier, shiny, five lines, the passives byte, four picks, six base rolls, four pick
    // rolls. The passives byte is 3 because the high nibble 15 is stored as 0.
    const uint8_t kExpected[22] = {5, 1, 0, 0, 0, 0, 5, 3, 1, 5, 0, 3, 4, 252, 12, 20, 28, 36, 252, 4, 132, 44};
    EXPECT_EQ(std::memcmp(&r, kExpected, sizeof(kExpected)), 0);
    EXPECT_TRUE(IsShinyDoll(r));

    // The shiny bit only counts at tier 5.
    ASSERT_TRUE(DecodeDollRecord(35, bits.dwValue, bits.abyEffects, &r));
    EXPECT_EQ(r.m_byTier, 4);
    EXPECT_EQ(r.m_byShiny, 0);
    EXPECT_EQ(r.m_abyLine[3], 5);
    EXPECT_EQ(r.m_abyBaseRoll[1], 252);

    // Bits 71 to 79 are not read.
    uint8_t abyHigh[6];
    std::memcpy(abyHigh, bits.abyEffects, sizeof(abyHigh));
    // The effect bytes follow the value's 32 bits, so the top bit of byte 4 is bit 32 + 4 x 8 + 7
    // = 71, and byte 5 holds 72 to 79.
    abyHigh[4] = uint8_t(abyHigh[4] | 0x80);
    abyHigh[5] = 0xFF;
    DollRecord rHigh{};
    ASSERT_TRUE(DecodeDollRecord(35, bits.dwValue, abyHigh, &rHigh));
    // r was decoded over the tier 5 result and rHigh over zeros, so equal bytes also show that
    // nothing of an earlier record survives a decode.
    EXPECT_EQ(std::memcmp(&r, &rHigh, sizeof(r)), 0);
}

TEST(DollRecordStat, SumsTheBaseRollAndThePicksUpToTheRecordsTier) {
    DollRecord r{};
    r.m_byTier = 3;
    for (int i = 0; i < 4; ++i) {
        // Pick 0 belongs to tier 2 and pick 3 to tier 5; the value 1 names the statistic that the
        // pick adds to.
        r.m_abyPick[i] = 1;
        r.m_abyPickRoll[i] = 255;
    }
    r.m_abyBaseRoll[1] = 255;
    r.m_abyBaseRoll[0] = 0;
    // The base roll gives 70, the tier 2 pick 130 and the tier 3 pick 200.
    EXPECT_EQ(GetDollStat(r, 1), 70 + 130 + 200); // tiers 4 and 5 picks are ignored
    EXPECT_EQ(GetDollStat(r, 0), 53);
    EXPECT_EQ(GetDollStat(r, 6), 0);
    EXPECT_EQ(GetDollStat(r, -1), 0);
    r.m_byTier = 0;
    EXPECT_EQ(GetDollStat(r, 1), 0);
    r.m_byTier = 6;
    EXPECT_EQ(GetDollStat(r, 1), 0);
}

TEST(DollRecordShiny, OnlyATierFiveRecordWithBitZeroIsShiny) {
    struct {
        uint8_t byTier, byShiny;
        bool bShiny;
    } const kCases[] = {{5, 1, true}, {5, 3, true}, {5, 2, false}, {4, 1, false}, {5, 0, false}, {0, 1, false}};
    for (const auto& c : kCases) {
        DollRecord r{};
        r.m_byTier = c.byTier;
        r.m_byShiny = c.byShiny;
        EXPECT_EQ(IsShinyDoll(r), c.bShiny) << int(c.byTier) << " " << int(c.byShiny);
    }
}

TEST(DollRecordPassives, NibblesOneToTenNamePassivesZeroToNine) {
    // A nibble n from 1 to 10 gives n - 1; 0 and 11 to 15 give -1. In 0x31 the low nibble 1 gives
    // 0 and the high nibble 3 gives 2.
    struct {
        uint8_t byPassives;
        int32_t nLow, nHigh;
    } const kCases[] = {{0x00, -1, -1}, {0x31, 0, 2}, {0xA0, -1, 9}, {0x0B, -1, -1}, {0xFA, 9, -1}};
    for (const auto& c : kCases) {
        DollRecord r{};
        r.m_byPassives = c.byPassives;
        EXPECT_EQ(GetSlotNibbleIndex(r, false), c.nLow) << int(c.byPassives);
        EXPECT_EQ(GetSlotNibbleIndex(r, true), c.nHigh) << int(c.byPassives);
    }
}

TEST(DollTexts, HundredthsAndTheCutOfALongText) {
    EXPECT_EQ(FormatHundredths(1050), "10.50%");
    EXPECT_EQ(FormatHundredths(5), "0.05%");
    EXPECT_EQ(FormatHundredths(0), "0.00%");
    EXPECT_EQ(FormatHundredths(123456), "1234.56%");

    // The cut keeps 159 bytes. In strWide the two-byte character takes the 159th and 160th, so
    // only its first half would fit and the text ends at 158.
    const std::string strLong(300, 'a');
    EXPECT_EQ(FormatChatLinkText("%s", strLong.c_str()), std::string(159, 'a'));
    // A double-byte character that would straddle the cut is left out whole.
    const std::string strWide = std::string(158, 'a') + "\xB2\xE2";
    EXPECT_EQ(FormatChatLinkText("%s", strWide.c_str()), std::string(158, 'a'));
}

} // namespace
