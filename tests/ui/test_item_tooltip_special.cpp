// The item tooltip's special items (countdowns, dated and timed items, daily rewards, party-slot cards,
// sealed items, skill items, help entries) and its price line by grid kind, with the number formatting.
#include <gtest/gtest.h>

#include <cstring>

#include "core/new_app.h"
#include "fieldtools/premium_texts.h"
#include "rules/skill_rules.h"
#include "test_item_tooltip_support.h"
#include "trade/player_shop_state.h"

namespace {

using itemtest::Bytes;
using itemtest::g_uClock;
using itemtest::g_vSent;
using itemtest::TooltipTest;

// Event countdowns.
struct CountdownCase {
    const char* szName;
    int nCode;
    int nHour;
    int nMinute;
    int nSecond;
    const char* szFirst;
    uint32_t dwFirst;
    const char* szSecond;
    uint32_t dwSecond;
};

class Countdown : public TooltipTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, ShowsTheTimeToTheNextStart) {
    const CountdownCase& c = GetParam();
    Text(280, "Running");
    Text(281, "To start");
    Named(c.nCode, "Event");
    Put(*m_apBags[0], c.nCode, 0, 0);
    FieldItemState& s = g_FieldItemState;
    // The clock reading is stamped with the present tick, so its age is zero and the hour, minute
    // and second are used as they stand.
    s.m_nServerClockTime = g_uClock;
    s.m_nServerClockHour = c.nHour;
    s.m_nServerClockMinute = c.nMinute;
    s.m_nServerClockSecond = c.nSecond;
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(0), c.szFirst);
    EXPECT_EQ(LineColor(0), c.dwFirst);
    EXPECT_EQ(LineText(1), c.szSecond);
    EXPECT_EQ(LineColor(1), c.dwSecond);
    EXPECT_TRUE(g_vSent.empty()) << "a fresh clock asks for nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Countdown,
    testing::Values(
        CountdownCase{"TenOhFive", 3324, 10, 5, 0, "15 : 00", kTipPaleGreen, "To start", kTipPaleGreen},
        CountdownCase{"TenSeventeen", 3324, 10, 17, 0, "03 : 00", kTipPaleGreen, "To start", kTipPaleGreen},
        CountdownCase{"TenTwentyThirty", 3324, 10, 20, 30, "0 : 0", kTipPaleYellow, "Running", kTipWhite},
        CountdownCase{"SecondSchedule", 3391, 10, 0, 0, "05 : 00", kTipPaleGreen, "To start", kTipPaleGreen},
        CountdownCase{"HalfHourItemAfterItsStart", 3328, 10, 31, 0, "0 : 0", kTipPaleYellow, "Running", kTipWhite}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(TooltipTest, AnOldServerClockIsAskedForAgain) {
    Named(3324, "Event");
    Put(*m_apBags[0], 3324, 0, 0);
    // This makes the reading 60001 ms old, one past a full minute. The old time must survive the
    // hover, because only a missing clock is replaced by the local tick.
    g_FieldItemState.m_nServerClockTime = g_uClock - 60001;
    Hover(*m_apBags[0], 0, 0);
    ASSERT_EQ(g_vSent.size(), 1u);
    Bytes vExpected = Request(820, 288, {{12, {'n', 'i', 'g'}}});
    EXPECT_EQ(g_vSent[0], vExpected);
    EXPECT_EQ(g_FieldItemState.m_nServerClockTime, g_uClock - 60001) << "a known clock is kept";
}

TEST_F(TooltipTest, WithoutAServerClockTheCountStartsNow) {
    Named(3324, "Event");
    Put(*m_apBags[0], 3324, 0, 0);
    // An hour without a clock time does not count as a known clock: the request still goes out and
    // the clock time becomes the present tick.
    g_FieldItemState.m_nServerClockHour = 9;
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(g_vSent.size(), 1u);
    EXPECT_EQ(g_FieldItemState.m_nServerClockTime, g_uClock);
    EXPECT_EQ(LineText(0), "00 : 00") << "T = 0: the next start is 1200 s away, 20 minutes mod 20";
}

TEST_F(TooltipTest, ADatedItemJoinsItsDateParts) {
    Text(299, "Until");
    Text(297, "%d/");
    Text(296, "%d/");
    Text(291, "%d");
    Text(298, "h%d");
    Named(3005, "Ticket");
    // Effect 106 gives the day, 110 the month and 109 the year counted from 2000, so 24 prints as
    // 2024. The hour and minute are not set and still print as "0h0", unlike the zero parts of a
    // remaining duration.
    Put(*m_apBags[0], 3005, 0, 0, {{106, 15}, {109, 24}, {110, 7}});
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(0), "Until 2024/ 7/ 15 0h0");
    EXPECT_EQ(LineColor(0), kTipPaleYellow);
    EXPECT_EQ(g_FieldItemState.m_nTooltipTickTime, g_uClock);
}

TEST_F(TooltipTest, ARemainingDurationLeavesOutZeroParts) {
    Text(291, "%dd");
    Text(292, "%dh");
    Text(293, "%dm");
    Named(3950, "Buff");
    Put(*m_apBags[0], 3950, 0, 0, {{106, 2}, {108, 30}});
    Hover(*m_apBags[0], 0, 0);
    // The hours are not set, so their part is empty, but the blanks on both sides of it stay:
    // "2d", blank, nothing, blank, "30m".
    EXPECT_EQ(LineText(0), "2d  30m");
}

TEST_F(TooltipTest, ADataTextWithOtherConversionsFallsBackToItsReference) {
    Text(291, "%s days"); // would read a number as a text pointer
    Named(3950, "Buff");
    Put(*m_apBags[0], 3950, 0, 0, {{106, 2}});
    Hover(*m_apBags[0], 0, 0);
    // The word "days" is gone too, so the whole text is replaced and not just its conversion. The
    // two blanks at the end are the separators around the empty hour and minute parts.
    EXPECT_EQ(LineText(0), "2  ");
}

struct DailyCase {
    int nCode;
    int nDayValue;
    const char* szTitle;
    std::vector<std::string> vLines;
};

class DailyReward : public TooltipTest, public testing::WithParamInterface<DailyCase> {};

TEST_P(DailyReward, ShowsTheDayAndItsReward) {
    const DailyCase& c = GetParam();
    Named(c.nCode, "Box");
    Put(*m_apBags[0], c.nCode, 0, 0, {{99, uint8_t(c.nDayValue)}});
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(Title(), c.szTitle);
    // Codes up to 6107 replace the item's name with a coloured day or "Received" title; 6110 keeps
    // its own name, so its title colour is left unchecked.
    if (c.nCode <= 6107) {
        EXPECT_EQ(TitleColor(), kTipPaleYellow);
    }
    const std::vector<std::string> v = Lines();
    // Only the leading lines are compared, so a case need not list what follows them. The size
    // check must be fatal, as the loop indexes v by the expected count.
    ASSERT_GE(v.size(), c.vLines.size());
    for (size_t i = 0; i < c.vLines.size(); ++i) {
        EXPECT_EQ(v[i], c.vLines[i]) << "line " << i;
    }
}

// The day cases pair 6100 with day 1 and 6103 with day 4. Item 6107 carries day value 1 just like
// 6100 and yet reads as received, so the day value alone does not pick the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyReward,
    testing::Values(DailyCase{6103,
                              4,
                              "Wednesday",
                              {"QUARTA RECOMPENSA", "[Recompensa diaria]", "Clique em RESGATAR para receber",
                               "para receber a recompensa do 4o dia"}},
                    DailyCase{6100,
                              1,
                              "Sunday",
                              {"PRIMEIRA RECOMPENSA", "[Recompensa diaria]", "Clique em RESGATAR para receber",
                               "para receber a recompensa do 1o dia"}},
                    DailyCase{6107, 1, "Received", {"RECOMPENSA RESGATADA"}},
                    DailyCase{6110, 1, "Box", {"", "[BUFF]", "Clique em RESGATAR"}}));

// Party-slot cards.
class PartyCard : public TooltipTest {
protected:
    void SetUp() override {
        TooltipTest::SetUp();
        Text(73, "Class");
        Text(121, "War");
        Text(122, "Mage");
        Text(123, "Rogue");
        Text(167, "Level");
        Text(100, "Str");
        Text(101, "Dex");
        Text(102, "Int");
        Text(103, "Con");
        Text(358, "Step");
        Named(3443, "Card");
        Named(5001, "Slash");
        Named(5002, "Fire");
        // The two effect values form the card's key, the first as the high byte: 1 x 256 + 2 =
        // 258. The tooltip looks for a party slot whose record holds that key.
        Put(*m_apBags[0], 3443, 0, 0, {{59, 1}, {7, 2}});
    }
    // The record of the key 1 x 256 + 2 in party slot 3.
    void Record(int16_t nClass, uint16_t wFlags) {
        // The record is a raw byte block, so fields are copied to fixed offsets: key at 12, class,
        // level and four stats from 16, nine skills from 36, flags at 54. memcpy avoids alignment
        // trouble, and a change in the layout must be followed here by hand.
        uint8_t* p = m_pManager->m_aabyPartySlots[3];
        const int32_t nKey = 258;
        std::memcpy(p + 12, &nKey, 4);
        // The level is stored one below the shown one, so 41 prints as "Level : 42".
        const int16_t an[] = {nClass, 41, 10, 20, 30, 40};
        std::memcpy(p + 16, an, sizeof(an));
        // Skills 1 and 2 take their names from items 5001 and 5002. A zero gives an empty name but
        // keeps its separator, so 1, 2, 0, 0 reads "Slash Fire" with two blanks after it.
        const int16_t anSkills[9] = {1, 2, 0, 0, 110, 2, 0, 0, 0};
        std::memcpy(p + 36, anSkills, sizeof(anSkills));
        std::memcpy(p + 54, &wFlags, 2);
        g_bPartySlotsChanged = true;
    }
};

TEST_F(PartyCard, ShowsTheCharacterOfItsRecord) {
    Record(23, 0x1011);
    // The flags 0x1011 have three bits set, which shows as "Step : 3"; the next test passes 0 and
    // gets "Step : 0".
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(Title(), "Card");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Class : Rogue", "Level : 42", "Str : 10", "Dex : 20", "Int : 30",
                                                 "Con : 40", "Slash Fire  ", "  Fire ", "   ", "Step : 3"}));
    EXPECT_EQ(LineColor(0), kTipPaleCyan);
    EXPECT_EQ(LineColor(6), kTipPalePink);
    EXPECT_TRUE(g_vSent.empty());
}

TEST_F(PartyCard, ASecondClassIsShownInBrackets) {
    Record(17, 0);
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(0), "Class : Mage[Mage]");
    EXPECT_EQ(LineText(9), "Step : 0");
}

TEST_F(PartyCard, AMissingRecordIsAskedForOncePerSecond) {
    Hover(*m_apBags[0], 0, 0);
    ASSERT_EQ(g_vSent.size(), 1u);
    Bytes vExpected = Request(717, 16, {{12, U32(258)}});
    EXPECT_EQ(g_vSent[0], vExpected);
    g_bPartySlotsChanged = true; // every hover rebuilds from now on
    // At 999 ms the rebuilt tooltip must stay silent; the one millisecond added next makes exactly
    // 1000 and lets the second request out, so the limit itself already counts as passed.
    g_uClock += 999;
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(g_vSent.size(), 1u);
    g_uClock += 1;
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(g_vSent.size(), 2u);
}

TEST_F(TooltipTest, ASealedItemShowsItsContentsAndTheirPrice) {
    Text(57, "%d gold");
    Text(146, "Tax");
    m_pManager->m_nShopValue = 10;
    Named(3444, "Seal");
    Named(600, "Axe").m_nPrice = 1000;
    // Both effects have id 1 and together spell the code of the content: 2 x 256 + 0x58 = 512 + 88
    // = 600, the axe. Its price of 1000 shows with 10 percent added, 1100, although the grid is a
    // bag.
    Put(*m_apBags[0], 3444, 0, 0, {{1, 2}, {1, 0x58}});
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(Title(), "Seal");
    EXPECT_EQ(TitleColor(), kTipPaleYellow);
    EXPECT_EQ(LineText(0), "Axe");
    EXPECT_EQ(LineColor(0), kTipPalePink);
    EXPECT_EQ(LineText(13), "1100 gold (Tax:10%)");
    // Only the definition changes while the same item stays hovered, so the new name can appear
    // only if the tooltip is built again.
    std::snprintf(g_aItemDefs[600].m_szName, 64, "Big Axe");
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(0), "Big Axe") << "a sealed item is rebuilt at every hover";
}

// Skill items.
class SkillItem : public TooltipTest {
protected:
    void SetUp() override {
        TooltipTest::SetUp();
        // Skill record 5 belongs to item 5005. It is a global table entry, so it is saved here and
        // put back in TearDown before the base class cleans up.
        m_Saved = g_aSkillDefs[5];
        g_aSkillDefs[5] = SkillDef{};
        g_aSkillDefs[5].m_nManaCostBase = 10;
        Text(50, "MP %d");
        Text(53, "%s needs %d");
        Text(112, "Blades");
    }
    void TearDown() override {
        g_aSkillDefs[5] = m_Saved;
        TooltipTest::TearDown();
    }
    SkillDef m_Saved{};
};

TEST_F(SkillItem, TheManaCostUsesTheMasteryOfTheOwnClassOnly) {
    Named(5005, "Skill");
    Put(*m_apBags[0], 5005, 0, 0);
    CharacterRecord& r = m_pManager->m_OwnCharacter;
    // A mastery of 100 raises the base cost of 10 to the 15 shown in brackets. With another class
    // the mastery is ignored and both numbers are 10.
    r.m_awMastery[0] = 100;
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(1), "MP 10 ( 15 )");
    r.m_nClass = 1; // skill 5 is a class-0 skill: the tree index would read past the masteries
    // The item has not changed, only the character, so the hover mark must be cleared to get a new
    // build.
    g_pHoveredGridItem = nullptr;
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(1), "MP 10 ( 10 )");
}

struct TreeCase {
    int nCode;
    const char* szLine;
};

class SkillTree : public SkillItem, public testing::WithParamInterface<TreeCase> {};

TEST_P(SkillTree, NamesTheTreeOfTheMasteryRow) {
    const TreeCase& c = GetParam();
    Named(c.nCode, "Skill", 0, {{23, 5}});
    Put(*m_apBags[0], c.nCode, 0, 0);
    Hover(*m_apBags[0], 0, 0);
    const std::vector<std::string> v = Lines();
    ASSERT_GE(v.size(), 5u);
    EXPECT_EQ(v[4], c.szLine);
    EXPECT_EQ(LineColor(4), kTipRed) << "no mastery yet";
}

// Items 5420 and 5040 both lead to text 112, "Blades". For 5100 the tree name is empty, so only
// the blank after "%s" remains in front of "needs 5".
INSTANTIATE_TEST_SUITE_P(Cases, SkillTree,
                         testing::Values(TreeCase{5420, "Blades needs 5"}, TreeCase{5040, "Blades needs 5"},
                                         TreeCase{5100, " needs 5"}));

TEST_F(TooltipTest, ItemHelpStartsAtLineTwo) {
    ItemHelpRecord saved = g_aItemHelp[600];
    g_aItemHelp[600] = ItemHelpRecord{};
    g_aItemHelp[600].m_adwColors[0] = 0xFF112233;
    g_aItemHelp[600].m_adwColors[1] = 0xFF445566;
    std::strcpy(g_aItemHelp[600].m_aszTexts[0], "Use it");
    std::strcpy(g_aItemHelp[600].m_aszTexts[1], "Twice");
    Named(600, "Potion");
    Put(*m_apBags[0], 600, 0, 0);
    Hover(*m_apBags[0], 0, 0);
    g_aItemHelp[600] = saved;
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "", "Use it", "Twice"}));
    EXPECT_EQ(LineColor(3), 0xFF445566u);
}

TEST_F(TooltipTest, MixHelpHasItsOwnTitleAndLines) {
    MixHelpRecord saved = g_aMixHelp[10005];
    g_aMixHelp[10005] = MixHelpRecord{};
    std::strcpy(g_aMixHelp[10005].m_szName, "Recipe");
    g_aMixHelp[10005].m_awColors[0] = 0xFFAA;
    std::strcpy(g_aMixHelp[10005].m_aszTexts[0], "Mix");
    Put(*m_apBags[0], 10005, 0, 0);
    EXPECT_EQ(Hover(*m_apBags[0], 0, 0), 1);
    g_aMixHelp[10005] = saved;
    EXPECT_EQ(Title(), "Recipe");
    EXPECT_EQ(TitleColor(), kTipPaleBlue);
    EXPECT_EQ(LineText(0), "Mix");
    EXPECT_EQ(LineColor(0), 0xFFFFFFAAu) << "the 16-bit colour is sign-extended";
    // An empty help text is written as 33 blanks and not as an empty line.
    EXPECT_EQ(LineText(1), std::string(33, ' '));
}

// Price lines.
struct PriceCase {
    const char* szName;
    int32_t nGridKind;
    int nCode;
    int32_t nPrice;
    // An effect from 91 to 96 replaces the normal price with a currency. {91, 3} reads "Gold:
    // 30000", 10000 for each unit, while {93, 4} reads "Honra: 4". When 91 stands beside the
    // others, the gold part is left out of the joined line.
    std::vector<ItemDefEffect> vEffects;
    int32_t nShopMode;
    const char* szLine;
};

class PriceLine : public TooltipTest, public testing::WithParamInterface<PriceCase> {};

TEST_P(PriceLine, ShowsThePriceOfTheGridKind) {
    const PriceCase& c = GetParam();
    Text(57, "%d");
    Text(58, "%d");
    Text(146, "Tax");
    Text(340, "Not for sale");
    // Shop mode 2 uses this text and leaves the rate out: a price of 1000 stays "1000 pts", where
    // mode 0 shows 1100.
    Text(487, "%d pts");
    m_pManager->m_nShopValue = 10;
    g_FieldItemState.m_nShopMode = c.nShopMode;
    ItemDef& r = Named(c.nCode, "Thing", 0);
    r.m_nPrice = c.nPrice;
    // The case's effects start at index 1, so entry 0 stays as Named left it.
    int i = 1;
    for (const ItemDefEffect& e : c.vEffects) {
        r.m_aEffects[i++] = e;
    }
    SGridControl* pGrid = AddGrid(7000, c.nGridKind);
    Put(*pGrid, c.nCode, 0, 0);
    Hover(*pGrid, 0, 0);
    EXPECT_EQ(LineText(13), c.szLine);
}

// Selling, traced: 30000 / 4 = 7500, two thirds of that is 5000, plus 10 percent is 5500. 50000 /
// 4 = 12500, half of that is 6250, plus 10 percent is 6875. Item 413 sells at an eighth: 100 / 8
// with 10 percent added ends at 13 once fractions are dropped. Item 412 without a price shows text
// 340 instead of a zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriceLine,
    testing::Values(PriceCase{"SellingQuarterThenTwoThirds", 3, 600, 30000, {}, 0, "5500 (Tax:10%)"},
                    PriceCase{"SellingQuarterThenHalf", 3, 600, 50000, {}, 0, "6875 (Tax:10%)"},
                    PriceCase{"SellingGemEighth", 3, 413, 100, {}, 0, "13 (Tax:10%)"},
                    PriceCase{"SellingGemWithoutPrice", 3, 412, 0, {}, 0, "Not for sale"},
                    PriceCase{"BuyingWithRate", 1, 600, 1000, {}, 0, "1100 (Tax:10%)"},
                    PriceCase{"BuyingGold", 1, 600, 1000, {{91, 3}}, 0, "Gold: 30000"},
                    PriceCase{"BuyingEveryCurrency",
                              1,
                              600,
                              1000,
                              {{91, 1}, {92, 1}, {93, 1}, {94, 1}, {95, 1}, {96, 1}},
                              0,
                              "Cash: 1, Honra: 1, Cupom Arena: 1,Frag Lan: 1,Frag Pet: 1"},
                    PriceCase{"BuyingHonour", 1, 600, 1000, {{93, 4}}, 0, "Honra: 4"},
                    PriceCase{"BuyingInShopModeTwo", 1, 600, 1000, {}, 2, "1000 pts"},
                    PriceCase{"OtherGridsNoPrice", 0, 600, 1000, {}, 0, ""}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(TooltipTest, ATokenShopCountsTokens) {
    // The price line takes its word from the name of item 4906, so that record must be named
    // although it lies in no grid.
    Named(4906, "Token");
    Named(3431, "Prize");
    g_FieldItemState.m_bTokenShop = 1;
    SGridControl* pShop = AddGrid(65694, 1);
    Put(*pShop, 3431, 0, 0);
    Hover(*pShop, 0, 0);
    EXPECT_EQ(LineText(13), "Token: 5");
}

TEST_F(TooltipTest, APagedShopPricesOnlyItsListedItems) {
    Text(486, "%d each");
    Named(600, "Listed").m_nPrice = 70;
    Named(601, "Other").m_nPrice = 80;
    g_FieldItemState.m_bPagedShop = 1;
    // The listed code sits at index 4 with nothing set before it, so the search must go past the
    // leading entries. Item 601 has a price as well but is not listed, and its line stays empty.
    g_FieldItemState.m_aPagedShopEntries[4] = 600;
    SGridControl* pShop = AddGrid(65694, 1);
    Put(*pShop, 600, 0, 0);
    Put(*pShop, 601, 1, 0);
    Hover(*pShop, 0, 0);
    EXPECT_EQ(LineText(13), "70 each");
    Hover(*pShop, 1, 0);
    EXPECT_EQ(LineText(13), "");
}

TEST_F(TooltipTest, TheSkillRequirementTurnsRedBelowTheNeed) {
    Text(59, "Needs %d");
    SkillDef saved = g_aSkillDefs[40];
    g_aSkillDefs[40].m_nWord0 = 5;
    // The book's texture number picks skill record 40, whose first word is the need of 5. The
    // character's value, a 16-bit number at byte 1304 of its record, is set to 3 and so falls
    // short.
    Named(600, "Book").m_nTextureNumber = 40;
    SGridControl* pGrid = AddGrid(65607, 4);
    Put(*pGrid, 600, 0, 0);
    uint16_t w = 3;
    std::memcpy(reinterpret_cast<uint8_t*>(&m_pManager->m_OwnCharacter) + 1304, &w, 2);
    Hover(*pGrid, 0, 0);
    g_aSkillDefs[40] = saved;
    EXPECT_EQ(LineText(13), "Needs 5");
    EXPECT_EQ(LineColor(13), kTipRed);
}

TEST_F(TooltipTest, ThePriceLineTurnsWhiteAgainAtTheNextHover) {
    SkillDef saved = g_aSkillDefs[40];
    g_aSkillDefs[40].m_nWord0 = 5;
    Named(600, "Book").m_nTextureNumber = 40;
    Named(601, "Axe");
    SGridControl* pGrid = AddGrid(65607, 4);
    Put(*pGrid, 600, 0, 0);
    Put(*m_apBags[0], 601, 0, 0);
    Hover(*pGrid, 0, 0);
    Hover(*m_apBags[0], 0, 0);
    g_aSkillDefs[40] = saved;
    EXPECT_EQ(LineColor(13), kTipWhite);
}

TEST_F(TooltipTest, AListingShowsItsPriceWithCommasAndItsCurrency) {
    Named(600, "Axe");
    SGridControl* pList = AddGrid(7001, 29, 8, 1);
    Put(*pList, 600, 0, 2);
    g_nPlayerShopLocalPage = 1;
    uint8_t* p =
        reinterpret_cast<uint8_t*>(&GetPlayerShopTable()) + kPlayerShopEntriesOffset + 10 * kPlayerShopEntryBytes;
    const int32_t nPrice = 1234567;
    const int32_t nCurrency = 2;
    const int16_t nCode = 600;
    std::memcpy(p + 24, &nPrice, 4);
    std::memcpy(p + 36, &nCurrency, 4);
    std::memcpy(p + 44, &nCode, 2);
    Hover(*pList, 0, 2);
    EXPECT_EQ(LineText(13), "1,234,567 Gold");
    // The page and the table are globals that this test changed itself, so it clears them itself.
    g_nPlayerShopLocalPage = 0;
    GetPlayerShopTable() = PlayerShopTable{};
}

TEST_F(TooltipTest, ALastSetBonusOnLineThirteenSurvivesAnEmptyPrice) {
    ItemDef& r = Named(600, "Axe", 64);
    const int an[] = {2, 3, 4, 5, 7, 8, 9, 10, 44, 47, 48};
    for (int i = 0; i < 11; ++i) {
        r.m_aEffects[1 + i] = ItemDefEffect{int16_t(an[i]), 5};
    }
    r.m_nLevelRequirement = 1;
    Put(*m_apBags[0], 600, 0, 0);
    FieldItemState& s = g_FieldItemState;
    s.m_nItemSetCount = 1;
    s.m_aItemSets[0].m_anMembers[0] = 600;
    s.m_aItemSets[0].m_nMemberCount = 1;
    s.m_nItemSetBonusCount = 2;
    s.m_aItemSetBonuses[0].m_byRequired = 1;
    s.m_aItemSetBonuses[0].m_szText[0] = 'A';
    s.m_aItemSetBonuses[1].m_byRequired = 1;
    s.m_aItemSetBonuses[1].m_szText[0] = 'B';
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(LineText(12), "(1) A");
    EXPECT_EQ(LineText(13), "(1) B");
}

// Formatting.
struct CommaCase {
    int64_t nValue;
    const char* szText;
};

class ThousandsCommas : public testing::TestWithParam<CommaCase> {};

TEST_P(ThousandsCommas, GroupsDigitsInThrees) {
    EXPECT_EQ(FormatWithThousandsCommas(GetParam().nValue), GetParam().szText);
}

// 999 and 1000 mark the first comma. 100000 has a digit count divisible by three and must not
// begin with one, and the minus sign of -1234 is not counted as a digit.
INSTANTIATE_TEST_SUITE_P(Cases, ThousandsCommas,
                         testing::Values(CommaCase{0, "0"}, CommaCase{100, "100"}, CommaCase{999, "999"},
                                         CommaCase{1000, "1,000"}, CommaCase{1234567, "1,234,567"},
                                         CommaCase{100000, "100,000"}, CommaCase{2147483647, "2,147,483,647"},
                                         CommaCase{-1234, "-1,234"}));

struct ShopPriceCase {
    int32_t nKind;
    int32_t nPrice;
    bool bResult;
    const char* szText;
};

class PlayerShopPrice : public TooltipTest, public testing::WithParamInterface<ShopPriceCase> {};

TEST_P(PlayerShopPrice, SpellsThePriceInItsUnits) {
    Text(282, "%dE");
    Text(283, "%dM");
    Text(284, "won");
    SGridControl* pGrid = AddGrid(7002, GetParam().nKind);
    pGrid->m_nPrice = GetParam().nPrice;
    // The preset text shows whether the buffer was touched: kind 10 returns false and leaves it
    // alone, while kind 9 with price 0 returns true and empties it.
    char sz[128] = "unchanged";
    EXPECT_EQ(pGrid->FormatPlayerShopPrice(sz, sizeof(sz)), GetParam().bResult);
    EXPECT_STREQ(sz, GetParam().szText);
}

// One E is 100,000,000 and one M is 10,000, so 250000000 splits into 2E and 50000000 / 10000 =
// 5000M. Parts that are zero are left out. Kinds 9 and 11 place their blanks differently, as in
// "5M 7 won" against "5M 7won".
INSTANTIATE_TEST_SUITE_P(Cases, PlayerShopPrice,
                         testing::Values(ShopPriceCase{9, 250000000, true, "2E 5000M won"},
                                         ShopPriceCase{9, 300050007, true, "3E 5M 7 won"},
                                         ShopPriceCase{11, 50007, true, "5M 7won"},
                                         ShopPriceCase{11, 100000007, true, "1E 7 won "},
                                         ShopPriceCase{9, 7, true, "7 won"}, ShopPriceCase{9, 90000, true, "9M won"},
                                         ShopPriceCase{9, 100000000, true, "1E won"}, ShopPriceCase{9, 0, true, ""},
                                         ShopPriceCase{10, 7, false, "unchanged"}));

} // namespace

namespace {

TEST_F(TooltipTest, APremiumBoxShowsItsEntryNameAndColouredLines) {
    PremiumItemText saved = g_aPremiumBoxTexts[2];
    PremiumItemText& r = g_aPremiumBoxTexts[2];
    r = PremiumItemText{};
    std::strcpy(r.m_szName, "Lucky Box");
    r.m_aLines[0] = PremiumTextLine{0xFF10FF10, "Gold"};
    r.m_aLines[3] = PremiumTextLine{0xFFFF1010, "Sword"};
    r.m_aLines[4] = PremiumTextLine{0, "hidden"};
    Named(5381, "Box");
    Put(*m_apBags[0], 5381, 0, 0, {{96, 2}, {203, 2}});
    Hover(*m_apBags[0], 0, 0);
    g_aPremiumBoxTexts[2] = saved;
    EXPECT_EQ(Title(), "Lucky Box");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Gold", "", "", "Sword"}));
    EXPECT_EQ(LineColor(3), 0xFFFF1010u);
}

} // namespace
