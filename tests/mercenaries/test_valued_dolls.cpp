// The valued dolls' records, values and power, the material choice and the synthesis request, the strip
// filler and the chart's layering, and the choices the valued pages keep valid.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_test_support.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/valued_dolls.h"
#include "mercenaries/valued_test_support.h"

namespace {

using merctest::MercenaryTest;
using valuedtest::Record;

// Tests of valued doll values, material picks, requests, strips and selections, all run against
// global state that each test starts clean. A test first fills m_msg through Slot, Count or direct
// field writes, then calls KeepIt to hand it over; before that, GetValuedSlot finds nothing even
// for a filled slot. Window and synthesis choices are set directly in their globals. Results are
// read back from the window state, from the sent requests, or from the front rectangle queue
// through Rects.
class ValuedDollTest : public MercenaryTest {
protected:
    // The base fixture is set up first and the second-generation flag is switched on afterwards,
    // because ValidateValuedSynthesisMain leaves the main pick untouched while that flag is off.
    // The window choices and the rectangle counter are globals, so anything an earlier test left
    // in them would leak into this one.
    void SetUp() override {
        MercenaryTest::SetUp();
        g_MercenaryWindow = MercenaryWindowState{};
        g_MercenaryKit.m_nFrontRects = 0;
        m_msg.m_header.m_wType = MSG_MercenaryList;
        m_msg.m_header.m_wSize = kMercenaryListBytes;
        g_MercenaryFlags.m_bSecondGeneration = true;
    }
    void TearDown() override {
        g_MercenaryWindow = MercenaryWindowState{};
        g_MercenaryKit.m_nFrontRects = 0;
        MercenaryTest::TearDown();
    }
    // Slots run from 0 to 59. m_byValuedDollOut counts from one instead, so 1 means slot 0, 10
    // means slot 9, and 0 means that no doll is out.
    void Slot(int s, const ValuedDollRecord& r) { m_msg.m_block.m_aValuedDolls[s] = r; }
    void Count(int nDoll, int n) { m_msg.m_block.m_awDollCounts[nDoll] = uint16_t(n); }
    void KeepIt() { Keep(m_msg); }
    // Copies only the first m_nFrontRects entries. Array elements past that counter may be left
    // from earlier drawing, which is why setting the counter to 0 is enough to empty the queue.
    static std::vector<QueuedRect> Rects() {
        return {g_MercenaryKit.m_aFrontRects, g_MercenaryKit.m_aFrontRects + g_MercenaryKit.m_nFrontRects};
    }
    MercenaryListMessage m_msg{};
};

// A tier-5 doll whose bonuses all raised HP at the highest roll: HP 175 + 325 + 500 + 675 + 825 = 2500,
// the others at their lowest tier-1 rolls (21, 32, 42, 17, 6).
ValuedDollRecord FullHp(bool bShiny = false) {
    return Record(5, 2, 0, 255, 255, bShiny);
}

// anValues follows the order of the stat names, with HP at index 0 and Regen at index 5. nPower is
// the sum of the six terms, each already cut to a whole number.
struct PowerCase {
    const char* szName;
    ValuedDollRecord record;
    int32_t anValues[6];
    int32_t nPower;
};

// Power terms: value x 1000 / maximum (2500, 1000, 1500, 2000, 800, 300), each an integer division.
const PowerCase kPowerCases[] = {
    // HP alone gives 1000; 21, 32, 42, 17, 6 add 21 + 21 + 21 + 21 + 20.
    {"HpAtItsMaximum", FullHp(), {2500, 21, 32, 42, 17, 6}, 1104},
    // Shiny at the default 120 %: HP 3000 alone adds 1200, more than 1000.
    {"ShinyAboveTheMaximum", FullHp(true), {3000, 25, 38, 50, 20, 7}, 1200 + 25 + 25 + 25 + 25 + 23},
    // The shiny bit counts only at tier 5.
    {"ShinyBitBelowTierFive", Record(4, 1, 0, 255, 255, true), {1675, 21, 32, 42, 17, 6}, 670 + 104},
    {"TierOneLowest", Record(1), {53, 21, 32, 42, 17, 6}, 21 + 21 + 21 + 21 + 21 + 20},
    {"TierByteSixIsEmpty", Record(6, 0, 0, 255, 255), {0, 0, 0, 0, 0, 0}, 0},
};

// WithParamInterface adds only the parameter; SetUp, TearDown and the helpers come from the
// fixture. The other parameterised classes below are built the same way.
class ValuedPower : public ValuedDollTest, public testing::WithParamInterface<PowerCase> {};

TEST_P(ValuedPower, ValuesAndPower) {
    // m_anRules[14], the shiny percentage, is still 0 in this message, and the shiny case expects
    // the default 120 % for it: HP 2500 becomes 3000 and 32 becomes 38.
    KeepIt();
    int32_t anValues[6];
    GetValuedDollValues(GetParam().record, anValues);
    // Plain arrays would be compared by address. Vectors compare the six elements and print them
    // when they differ.
    EXPECT_EQ(std::vector<int32_t>(anValues, anValues + 6),
              std::vector<int32_t>(GetParam().anValues, GetParam().anValues + 6));
    EXPECT_EQ(GetValuedDollPower(GetParam().record), GetParam().nPower);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValuedPower, testing::ValuesIn(kPowerCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ValuedDollTest, PowerOfValuesAgainstTheirMaxima) {
    struct Case {
        int32_t anValues[6];
        int32_t nPower;
    };
    // Each term is cut before adding: 2499, 999 and 299 give 999 + 999 + 996 = 2994, while a
    // single cut at the end would give 2995. A value above its maximum is not capped, so 5000 HP
    // counts 2000. In the last case the second term alone is already INT32_MAX, so the sum has to
    // stop there.
    for (const Case& c : {Case{{2500, 0, 0, 0, 0, 0}, 1000}, Case{{5000, 0, 0, 0, 0, 0}, 2000},
                          Case{{0, 1000, 1500, 2000, 800, 300}, 5000}, Case{{2499, 999, 0, 0, 0, 299}, 999 + 999 + 996},
                          Case{{INT32_MAX, INT32_MAX, 0, 0, 0, 0}, INT32_MAX}}) {
        EXPECT_EQ(SumValuedPower(c.anValues), c.nPower) << c.anValues[0];
    }
}

TEST_F(ValuedDollTest, AHugeShinyMultiplierIsKeptWithinAnInt) {
    // With this percentage, HP would be 2500 x 2147483647 / 100, far above an int, and is held at
    // INT32_MAX. Regen fits after the division, but 6 x 2147483647 does not fit 32 bits, so the
    // product must be formed in a wider type.
    m_msg.m_anRules[14] = INT32_MAX;
    KeepIt();
    int32_t anValues[6];
    GetValuedDollValues(FullHp(true), anValues);
    EXPECT_EQ(anValues[0], INT32_MAX);
    EXPECT_EQ(anValues[5], 128849018) << "6 x 2147483647 / 100";
    EXPECT_EQ(GetValuedDollPower(FullHp(true)), INT32_MAX) << "the sum is kept within an int too";
}

TEST_F(ValuedDollTest, TierByteSixIsAnEmptySlotEverywhere) {
    Slot(0, Record(6));
    Slot(1, Record(0));
    Slot(2, Record(3));
    m_msg.m_block.m_byValuedDollOut = 1; // slot 0, which holds no doll
    EXPECT_EQ(GetValuedSlot(2), nullptr) << "nothing before a state is kept";
    KeepIt();
    EXPECT_EQ(GetValuedSlot(0), nullptr);
    EXPECT_EQ(GetValuedSlot(1), nullptr);
    EXPECT_NE(GetValuedSlot(2), nullptr);
    EXPECT_EQ(GetValuedSlot(-1), nullptr);
    EXPECT_EQ(GetValuedSlot(60), nullptr);
    EXPECT_EQ(CountValuedDolls(), 1);
    EXPECT_EQ(GetFreeValuedSlots(), 59);
    DrawValuedSlotTile(0, 10, 20, false);
    ASSERT_EQ(Rects().size(), 1u) << "one plain rectangle for the empty slot";
    EXPECT_EQ(Rects()[0].m_dwColour, 0xFF1C1814u);
    // Both the chosen slot and the out slot point at slot 0, whose tier byte 6 counts as empty.
    // Validation therefore has to pass over both and take the first slot in use, which is 2.
    g_MercenaryWindow.m_nChosenValuedSlot = 0;
    ValidateValuedSelection();
    EXPECT_EQ(g_MercenaryWindow.m_nChosenValuedSlot, 2) << "not the out slot: it is empty";
}

struct LookCase {
    int32_t nLook;
    const char* szName;
    int32_t nIcon;
};

// The ones digit of a look runs from 0 to 5, so 6, 7 and 9 are gaps, and the tens digit from 0 to
// 4. The icons are packed in sixes without those gaps: look 10 is 3126 + 6 = 3132 and look 45 is
// 3126 + 4 x 6 + 5 = 3155.
const LookCase kLookCases[] = {
    {0, "Little Spirit", 3126},  {5, "Skeleton", 3131}, {6, "", 0},  {7, "", 0},  {9, "", 0},
    {10, "Minotaur King", 3132}, {45, "", 3155},        {50, "", 0}, {-1, "", 0},
};

class ValuedLook : public ValuedDollTest, public testing::WithParamInterface<LookCase> {};

TEST_P(ValuedLook, NameAndIcon) {
    const LookCase& c = GetParam();
    // The empty name in the table means that no name is expected, except for look 45, whose
    // expected name is taken from the listed texts.
    if (c.nLook != 45) {
        EXPECT_EQ(GetValuedLookName(c.nLook), c.szName);
    } else {
        EXPECT_EQ(GetValuedLookName(45), GetListedText(4823 + 29)) << "the last look: 4823 + 4 x 6 + 5";
    }
    EXPECT_EQ(GetValuedLookIcon(c.nLook), c.nIcon);
}

// gtest accepts only letters, digits and underscores in case names. Adding 1 turns look -1 into
// Look0 and so avoids a minus sign.
INSTANTIATE_TEST_SUITE_P(Cases, ValuedLook, testing::ValuesIn(kLookCases),
                         [](const auto& info) { return "Look" + std::to_string(info.param.nLook + 1); });

TEST_F(ValuedDollTest, StatNamesAndStackList) {
    EXPECT_EQ(GetValuedStatName(0), "HP");
    EXPECT_EQ(GetValuedStatName(5), "Regen");
    EXPECT_EQ(GetValuedStatName(6), "");
    Count(10, 1);
    Count(15, 3);
    Count(16, 9); // line 6 has no look and never stacks
    Count(12, 0);
    KeepIt();
    int32_t an[6];
    ASSERT_EQ(ListStackDolls(2, an), 2);
    EXPECT_EQ(an[0], 10);
    EXPECT_EQ(an[1], 15);
    EXPECT_EQ(ListStackDolls(0, an), 0);
    EXPECT_EQ(ListStackDolls(6, an), 0);
}

// Picks share one number range: a plain kind stands for itself and 1000 + s stands for valued slot
// s, so 1000 is the doll in slot 0. The return value counts the materials found, and nValued says
// how many of them are valued dolls.
TEST_F(ValuedDollTest, TwoStackCopiesAndNoValuedDollFindTwoAndSendNothing) {
    Count(10, 2);
    Slot(0, Record(2)); // the main pick itself
    Slot(1, Record(3)); // another tier
    KeepIt();
    int32_t an[3] = {-1, -1, -1};
    int32_t nValued = -1;
    EXPECT_EQ(PickValuedMaterials(2, 1000, an, &nValued), 2);
    EXPECT_EQ(an[0], 10);
    EXPECT_EQ(an[1], 10);
    EXPECT_EQ(nValued, 0);
    // Tier, main, look and ability are all set, so the missing third material is the only thing
    // left that can hold the request back.
    g_MercenarySynthesis.m_nTier = 2;
    g_MercenaryWindow.m_nValuedMainChoice = 1000;
    g_MercenaryWindow.m_nLookChoice = 1;
    g_MercenaryWindow.m_nAbilityChoice = 2;
    SendValuedSynthesis();
    EXPECT_TRUE(Sent().empty());
}

// Spare stack copies are used up first, then valued dolls of the same tier from the weakest
// upwards. With kind 0 as the main, one of its two copies is reserved, leaving 0, then slot 3
// (roll 0) and slot 7 (roll 100); slot 1 (roll 200) is not reached. With slot 3 as the main, both
// copies are free and only slot 7 is needed.
TEST_F(ValuedDollTest, TheOutDollAndTheMainAreNeverMaterials) {
    Count(0, 2);                   // the main pick: one copy left over
    Slot(0, Record(1, 0, 0, 255)); // out
    Slot(1, Record(1, 0, 0, 200)); // the strongest candidate
    Slot(3, Record(1, 0, 0, 0));   // the weakest
    Slot(7, Record(1, 0, 0, 100)); // in between
    Slot(9, Record(2));            // another tier
    m_msg.m_block.m_byValuedDollOut = 1;
    KeepIt();
    int32_t an[3] = {};
    int32_t nValued = 0;
    ASSERT_EQ(PickValuedMaterials(1, 0, an, &nValued), 3);
    EXPECT_EQ(an[0], 0) << "the spare copy of the stack main";
    EXPECT_EQ(an[1], 1003);
    EXPECT_EQ(an[2], 1007);
    EXPECT_EQ(nValued, 2);
    ASSERT_EQ(PickValuedMaterials(1, 1003, an, &nValued), 3);
    EXPECT_EQ(an[0], 0);
    EXPECT_EQ(an[1], 0);
    EXPECT_EQ(an[2], 1007) << "neither the main 1003 nor the out slot 0";
    EXPECT_EQ(nValued, 1);
}

struct PackingCase {
    const char* szName;
    bool bMaterial;
    int32_t nLook;
    int32_t nAbility;
    int32_t nValue2;
};

// The ability sits from bit 12, the look from bit 8, and bit 0 marks the material mode: ability 4
// with look 2 gives 16384 + 512 = 16896, and look 3 in material mode gives 768 + 1 = 769. Look 0
// and ability 0 are real choices, so "none" has to be -1.
const PackingCase kPackingCases[] = {
    {"AbilityMode", false, 2, 4, 4 << 12 | 2 << 8},
    {"MaterialModeDropsTheAbility", true, 3, 5, 3 << 8 | 1},
    {"MaterialModeWithoutAbility", true, 5, -1, 5 << 8 | 1},
    {"FirstLookAndAbility", false, 0, 0, 0},
};

class ValuedPacking : public ValuedDollTest, public testing::WithParamInterface<PackingCase> {};

TEST_P(ValuedPacking, TheRequestCarriesTierMainMaterialsAndValue2) {
    const PackingCase& c = GetParam();
    Count(20, 1);
    Slot(4, Record(3));
    Slot(5, Record(3, 0, 0, 50));
    Slot(6, Record(3, 0, 0, 90));
    KeepIt();
    g_MercenarySynthesis.m_nTier = 3;
    g_MercenaryWindow.m_nValuedMainChoice = 1004;
    g_MercenaryWindow.m_bMaterialMode = c.bMaterial;
    g_MercenaryWindow.m_nLookChoice = c.nLook;
    g_MercenaryWindow.m_nAbilityChoice = c.nAbility;
    SendValuedSynthesis();
    const std::vector<merctest::Bytes> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    // The fields are consecutive 32-bit integers from byte 12: 25, the tier, value 2, the main,
    // then three materials. Slot 4 is the main, so the materials are the single stack copy of kind
    // 20 followed by slots 5 and 6 in order of their rolls, 50 before 90.
    EXPECT_EQ(I32(v[0], 12), 25);
    EXPECT_EQ(I32(v[0], 16), 3);
    EXPECT_EQ(I32(v[0], 20), c.nValue2);
    EXPECT_EQ(I32(v[0], 24), 1004);
    EXPECT_EQ(I32(v[0], 28), 20);
    EXPECT_EQ(I32(v[0], 32), 1005);
    EXPECT_EQ(I32(v[0], 36), 1006);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValuedPacking, testing::ValuesIn(kPackingCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ValuedDollTest, NothingIsSentWithoutMainLookOrAbility) {
    // Four copies cover the main and exactly three materials, so a shortage is never the reason
    // for silence here. Each step breaks one condition at a time, and the last one, with
    // everything valid, must send.
    Count(0, 4);
    KeepIt();
    g_MercenarySynthesis.m_nTier = 1;
    MercenaryWindowState& w = g_MercenaryWindow;
    w.m_nValuedMainChoice = 0;
    w.m_nLookChoice = 1;
    SendValuedSynthesis();
    EXPECT_TRUE(Sent().empty()) << "an ability or the material mode is needed";
    w.m_nAbilityChoice = 6;
    SendValuedSynthesis();
    EXPECT_TRUE(Sent().empty()) << "ability 6 is not one of the six";
    w.m_nAbilityChoice = 1;
    w.m_nLookChoice = -1;
    SendValuedSynthesis();
    EXPECT_TRUE(Sent().empty());
    w.m_nLookChoice = 1;
    w.m_nValuedMainChoice = -1;
    SendValuedSynthesis();
    EXPECT_TRUE(Sent().empty());
    w.m_nValuedMainChoice = 0;
    SendValuedSynthesis();
    EXPECT_EQ(Sent().size(), 1u);
}

// vX and vY hold the corners in order, and the last corner joins back to the first. vRects is the
// expected queue, from the top strip down and from left to right within a strip.
struct StripCase {
    const char* szName;
    std::vector<float> vX;
    std::vector<float> vY;
    float fHeight;
    std::vector<QueuedRect> vRects;
};

// Position and width come out of float edge crossings and get a small tolerance; height and colour
// must match exactly.
bool SameRect(const QueuedRect& a, const QueuedRect& b) {
    return std::abs(a.m_fX - b.m_fX) < 1e-4f && std::abs(a.m_fY - b.m_fY) < 1e-4f &&
           std::abs(a.m_fWidth - b.m_fWidth) < 1e-4f && a.m_fHeight == b.m_fHeight && a.m_dwColour == b.m_dwColour;
}

constexpr uint32_t kStripColour = 0xFF112233;

// Strips start at the polygon's top, and each is sampled once at half its height. The crossings
// found there are paired, and each pair becomes a rectangle as high as the strip. In the hexagon,
// the first sample at y 1.5 meets the left side at 2 - 1.5 / 3 = 1.5 and the right side at 8.5,
// giving a width of 7.
const StripCase kStripCases[] = {
    // Sides of slope 3: the samples at 1.5, 4.5, 7.5 and 10.5 cross at 1.5 / 8.5, 0.5 / 9.5, 0.5 / 9.5, 1.5 / 8.5.
    {"Hexagon",
     {2, 8, 10, 8, 2, 0},
     {0, 0, 6, 12, 12, 6},
     3,
     {{1.5f, 0, 7, 3, kStripColour},
      {0.5f, 3, 9, 3, kStripColour},
      {0.5f, 6, 9, 3, kStripColour},
      {1.5f, 9, 7, 3, kStripColour}}},
    // A U: four crossings on the first strip give two rectangles, the bottom strip one.
    {"ConcaveTwoPairs",
     {0, 2, 2, 4, 4, 6, 6, 0},
     {0, 0, 4, 4, 0, 0, 6, 6},
     3,
     {{0, 0, 2, 3, kStripColour}, {4, 0, 2, 3, kStripColour}, {0, 3, 6, 3, kStripColour}}},
    // 0.1 units wide at its sample: not drawn.
    {"SliverNotDrawn", {0, 0.2f, 0.1f}, {0, 0, 3}, 3, {}},
    {"TwoPointsNothing", {0, 5}, {0, 5}, 3, {}},
    {"NoHeightNothing", {0, 4, 4}, {0, 0, 4}, 0, {}},
    // Twenty teeth edges cross the lower sample (x 0.5 .. 19.5, then the sides at 20 and 0): only the first
    // 8 crossings, edges in order, are paired; the upper strip crosses the two sides only.
    {"AtMostEightCrossings",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 20, 0},
     {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 4, 4},
     2,
     {{0.5f, 0, 1, 2, kStripColour},
      {2.5f, 0, 1, 2, kStripColour},
      {4.5f, 0, 1, 2, kStripColour},
      {6.5f, 0, 1, 2, kStripColour},
      {0, 2, 20, 2, kStripColour}}},
};

class PolygonStrips : public ValuedDollTest, public testing::WithParamInterface<StripCase> {};

TEST_P(PolygonStrips, Rectangles) {
    const StripCase& c = GetParam();
    FillPolygonStrips(c.vX.data(), c.vY.data(), int32_t(c.vX.size()), kStripColour, c.fHeight);
    const std::vector<QueuedRect> v = Rects();
    // The sizes must agree before the loop, which indexes vRects by positions in v.
    ASSERT_EQ(v.size(), c.vRects.size());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_TRUE(SameRect(v[i], c.vRects[i]))
            << i << ": " << v[i].m_fX << ", " << v[i].m_fY << ", " << v[i].m_fWidth;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PolygonStrips, testing::ValuesIn(kStripCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The colour runs of the queue, in order.
std::vector<uint32_t> ColourRuns(const std::vector<QueuedRect>& v) {
    // A colour is added only when it differs from the one before, so a colour that returns after
    // another one shows up twice. An exact match of the runs thus also proves that the strips of
    // each shape lie together in the queue.
    std::vector<uint32_t> vRuns;
    for (const QueuedRect& r : v) {
        if (vRuns.empty() || vRuns.back() != r.m_dwColour) {
            vRuns.push_back(r.m_dwColour);
        }
    }
    return vRuns;
}

float TopOf(const std::vector<QueuedRect>& v, uint32_t dwColour) {
    // If the colour is absent, this huge start value is returned, and the comparisons with a real
    // height fail.
    float f = 1e9f;
    for (const QueuedRect& r : v) {
        if (r.m_dwColour == dwColour) {
            f = std::min(f, r.m_fY);
        }
    }
    return f;
}

TEST_F(ValuedDollTest, HexagonLayersTheShapeOverTheRingsInsideOut) {
    // Every value is half its maximum, so all six corners lie at 0.5 of the radius and the top is
    // at 200 - 26 = 174. The value shape is queued ahead of the rings, and the rings follow from
    // the smallest to the largest.
    const int32_t anValues[6] = {1250, 500, 750, 1000, 400, 150};
    DrawValueHexagon(100, 200, 52, anValues);
    const std::vector<QueuedRect> v = Rects();
    EXPECT_EQ(ColourRuns(v), (std::vector<uint32_t>{0xC84A9BE0, 0xFF3A322A, 0xFF2A241E, 0xFF38302A}));
    // The first axis points straight up: each shape's top is its first vertex, r f above the centre,
    // and the strips start there.
    EXPECT_NEAR(TopOf(v, 0xC84A9BE0), 200 - 26.0f, 1e-3f);
    EXPECT_NEAR(TopOf(v, 0xFF3A322A), 200 - 52 * 0.34f, 1e-3f);
    EXPECT_NEAR(TopOf(v, 0xFF38302A), 200 - 52.0f, 1e-3f);
    for (const QueuedRect& r : v) {
        EXPECT_EQ(r.m_fHeight, 3.0f);
    }
}

TEST_F(ValuedDollTest, HexagonPointsAreKeptBetweenSixHundredthsAndTheOuterRing) {
    const int32_t anZero[6] = {};
    DrawValueHexagon(100, 200, 50, anZero);
    EXPECT_NEAR(TopOf(Rects(), 0xC84A9BE0), 200 - 3.0f, 1e-3f) << "0 is drawn at 0.06 of the radius";
    // Without this, the strips of the first, tiny shape would stay in the queue and upset the
    // strip counts compared below.
    g_MercenaryKit.m_nFrontRects = 0;
    const int32_t anHigh[6] = {5000, 2000, 3000, 4000, 1600, 600};
    DrawValueHexagon(100, 200, 50, anHigh);
    const std::vector<QueuedRect> v = Rects();
    EXPECT_NEAR(TopOf(v, 0xC84A9BE0), 150.0f, 1e-3f) << "twice the maximum stays at the outer ring";
    // Hides the fixture's Count inside this test; it counts the queued strips of one colour.
    const auto Count = [&](uint32_t dw) {
        return std::count_if(v.begin(), v.end(), [&](auto& r) { return r.m_dwColour == dw; });
    };
    EXPECT_EQ(Count(0xC84A9BE0), Count(0xFF38302A)) << "the same strips as the outer ring";
}

TEST_F(ValuedDollTest, SelectionFallsBackToTheOutDollThenTheFirstSlot) {
    Slot(4, Record(2));
    Slot(9, Record(3));
    Count(3, 1);
    // Slot 9 is out although slot 4 is the first in use, so the result 9 shows that the out doll
    // takes precedence.
    m_msg.m_block.m_byValuedDollOut = 10;
    KeepIt();
    MercenaryWindowState& w = g_MercenaryWindow;
    ValidateValuedSelection();
    EXPECT_EQ(w.m_nChosenValuedSlot, 9);
    w.m_nChosenValuedSlot = -1;
    w.m_nChosenStackKind = 3;
    ValidateValuedSelection();
    EXPECT_EQ(w.m_nChosenStackKind, 3) << "an owned stack kind stays";
    EXPECT_EQ(w.m_nChosenValuedSlot, -1);
    w.m_nChosenStackKind = 50;
    ValidateValuedSelection();
    EXPECT_EQ(w.m_nChosenStackKind, -1);
    EXPECT_EQ(w.m_nChosenValuedSlot, 9);
    // Changes the kept state itself, so that no doll is out any more. With slot 11 empty and kind
    // 4 not owned, only the first used slot remains.
    GetMercenaryState()->m_byValuedDollOut = 0;
    w.m_nChosenValuedSlot = 11;
    w.m_nChosenStackKind = 4; // not owned
    ValidateValuedSelection();
    EXPECT_EQ(w.m_nChosenStackKind, -1);
    EXPECT_EQ(w.m_nChosenValuedSlot, 4) << "the first slot in use";
}

// nMain uses the numbering of the material picks: 1002 is slot 2, 1060 would be slot 60, one past
// the last, and 500 is neither a plain kind nor a slot. nAfter is -1 wherever the pick has to be
// dropped.
struct MainCase {
    const char* szName;
    int32_t nTier;
    int32_t nMain;
    int32_t nAfter;
};

// Slot 2 holds a tier-2 doll; plain doll 11 (tier 2) is owned, 12 and 3 are not / of tier 1.
const MainCase kMainCases[] = {
    {"NoneStays", 2, -1, -1},         {"ValuedOfTheTierStays", 2, 1002, 1002}, {"ValuedOfAnotherTier", 3, 1002, -1},
    {"EmptyValuedSlot", 2, 1003, -1}, {"OwnedPlainStays", 2, 11, 11},          {"PlainNotOwned", 2, 12, -1},
    {"PlainOfAnotherTier", 2, 3, -1}, {"AboveTheSlots", 2, 1060, -1},          {"BetweenPlainAndValued", 2, 500, -1},
};

class ValuedMain : public ValuedDollTest, public testing::WithParamInterface<MainCase> {};

TEST_P(ValuedMain, StaysOnlyWhileUsable) {
    // Kind 3 is owned on purpose: its case must fail because of its tier, not because of a missing
    // copy. In the same way, slot 2 is filled but is rejected when the tier is 3.
    Slot(2, Record(2));
    Count(11, 1);
    Count(3, 1);
    KeepIt();
    g_MercenarySynthesis.m_nTier = GetParam().nTier;
    g_MercenaryWindow.m_nValuedMainChoice = GetParam().nMain;
    ValidateValuedSynthesisMain();
    EXPECT_EQ(g_MercenaryWindow.m_nValuedMainChoice, GetParam().nAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValuedMain, testing::ValuesIn(kMainCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(ValuedDollTest, TheMainIsLeftAloneOutsideTheSecondGeneration) {
    KeepIt();
    g_MercenaryFlags.m_bSecondGeneration = false;
    // Slot 5 is empty, so with the flag on this pick would be cleared to -1, as the empty slot
    // 1003 is in the cases above.
    g_MercenaryWindow.m_nValuedMainChoice = 1005;
    ValidateValuedSynthesisMain();
    EXPECT_EQ(g_MercenaryWindow.m_nValuedMainChoice, 1005);
}

} // namespace
