// Doll numbers, counts, names and tier colours, the seen rules, the value texts, the card's name split at
// the middle dot, and the synthesis slots: adding, re-checking and the material picker's two passes.
#include <ostream>

#include "mercenaries/doll_list.h"
#include "mercenary_test_support.h"

namespace {

// Tests write doll counts and seen bits straight into Block(), then call the rule functions
// directly with no page drawn. The synthesis slots are in the global g_MercenarySynthesis, where
// -1 marks an empty slot and index 0 is the main doll.
class DollKindsTest : public merctest::MercenaryTest {
protected:
    // Writes the tier and all four slots past AddSynthesisDoll's checks, so a test can start from
    // a selection that ValidateSynthesisSlots has to mend.
    static void SetSlots(int32_t nTier, int32_t a, int32_t b, int32_t c, int32_t d) {
        g_MercenarySynthesis.m_nTier = nTier;
        g_MercenarySynthesis.m_anSlots[0] = a;
        g_MercenarySynthesis.m_anSlots[1] = b;
        g_MercenarySynthesis.m_anSlots[2] = c;
        g_MercenarySynthesis.m_anSlots[3] = d;
    }
    static std::vector<int32_t> Slots() {
        return std::vector<int32_t>(std::begin(g_MercenarySynthesis.m_anSlots),
                                    std::end(g_MercenarySynthesis.m_anSlots));
    }
};

// Numbers 0..49 are plain dolls, tier * 10 + line counted from 0; 140..149 are shiny dolls, the
// plain number plus 100. Their counts lie at index 50..59, so 149 has plain number 49, tier 5 and
// count index 59.
struct NumberCase {
    int32_t nNumber;
    int32_t nPlain;
    int32_t nTier;
    int32_t nCount;
    const char* szName;
    uint32_t dwColour;
};

TEST_F(DollKindsTest, WhatANumberGives) {
    Block().m_awDollCounts[0] = 2;
    Block().m_awDollCounts[39] = 4;
    Block().m_awDollCounts[49] = 1;
    Block().m_awDollCounts[59] = 6;
    // Index 50 belongs to number 140. Number 50 must still report a count of 0, not this 3.
    Block().m_awDollCounts[50] = 3;
    const NumberCase kCases[] = {
        {0, 0, 1, 2, "Wolf Pup", 0xFFB8B8B8},
        {13, 13, 2, 0, "", 0xFF8CD46A},
        {39, 39, 4, 4, "", 0xFFF29A2E},
        {49, 49, 5, 1, "Seraph", 0xFFFF6A5A},
        {139, 39, 4, 0, "", 0xFFF5C84A},
        {140, 40, 5, 3, "Silvermoon Fenrir", 0xFFF5C84A},
        {149, 49, 5, 6, "Darkglow Seraph", 0xFFF5C84A},
        {50, 50, 0, 0, "", 0xFFB0B0B0},
        {-1, -1, 0, 0, "", 0xFFB0B0B0},
        {150, 50, 0, 0, "", 0xFFF5C84A},
    };
    // 139 and 150 sit just outside the shiny range: they still lose 100 and take the shiny colour,
    // but have no count and no name.
    for (const NumberCase& c : kCases) {
        EXPECT_EQ(GetPlainDollNumber(c.nNumber), c.nPlain) << c.nNumber;
        EXPECT_EQ(GetDollTier(c.nNumber), c.nTier) << c.nNumber;
        EXPECT_EQ(GetDollCount(c.nNumber), c.nCount) << c.nNumber;
        // An empty name means two things here: for 13 and 39 the name is not compared, while for
        // 139 and the tier 0 rows the empty text is the expected result.
        if (c.szName[0] != '\0' || c.nTier == 0 || c.nNumber == 139) {
            EXPECT_EQ(GetDollName(c.nNumber), c.szName) << c.nNumber;
        }
        EXPECT_EQ(GetDollTierColour(c.nNumber), c.dwColour) << c.nNumber;
    }
}

TEST_F(DollKindsTest, SeenOrOwned) {
    Block().m_abySeenBits[0] = 0x02;      // doll 1 seen
    Block().m_awDollCounts[2] = 1;        // doll 2 owned
    Block().m_awDollCounts[53] = 1;       // the shiny doll of line 3 owned
    Block().m_abyShinySeenBits[1] = 0x01; // the shiny doll of line 8 seen
    // Walking every number shows that nothing leaks between versions: plain doll 3 stays false
    // although the shiny doll of its line is owned.
    for (int32_t n = 0; n < 50; ++n) {
        EXPECT_EQ(IsDollSeenOrOwned(n), n == 1 || n == 2) << n;
    }
    for (int32_t n = 140; n < 150; ++n) {
        EXPECT_EQ(IsDollSeenOrOwned(n), n == 143 || n == 148) << n;
    }
    EXPECT_FALSE(IsDollSeenOrOwned(139));
    EXPECT_FALSE(IsDollSeenOrOwned(150));
    EXPECT_TRUE(IsShinySeen(8));
    EXPECT_FALSE(IsShinySeen(10));
}

// Values are hundredths of a percent, so 150 reads +1.50%, except the fourth, crit, which is a
// whole number. Zero values give no part. The first three share one part only when all three are
// equal and not zero.
struct StatCase {
    const char* szName;
    int32_t anValues[6];
    const char* szLine;
};

TEST_F(DollKindsTest, StatLines) {
    const StatCase kCases[] = {
        {"equal three and crit", {150, 150, 150, 3, 0, 0}, "HP/Atk/Def +1.50%  Crit +3"},
        {"all apart", {5, 1200, 0, 0, 75, 1}, "HP +0.05%  Atk +12.00%  Life steal +0.75%  Regen/5s +0.01%"},
        {"two equal only", {100, 100, 0, 0, 0, 0}, "HP +1.00%  Atk +1.00%"},
        {"crit alone", {0, 0, 0, 12, 0, 0}, "Crit +12"},
        {"nothing", {0, 0, 0, 0, 0, 0}, ""},
        {"equal three alone", {20, 20, 20, 0, 0, 0}, "HP/Atk/Def +0.20%"},
    };
    for (const StatCase& c : kCases) {
        EXPECT_EQ(FormatDollStatLine(c.anValues), c.szLine) << c.szName;
    }
    std::string astr[6];
    // Six different values keep HP, Atk and Def apart, so every entry of the output array is
    // filled and the return value is the number of parts.
    const int32_t anAll[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(FormatDollStatParts(anAll, astr), 6);
    EXPECT_EQ(astr[3], "Crit +4");
    EXPECT_EQ(astr[5], "Regen/5s +0.06%");
}

struct SplitCase {
    const char* szName;
    const char* szText;
    const char* szFirst;
    const char* szSecond;
};

// With a dot, the first part keeps at most 23 bytes and the second 22; a name without a dot keeps
// 22. A cut does not split a double-byte character: 21 letters and one such character make 23
// bytes, so only the 21 letters stay.
TEST_F(DollKindsTest, CardNamesSplitAtTheFirstMiddleDotThatIsNotFirst) {
    const SplitCase kCases[] = {
        {"two parts", "Frost\xA1\xA4Wolf", "Frost", "Wolf"},
        {"dot first", "\xA1\xA4Wolf", "\xA1\xA4Wolf", ""},
        {"dot first then another", "\xA1\xA4Ice\xA1\xA4Wolf", "\xA1\xA4Ice", "Wolf"},
        {"no dot", "Wolf Pup", "Wolf Pup", ""},
        {"long without a dot", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUV", ""},
        // The name is read at most 40 bytes first: 26 + 2 + 12.
        {"long parts",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xA1\xA4"
         "abcdefghijklmnopqrstuvwxyz",
         "ABCDEFGHIJKLMNOPQRSTUVW", "abcdefghijkl"},
        {"parts within 40 bytes",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xA1\xA4"
         "abcdefghijkl",
         "ABCDEFGHIJKLMNOPQRSTUVW", "abcdefghijkl"},
        {"second part cut",
         "ABC\xA1\xA4"
         "abcdefghijklmnopqrstuvwxyz0123",
         "ABC", "abcdefghijklmnopqrstuv"},
        // The bytes A1 A4 inside a double-byte character are not a dot.
        {"inside a character", "\xB0\xA1\xA4\xB0", "\xB0\xA1\xA4\xB0", ""},
        {"double-byte cut", "ABCDEFGHIJKLMNOPQRSTU\xB0\xA1", "ABCDEFGHIJKLMNOPQRSTU", ""},
    };
    for (const SplitCase& c : kCases) {
        // Both outputs start with old text, which shows that the split overwrites them even when
        // the second part is empty.
        std::string strFirst = "stale";
        std::string strSecond = "stale";
        SplitDollCardName(c.szText, strFirst, strSecond);
        EXPECT_EQ(strFirst, c.szFirst) << c.szName;
        EXPECT_EQ(strSecond, c.szSecond) << c.szName;
    }
}

TEST_F(DollKindsTest, AddingADollNeedsASpareCopy) {
    Block().m_awDollCounts[12] = 3;
    Block().m_awDollCounts[13] = 1;
    g_MercenarySynthesis.m_nTier = 2;
    AddSynthesisDoll(12);
    AddSynthesisDoll(12);
    AddSynthesisDoll(12);
    AddSynthesisDoll(12);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{12, 12, 12, -1})) << "a fourth time with three owned is ignored";
    EXPECT_EQ(CountDollInSynthesisSlots(12), 3);
    // Four refusals while a slot is still free: 14 is of the right tier but not owned, 50 and -1
    // are no dolls, and 142 is a shiny number of tier 5.
    AddSynthesisDoll(14);
    AddSynthesisDoll(50);
    AddSynthesisDoll(-1);
    AddSynthesisDoll(142);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{12, 12, 12, -1}));
    AddSynthesisDoll(13);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{12, 12, 12, 13}));
    g_MercenarySynthesis.m_anSlots[0] = -1;
    Block().m_awDollCounts[11] = 1;
    AddSynthesisDoll(11);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{11, 12, 12, 13})) << "the main slot first";
}

TEST_F(DollKindsTest, TheRecheckEmptiesOtherTiersAndUsesBeyondTheCount) {
    Block().m_awDollCounts[12] = 2;
    Block().m_awDollCounts[13] = 1;
    Block().m_awDollCounts[25] = 1;
    // Dolls 12 and 13 do not fit tier 3, yet they stay as long as m_bReceived is false, because
    // the counts to check against have not arrived.
    SetSlots(3, 12, 12, 25, 13);
    ValidateSynthesisSlots();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{12, 12, 25, 13})) << "nothing kept yet: no check";
    g_MercenaryState.m_bReceived = true;
    // Doll 25 is of tier 3 and is emptied in place; the slots after it do not move up. Both uses
    // of 12 are covered by the two copies owned.
    SetSlots(2, 12, 12, 25, 13);
    ValidateSynthesisSlots();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{12, 12, -1, 13}));
    g_MercenarySynthesis.m_nTier = 3;
    ValidateSynthesisSlots();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{-1, -1, -1, -1})) << "after the tier changes from 2 to 3";
    Block().m_awDollCounts[12] = 1;
    // Slots are checked from the first on, so the earlier 12 uses up the single copy and the later
    // one is emptied.
    SetSlots(2, 13, 12, 12, 140);
    ValidateSynthesisSlots();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{13, 12, -1, -1})) << "a second use of one copy, a number of 50 up";
}

// Results seen in the rows: 0 all four picked, 1 the main doll cannot be used, 2 too few copies, 3
// filled only by taking last copies while that is not allowed. With result 3 the picks are still
// written out.
struct PickCase {
    const char* szName;
    uint16_t awCounts[10]; // tier 2's dolls 10..19
    int32_t nMain;
    // The doll's number plus one, with 0 for none: 13 reserves a copy of doll 12.
    uint8_t byDollOut;      // block +130
    uint8_t byDollOutShiny; // block +131
    bool bAllowLastCopy;
    int32_t nResult;
    int32_t anOut[4];
};
// GoogleTest prints a failing parameter through this; without it the struct would appear as raw
// bytes.
void PrintTo(const PickCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Pass one takes from the doll with the most copies left, as long as one remains; pass two takes
// last copies, lowest number first. With 11, 12, 13 and 15 owned 3, 2, 4 and 2 times, it takes 13
// (3 left), then 11 on the tie at 3, then 13 again.
const PickCase kPickCases[] = {
    {"main not owned", {0, 3, 3, 3}, 10, 0, 0, false, 1, {10, -1, -1, -1}},
    {"main of another tier", {5, 5, 5, 5}, 3, 0, 0, false, 1, {3, -1, -1, -1}},
    {"main outside the dolls", {5, 5, 5, 5}, 140, 0, 0, false, 1, {140, -1, -1, -1}},
    {"spares in pass one, largest first", {1, 3, 2, 4, 0, 2}, 10, 0, 0, false, 0, {10, 13, 11, 13}},
    {"ties to the lowest", {1, 2, 2, 2, 2}, 10, 0, 0, false, 0, {10, 11, 12, 13}},
    {"main owned twice, others once: pass two", {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10, 0, 0, false, 3, {10, 10, 11, 12}},
    {"the same with the last copy allowed", {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10, 0, 0, true, 0, {10, 10, 11, 12}},
    {"the doll out keeps its copy", {2, 1, 1, 0, 0, 0, 0, 0, 0, 0}, 10, 13, 0, true, 2, {10, 10, 11, -1}},
    {"a shiny doll out reserves none", {2, 1, 1, 0, 0, 0, 0, 0, 0, 0}, 10, 13, 1, true, 0, {10, 10, 11, 12}},
    {"pass one then pass two", {1, 2, 1, 1}, 10, 0, 0, false, 3, {10, 11, 11, 12}},
    {"too few", {1, 1}, 10, 0, 0, true, 2, {10, 11, -1, -1}},
    {"the main's own copy", {1}, 10, 0, 0, true, 2, {10, -1, -1, -1}},
};

class SynthesisPicker : public DollKindsTest, public testing::WithParamInterface<PickCase> {};

TEST_P(SynthesisPicker, PassesAndResults) {
    const PickCase& c = GetParam();
    for (int i = 0; i < 10; ++i) {
        Block().m_awDollCounts[10 + i] = c.awCounts[i];
    }
    Block().m_byDollOut = c.byDollOut;
    Block().m_byDollOutShiny = c.byDollOutShiny;
    // The fill value 7 shows that places left without a pick are written as -1 and not just
    // skipped.
    int32_t anOut[4] = {7, 7, 7, 7};
    EXPECT_EQ(PickSynthesisMaterials(2, c.nMain, c.bAllowLastCopy, anOut), c.nResult);
    EXPECT_EQ(std::vector<int32_t>(anOut, anOut + 4), std::vector<int32_t>(c.anOut, c.anOut + 4));
}

INSTANTIATE_TEST_SUITE_P(Cases, SynthesisPicker, testing::ValuesIn(kPickCases), [](const auto& info) {
    std::string str = info.param.szName;
    // GoogleTest does not accept spaces or commas in a parameter's test name. The cast to uint8_t
    // matters because isalnum is undefined for negative char values.
    std::replace_if(
        str.begin(), str.end(), [](char ch) { return !std::isalnum(uint8_t(ch)); }, '_');
    return str;
});

} // namespace
