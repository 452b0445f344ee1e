// The chat link preview's tooltip for a linked doll or mercenary: which grid builds it, its title, and its
// lines for plain dolls, valued dolls and mercenaries, with the default texts and with text-table texts.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doll_bits.h"
#include "fieldtools/chat_link_preview.h"
#include "fieldtools/chat_link_state.h"
#include "fieldtools/chat_link_tooltip.h"
#include "ui/test_item_tooltip_support.h"

namespace {

// Packs a companion's data into the 32-bit value a chat link carries, opens it as the link preview
// and compares the tooltip's texts and colours with the expected ones. Open() sets the global
// preview state that the tooltip functions read, so it has to run before the title or the lines
// are asked for. Most tests call those functions directly, and the last one goes through a real
// hover on the grid. Plain dolls and mercenaries are described by the packed value alone, while
// valued dolls also need six effect bytes stored in the item.
constexpr uint32_t kGold = 0xFFFFDD66;
constexpr uint32_t kPink = 0xFFFF99DD;
constexpr uint32_t kStat = 0xFF99FF99;
constexpr uint32_t kGreen = 0xFFAAFFAA;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFF909090;
const char* const kSnapshot = "(Snapshot taken when it was linked)";

struct Line {
    std::string strText;
    uint32_t dwColor;
};

// Bits 0-6 hold the doll, bit 7 the shiny flag, bits 8-23 the owned count and bits 24-31 the
// percentage. Doll 42, shiny, 1 owned, 125% gives 0x2A | 0x80 | 0x100 | 0x7D000000 = 0x7D0001AA.
// Nothing is masked, so an owned count above 65535 would spill into the percentage.
uint32_t PlainValue(uint32_t uDoll, bool bShiny, uint32_t uOwned, uint32_t uPercent) {
    return uDoll | (bShiny ? 0x80u : 0u) | uOwned << 8 | uPercent << 24;
}
// Bits 0-2 hold the mercenary, bits 3-4 the contract, bits 5-11 the level (at most 127), then 3
// bits for each skill level from bit 12 up. Mercenary 7, contract 2, level 30 and skills {0, 3, 7,
// 1} give 0x3D83D7. A missing skill reads as level 0.
uint32_t MercenaryValue(uint32_t uMercenary, uint32_t uContract, uint32_t uLevel, std::vector<uint32_t> vSkills) {
    uint32_t u = uMercenary | uContract << 3 | uLevel << 5;
    for (size_t k = 0; k < vSkills.size(); ++k) {
        u |= vSkills[k] << (12 + 3 * k);
    }
    return u;
}

class CompanionTooltip : public itemtest::TooltipTest {
protected:
    void SetUp() override {
        TooltipTest::SetUp();
        ResetChatLinkState();
        m_pPreview = AddGrid(990001, 55, 1, 1);
    }
    void TearDown() override {
        // The preview state holds m_pPreview, so it is given a null grid before the base class
        // tears down.
        SetChatLinkPreviewState(0, ItemSlot{}, 0, 0, nullptr);
        ForgetChatLinkPreview();
        ResetChatLinkState();
        TooltipTest::TearDown();
    }
    // Opens a snapshot in the preview grid. pEffects, when given, must point to at least 6 bytes,
    // which are copied into the item's pet data; without it they stay zero. The item and value are
    // kept so that SetKind() can reopen the same snapshot.
    void Open(int16_t nCode, int32_t nKind, uint32_t dwValue, const uint8_t* pEffects = nullptr) {
        ItemSlot item{};
        item.m_nItemCode = nCode;
        if (pEffects != nullptr) {
            std::memcpy(GetPetData(item), pEffects, 6);
        }
        m_Item = item;
        m_dwValue = dwValue;
        SetChatLinkPreviewState(0x200001, item, nKind, int32_t(dwValue), m_pPreview);
    }
    std::vector<Line> Written() const {
        std::vector<Line> v;
        for (const std::string& str : Lines()) {
            v.push_back({str, LineColor(int(v.size()))});
        }
        return v;
    }
    void ExpectLines(const std::vector<Line>& vExpected) const {
        const std::vector<Line> v = Written();
        ASSERT_EQ(v.size(), vExpected.size());
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i].strText, vExpected[i].strText) << i;
            EXPECT_EQ(v[i].dwColor, vExpected[i].dwColor) << std::hex << i << " " << v[i].strText;
        }
    }
    // Another kind for the open snapshot.
    void SetKind(int32_t nKind) { SetChatLinkPreviewState(0x200001, m_Item, nKind, int32_t(m_dwValue), m_pPreview); }
    SGridControl* m_pPreview = nullptr;
    ItemSlot m_Item{};
    uint32_t m_dwValue = 0;
};

TEST_F(CompanionTooltip, OnlyTheOpenPreviewsGridOfACompanionBuildsIt) {
    Open(7742, 3, PlainValue(42, false, 1, 0));
    EXPECT_TRUE(IsChatLinkTooltip(m_pPreview));
    EXPECT_FALSE(IsChatLinkTooltip(m_apBags[0]));
    EXPECT_FALSE(IsChatLinkTooltip(nullptr));
    SetKind(4);
    EXPECT_TRUE(IsChatLinkTooltip(m_pPreview));
    SetKind(2); // a cargo item link keeps the item's own tooltip
    EXPECT_FALSE(IsChatLinkTooltip(m_pPreview));
    // Opened again with kind 3, so that the refusal below comes from forgetting the preview and
    // not from the kind 2 set before.
    Open(7742, 3, 0);
    ForgetChatLinkPreview();
    EXPECT_FALSE(IsChatLinkTooltip(m_pPreview));
}

struct TitleCase {
    int16_t nCode;
    const char* szTitle;
    uint32_t dwColor;
};

void PrintTo(const TitleCase& c, std::ostream* pOut) {
    *pOut << "item code " << c.nCode;
}

class CompanionTitle : public CompanionTooltip, public testing::WithParamInterface<TitleCase> {};

TEST_P(CompanionTitle, NamesTheCompanionInItsTierColour) {
    const TitleCase& c = GetParam();
    Text(4242, "Phoenix");
    Text(4255, "Shell Turtle II");
    Text(4262, "Archer");
    Text(4852, "Minotaur Queen");
    // A title and colour set beforehand, which code 1200 must leave untouched.
    m_pTitle->SetText("Item", 0);
    m_pTitle->SetTextColor(0xFF123456);
    // Kind 3 is passed even for mercenary code 438: the title follows the item code, not the kind.
    // Code 7742 is doll 42 and takes text 4242, and 438 is mercenary 2 with text 4262.
    Open(c.nCode, 3, 0);
    SetChatLinkTooltipTitle(m_pTitle);
    EXPECT_EQ(Title(), c.szTitle);
    EXPECT_EQ(TitleColor(), c.dwColor);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompanionTitle,
                         testing::Values(TitleCase{7742, "Phoenix", kGold},         // doll 42, tier 5
                                         TitleCase{7713, "Doll", 0xFFAAFFAA},       // no text: the default
                                         TitleCase{7875, "Shell Turtle II", kPink}, // second set
                                         TitleCase{7945, "Minotaur Queen", kGold},  // valued doll 45
                                         TitleCase{438, "Archer", 0xFF99DDFF},      // mercenary 2
                                         TitleCase{1200, "Item", 0xFF123456}));     // no companion code

TEST_F(CompanionTooltip, PlainDollWithTheDefaultTexts) {
    m_apLines[12]->SetText("stale", 0);
    m_apLines[13]->SetText("price", 0);
    Open(7742, 3, PlainValue(42, false, 3, 0));
    EXPECT_EQ(AppendChatLinkTooltipLines(nullptr, 7), 5); // written from line 0 whatever the index given
    EXPECT_EQ(LineText(12), "");
    EXPECT_EQ(LineText(13), "price"); // the price line is not one of the companion lines
    // Emptied so that it cannot count as a sixth line in the comparison.
    m_apLines[13]->SetText("", 0);
    ExpectLines({{"Tier 5   Line", kGold},
                 {"Owned x3", kGreen},
                 {"HP +10.50%  Atk +4.50%  Def +4.50%", kStat},
                 {"Crit +18", kStat},
                 {kSnapshot, kGrey}});
}

TEST_F(CompanionTooltip, ShinyPlainDollScalesEveryStatisticAndRoundsCritical) {
    Open(7742, 3, PlainValue(42, true, 1, 125));
    AppendChatLinkTooltipLines(nullptr, 0);
    // 125% of the unscaled doll: HP 10.50 becomes 13.125, shown as 13.12, and attack 4.50 becomes
    // 5.625, shown as 5.62. Critical is a whole number, so 18 x 1.25 = 22.5 is rounded up to 23.
    ExpectLines({{"Tier 5   Line", kGold},
                 {"Shiny: all values x125%", kPink},
                 {"Owned x1", kGreen},
                 {"HP +13.12%  Atk +5.62%  Def +5.62%", kStat},
                 {"Crit +23", kStat},
                 {kSnapshot, kGrey}});
}

TEST_F(CompanionTooltip, PlainDollTextsFromTheTextTable) {
    Text(4402, "Rank %d");
    Text(4447, "Orc line");
    Text(4587, "You have %d");
    Text(4465, "Attack");
    Text(4468, "Drain");
    Open(7716, 3, PlainValue(16, false, 65535, 0));
    AppendChatLinkTooltipLines(nullptr, 0);
    // Doll 16 has only two statistics: those at zero are left out, and with no critical the whole
    // line goes, leaving four lines. The largest owned count that fits, 65535, is shown in full.
    ExpectLines({{"Rank 2   Line", kGold},
                 {"You have 65535", kGreen},
                 {"Attack +0.60%  Drain +3.00%", kStat},
                 {kSnapshot, kGrey}});

    // A table text whose conversions differ from the default's is not used as a format.
    Text(4402, "Tier %s");
    Open(7713, 3, PlainValue(13, false, 2, 0));
    AppendChatLinkTooltipLines(nullptr, 0);
    // The tier is a number, which %s would read as a pointer, so the default "Tier %d" is used.
    // Doll 13 takes text 4447 as its line name, while doll 16 above did not.
    EXPECT_EQ(LineText(0), "Tier 2   Orc line");
}

TEST_F(CompanionTooltip, APlainDollNumberAbove49LeavesTheTitleOnly) {
    m_apLines[0]->SetText("stale", 0);
    // The item code still says doll 42, but the lines go by the number in the value. 50 is the
    // first one refused, and the stale line must be cleared as well.
    Open(7742, 3, PlainValue(50, false, 3, 0));
    EXPECT_EQ(AppendChatLinkTooltipLines(nullptr, 4), 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(CompanionTooltip, MercenaryRoleLevelContractAndSkills) {
    Text(4267, "Guard");
    Text(4277, "Shield Bash");
    Open(437, 4, MercenaryValue(7, 2, 30, {0, 3, 7, 1})); // mercenary 7 reads as role 1
    EXPECT_EQ(AppendChatLinkTooltipLines(nullptr, 0), 7);
    // A skill at level 0 stays listed, in grey with a dash. Text 4277 names the second skill of
    // this role; the others fall back to "Skill".
    ExpectLines({{"Guard", kGold},
                 {"Lv.30   Permanent", kWhite},
                 {"Skill   -", kGrey},
                 {"Shield Bash   Lv.3", kGreen},
                 {"Skill   Lv.7", kGreen},
                 {"Skill   Lv.1", kGreen},
                 {kSnapshot, kGrey}});

    Open(436, 4, MercenaryValue(0, 1, 127, {}));
    AppendChatLinkTooltipLines(nullptr, 0);
    EXPECT_EQ(LineText(0), "Mercenary");
    EXPECT_EQ(LineText(1), "Lv.127"); // a rented contract adds nothing
}

class ValuedDollTooltip : public CompanionTooltip {
protected:
    void SetUp() override {
        CompanionTooltip::SetUp();
        const char* const kNames[] = {"HP", "Atk", "Def", "Crit", "LS", "Regen"};
        for (int i = 0; i < 6; ++i) {
            Text(4795 + i, kNames[i]);
        }
        Text(4591, "Frenzy");
        Text(4598, "Last Stand");
    }
    void OpenValued(int16_t nCode, const dolltest::DollFields& f) {
        const dolltest::DollBits bits = dolltest::MakeDollBits(f);
        Open(nCode, 3, bits.dwValue, bits.abyEffects);
    }
};

TEST_F(ValuedDollTooltip, SumsTheRollsAndNamesTheTierFourPassive) {
    dolltest::DollFields f;
    // Each pick is the index of a statistic in the order of the names above: 0 HP, 1 attack, 3
    // critical. Attack is picked twice, so both amounts must be added to its base roll.
    const int anPick[4] = {1, 1, 0, 3};
    const int anPickRoll[4] = {31, 0, 16, 31};
    std::memcpy(f.anPick, anPick, sizeof(anPick));
    std::memcpy(f.anPickRoll, anPickRoll, sizeof(anPickRoll));
    f.anBaseRoll[1] = 31;
    // Passive n is named by text 4588 + n, so 3 is "Frenzy" (4591) and 10 is "Last Stand" (4598).
    f.nLowNibble = 3;
    OpenValued(7945, f);
    EXPECT_EQ(AppendChatLinkTooltipLines(nullptr, 0), 5);
    // HP 54 + 576, attack 69 + 129 + 140, critical 43 + 657; the rest their tier 1 roll 4.
    ExpectLines({{"Tier 5", kGold},
                 {"HP +6.30%  Atk +3.38%  Def +0.33%", kStat},
                 {"Crit +7.00%  LS +0.17%  Regen +0.06%", kStat},
                 {"Tier 4 passive (half): Frenzy", kGold},
                 {kSnapshot, kGrey}});
}

TEST_F(ValuedDollTooltip, AShinyDollShowsItsMultiplierAndBothPassives) {
    dolltest::DollFields f;
    f.nShiny = 1;
    f.nLowNibble = 10;
    f.nHighNibble = 3;
    Text(4802, "Awakened: %s");
    OpenValued(7940, f);
    // Sums are in hundredths of a percent, and the scaled result is cut, not rounded: 1693 x 1.2 =
    // 2031.6 shows as 20.31%, and critical 43 x 1.2 = 51.6 as 0.51%.
    AppendChatLinkTooltipLines(nullptr, 0);
    // Every pick is HP: 54 + 231 + 352 + 473 + 583 = 1693, then x120%.
    ExpectLines({{"Tier 5", kGold},
                 {"Shiny: all values x120%", kPink},
                 {"HP +20.31%  Atk +0.25%  Def +0.39%", kStat},
                 {"Crit +0.51%  LS +0.20%  Regen +0.07%", kStat},
                 {"Tier 4 passive (half): Last Stand", kGold},
                 {"Awakened: Frenzy", kGold},
                 {kSnapshot, kGrey}});
}

TEST_F(ValuedDollTooltip, NoPassivesAndRefusedRecords) {
    dolltest::DollFields f;
    f.nLowNibble = 12; // above 10: stored as none
    OpenValued(7900, f);
    EXPECT_EQ(AppendChatLinkTooltipLines(nullptr, 0), 4);
    EXPECT_EQ(Lines().back(), kSnapshot);
    EXPECT_EQ(Lines().size(), 4u);

    for (int16_t nCode : {7917, 7906, 7949}) { // lines 7, 6 and 9 are no valued dolls
        m_apLines[0]->SetText("stale", 0);
        // The same record gave four lines for code 7900, so it is the item code that is refused
        // here.
        OpenValued(nCode, f);
        EXPECT_EQ(AppendChatLinkTooltipLines(nullptr, 3), 0) << nCode;
        EXPECT_TRUE(Lines().empty()) << nCode;
    }
}

TEST_F(CompanionTooltip, HoveringThePreviewGridBuildsTheCompanionTooltip) {
    Named(7742, "Doll token");
    Text(4242, "Phoenix");
    Put(*m_pPreview, 7742, 0, 0);
    Open(7742, 3, PlainValue(42, false, 3, 0));
    // The hover itself must choose the companion tooltip; no tooltip function is called directly
    // here.
    Hover(*m_pPreview, 0, 0);
    EXPECT_EQ(Title(), "Phoenix");
    EXPECT_EQ(TitleColor(), kGold);
    EXPECT_EQ(LineText(0), "Tier 5   Line");
    EXPECT_EQ(Lines().back(), kSnapshot);

    // The same item in a bag keeps the item's own tooltip.
    Put(*m_apBags[0], 7742, 0, 0);
    Hover(*m_apBags[0], 0, 0);
    EXPECT_EQ(Title(), "Doll token");
}

} // namespace
