// The valued Doll page and the valued Synthesis page as the labels and buttons a redraw leaves, for the
// cases where the pages decide something.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mercenaries/mercenary_pages_support.h"
#include "mercenaries/valued_dolls.h"
#include "mercenaries/valued_test_support.h"
#include "rules/string_table.h"

namespace {

using mercpages::MercenaryPagesTest;
using mercpages::ShownButton;
using mercpages::ShownLabel;
using valuedtest::Record;

// The colours are 0xAARRGGBB with full alpha and are compared as exact values. In the tests below
// gold marks counts and headings, grey marks hints, green marks good states and red marks what
// blocks or costs something.
constexpr uint32_t kGreen = 0xFF8CD46A;
constexpr uint32_t kRed = 0xFFFF8A7A;
constexpr uint32_t kGold = 0xFFF0C878;
constexpr uint32_t kGrey = 0xFFA89F92;

// Each test edits m_msg and then calls Page, which hands the whole message over and opens a page,
// so an edit shows only after the next Page call. Run changes the window afterwards without
// sending the list again. Choices that live in g_MercenaryWindow or g_MercenarySynthesis can also
// be written directly before Page, which skips the clicks that would normally lead there.
class ValuedPagesTest : public MercenaryPagesTest {
protected:
    void SetUp() override {
        MercenaryPagesTest::SetUp();
        // The base SetUp comes first because m_pField belongs to the base fixture. All three parts
        // are switched on here, and a closed reply takes them away again.
        m_pField->OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart |
                                          kMercenaryFlagSecondGeneration);
        m_msg = State();
        // Tiers 1..4: rates 60, 50, 40, 30 %, fees 1000 .. 4000, pity limits 5 .. 8; shiny 2.5 %, pity 20.
        for (int t = 1; t <= 4; ++t) {
            // Entries 1 to 4 hold the rate, 5 to 8 the fee and 9 to 12 the fail limit. Tier 3
            // therefore reads entries 3, 7 and 11: 40 %, 3000 gold and 7 fails.
            m_msg.m_anRules[t] = 70 - 10 * t;
            m_msg.m_anRules[4 + t] = 1000 * t;
            m_msg.m_anRules[8 + t] = 4 + t;
        }
        // The shiny chance is in tenths of a percent, so 25 reads as 2.5 %. Entry 14, the shiny
        // multiplier, is not set here; pages drawn without setting it show x120%.
        m_msg.m_anRules[13] = 25;
        m_msg.m_anRules[0] = 20;
    }
    void Page(int32_t nPage) { Show(m_msg, nPage); }
    // The command is run directly and not through a control, so a test can also issue one that no
    // enabled button offers, such as a page step on the last page. The redraw is needed because
    // labels and buttons are read from the last drawing.
    void Run(int32_t nKind, int32_t nValue, int32_t nValue2 = 0) {
        RunMercenaryCommand(*m_pField, MercenaryCommand{nKind, nValue, nValue2});
        RedrawMercenaryWindow();
    }
    // Counts exact matches, for texts where it matters that they are drawn once and not merely
    // present.
    static int CountLabels(const std::string& str) {
        int n = 0;
        for (const ShownLabel& r : Labels()) {
            n += r.strText == str ? 1 : 0;
        }
        return n;
    }
    MercenaryListMessage m_msg{};
};

TEST_F(ValuedPagesTest, NothingToChooseShowsTheHintsAndAnEmptyStack) {
    Page(4);
    EXPECT_EQ(Label("Valued dolls 0 / 60"), (ShownLabel{"Valued dolls 0 / 60", kGold}));
    EXPECT_EQ(Label("No plain dolls"), (ShownLabel{"No plain dolls", kGrey}));
    EXPECT_EQ(Label("Pick a doll on the left"), (ShownLabel{"Pick a doll on the left", kGrey}));
    // The fields are caption, command kind, value, second value, enabled and selected. A disabled
    // button is expected to carry kind 0 and zero values, not just to look grey.
    EXPECT_EQ(Button("<"), (ShownButton{"<", 0, 0, 0, false, false}));
    EXPECT_EQ(Button(">"), (ShownButton{">", 53, 1, 0, true, false}));
    EXPECT_TRUE(HasLabel("1/2"));
}

TEST_F(ValuedPagesTest, TheListPageStopsAtTheSecondAndAClosedReplyDrawsNoPage) {
    Page(4);
    Run(53, 1);
    Run(53, 1);
    EXPECT_EQ(g_MercenaryWindow.m_nValuedListPage, 1) << "two pages of 30 slots";
    EXPECT_TRUE(HasLabel("2/2"));
    EXPECT_EQ(Button(">"), (ShownButton{">", 0, 0, 0, false, false}));
    // "Closed" to an unasked list switches both parts off: the window says so and draws no page (nor its
    // arrows); when the parts come back the page is drawn where it was.
    MercenaryListMessage closed = m_msg;
    closed.m_nResultCode = kMercenaryResultClosed;
    Receive(closed);
    RedrawMercenaryWindow();
    EXPECT_TRUE(HasLabel("The companion system is not open."));
    EXPECT_FALSE(HasLabel("Valued dolls 0 / 60"));
    EXPECT_FALSE(HasLabel("2/2"));
    m_pField->OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart |
                                      kMercenaryFlagSecondGeneration);
    // Only the flags came back, not the list, so the page index must have survived the closed
    // state by itself.
    RedrawMercenaryWindow();
    EXPECT_EQ(g_MercenaryWindow.m_nValuedListPage, 1);
    EXPECT_TRUE(HasLabel("2/2"));
}

TEST_F(ValuedPagesTest, TheOutDollIsChosenAndFollowsYou) {
    m_msg.m_block.m_aValuedDolls[3] = Record(2, 1);
    m_msg.m_block.m_aValuedDolls[7] = Record(3, 2, 1, 255, 255, false, 0x13);
    // The doll that is out is stored one higher than its slot: 8 stands for slot 7.
    m_msg.m_block.m_byValuedDollOut = 8;
    // With the option on, Recycle is enabled for slot 3 further down, which leaves being out as
    // the reason it is disabled for slot 7.
    Settings(kMercenaryOptionRecycling);
    Page(4);
    // Slot 3 is filled too and comes first, so this shows that the doll that is out wins over the
    // first filled slot.
    EXPECT_EQ(g_MercenaryWindow.m_nChosenValuedSlot, 7);
    EXPECT_EQ(Label("Following you"), (ShownLabel{"Following you", kGreen}));
    EXPECT_EQ(Button("Following you"), (ShownButton{"Following you", 0, 0, 0, false, true}));
    EXPECT_EQ(Button("Recall"), (ShownButton{"Recall", 12, 0, 0, true, false}));
    EXPECT_EQ(Button("Recycle"), (ShownButton{"Recycle", 0, 0, 0, false, false})) << "the out doll is not recycled";
    EXPECT_EQ(Button("Link to chat"), (ShownButton{"Link to chat", 64, 7, 0, true, false}));
    // Tier 3 with both bonuses on Attack at the highest roll: 70 + 130 + 200 = 4.00 % of 10.00 %.
    EXPECT_EQ(Label("Attack 4.00%/10.00%"), (ShownLabel{"Attack 4.00%/10.00%", kGreen}));
    EXPECT_TRUE(HasLabel("HP 0.53%/25.00%"));
    EXPECT_TRUE(HasLabel("2:Attack  3:Attack"));
    EXPECT_EQ(Label("Tier 3"), (ShownLabel{"Tier 3", 0xFF50A0FF}));
    // Passives 0x13: tier 4 "Dragon Breath" (3 - 1 = 2), tier 5 "Frenzy" (1 - 1 = 0).
    EXPECT_EQ(Label("Tier 4 passive (half): Dragon Breath"),
              (ShownLabel{"Tier 4 passive (half): Dragon Breath", kGold}));
    EXPECT_TRUE(HasLabel("Tier 5 passive: Frenzy"));
    EXPECT_FALSE(HasLabelStartingWith("A passive is rolled"));
    EXPECT_TRUE(HasLabel("Bonus: HP +0.0%  Attack +0.0%  Defense +0.0%"));
    // Choosing the other doll swaps Recall for Send out, and the commands now carry slot 3.
    Run(51, 3);
    EXPECT_EQ(Button("Send out"), (ShownButton{"Send out", 56, 3, 0, true, false}));
    EXPECT_EQ(Button("Recycle"), (ShownButton{"Recycle", 57, 3, 0, true, false}));
    EXPECT_FALSE(HasLabel("Following you"));
    EXPECT_TRUE(HasLabelStartingWith("A passive is rolled")) << "no tier-4 passive: the hint, wrapped";
}

TEST_F(ValuedPagesTest, AShinyDollShowsItsMultiplierWithOnePercentSign) {
    // In the passive byte the low half belongs to tier 4 and the high half to tier 5, each stored
    // one higher than the passive, with 0 for none. 0x01 gives tier 4 passive 1 - 1 = 0 and no
    // tier 5 passive.
    m_msg.m_block.m_aValuedDolls[0] = Record(5, 3, 0, 255, 255, true, 0x01);
    m_msg.m_anRules[14] = 150;
    Page(4);
    EXPECT_EQ(Label("Shiny x150%"), (ShownLabel{"Shiny x150%", kGold}));
    // The value is scaled but the maximum beside it is not: 25.00 % x 150 / 100 = 37.50 %.
    EXPECT_EQ(Label("HP 37.50%/25.00%"), (ShownLabel{"HP 37.50%/25.00%", kGreen})) << "scaled, above the maximum";
    EXPECT_TRUE(HasLabel("Tier 4 passive (half): Frenzy"));
    EXPECT_EQ(Label("A passive is rolled at tier 4 and another at tier 5").dwColour, kGrey)
        << "no tier-5 passive: the hint on one line";
    EXPECT_EQ(CountLabels("*"), 1) << "the shiny star of the tile; the doll is not out";
}

// The first press only changes the caption and remembers the slot; the second press on the same
// slot sends. Any other choice in between, of a slot or of a stack line, must drop that memory, or
// a later single press would destroy a doll.
TEST_F(ValuedPagesTest, RecyclingNeedsTwoPressesAndAnotherChoiceResetsIt) {
    m_msg.m_block.m_aValuedDolls[2] = Record(1);
    m_msg.m_block.m_aValuedDolls[5] = Record(1);
    m_msg.m_block.m_awDollCounts[4] = 2;
    Settings(kMercenaryOptionRecycling);
    Page(4);
    // Discards what was sent so far, so that the checks below see only what recycling sends.
    Sent();
    // No doll is out here, so the first filled slot is chosen.
    EXPECT_EQ(g_MercenaryWindow.m_nChosenValuedSlot, 2);
    Run(57, 2);
    EXPECT_EQ(Button("Press again to recycle"), (ShownButton{"Press again to recycle", 57, 2, 0, true, false}));
    Run(51, 5);
    EXPECT_EQ(Button("Recycle"), (ShownButton{"Recycle", 57, 5, 0, true, false})) << "another slot resets it";
    Run(57, 5);
    Run(52, 4);
    Run(51, 5);
    EXPECT_TRUE(Button("Press again to recycle").strText == "<none>") << "a stack choice resets it too";
    EXPECT_TRUE(Sent().empty());
    Run(57, 5);
    Run(57, 5);
    const std::vector<std::vector<uint8_t>> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 14u);
    // A valued slot goes out as 1000 + slot, so slot 5 becomes 1005. This keeps it apart from
    // stack kinds, which stay below 1000.
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 1005u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 20), 1u);
    EXPECT_EQ(Button("Recycle").nKind, 57) << "the note is cleared by the second press";
}

TEST_F(ValuedPagesTest, OpenPackIsDisabledWhileEverySlotIsFilled) {
    for (ValuedDollRecord& r : m_msg.m_block.m_aValuedDolls) {
        r = Record(1);
    }
    // Stack kinds run in tens per tier: kind = 10 * (tier - 1) + look. 21 is look 1 of tier 3,
    // which is the tier the label below shows.
    m_msg.m_block.m_awDollCounts[21] = 3;
    Settings(kMercenaryOptionRecycling);
    // A stack choice made before the page opens must hold although there are filled slots that
    // could be chosen instead.
    g_MercenaryWindow.m_nChosenStackKind = 21;
    Page(4);
    EXPECT_EQ(Label("Valued dolls 60 / 60").dwColour, kGold);
    EXPECT_EQ(Button("Open pack"), (ShownButton{"Open pack", 0, 0, 0, false, false}));
    // Recycling from the stack is command 37, not the 57 of a valued slot, and it stays enabled
    // because it needs no free slot.
    EXPECT_EQ(Button("Recycle"), (ShownButton{"Recycle", 37, 0, 0, true, false}));
    EXPECT_EQ(Label("Owned x3"), (ShownLabel{"Owned x3", kGreen}));
    EXPECT_EQ(Label("Tier 3"), (ShownLabel{"Tier 3", 0xFF50A0FF}));
    // One free slot is enough, even the last one.
    m_msg.m_block.m_aValuedDolls[59] = ValuedDollRecord{};
    Page(4);
    EXPECT_EQ(Button("Open pack"), (ShownButton{"Open pack", 55, 21, 0, true, false}));
}

TEST_F(ValuedPagesTest, TheStackListsTierFiveFirstInPagesOfSix) {
    // Each count is the kind plus one, so the number in a line tells which kind it came from: x15
    // can only be kind 14. Tiers go down while kinds go up within a tier, which gives 40, 41, 45,
    // 14, 0, 1 on the first page and 2, 5 on the second.
    for (int n : {0, 1, 2, 5, 6, 14, 40, 41, 45}) {
        m_msg.m_block.m_awDollCounts[n] = uint16_t(n + 1);
    }
    Page(4);
    std::vector<std::string> vStack;
    for (const ShownButton& r : Buttons()) {
        // Command 52 chooses a stack line, which separates these lines from the other buttons on
        // the page.
        if (r.nKind == 52) {
            vStack.push_back(r.strText);
        }
    }
    const std::string strTier5 = "Tier 5  " + GetValuedLookName(40) + "  x41";
    ASSERT_EQ(vStack.size(), 6u);
    EXPECT_EQ(vStack[0], strTier5);
    EXPECT_EQ(vStack[3], "Tier 2  " + GetValuedLookName(14) + "  x15");
    EXPECT_EQ(vStack[4], "Tier 1  Little Spirit  x1");
    EXPECT_EQ(Button(">").nValue, 1);
    Run(54, 1);
    vStack.clear();
    for (const ShownButton& r : Buttons()) {
        if (r.nKind == 52) {
            vStack.push_back(r.strText);
        }
    }
    EXPECT_EQ(vStack, (std::vector<std::string>{"Tier 1  " + GetValuedLookName(2) + "  x3",
                                                "Tier 1  " + GetValuedLookName(5) + "  x6"}))
        << "line 6 (doll 6) has no look and is left out";
    Run(54, 5);
    EXPECT_EQ(g_MercenaryWindow.m_nStackPage, 1) << "clamped below the page count";
}

TEST_F(ValuedPagesTest, SynthesisInMaterialModeNeedsOnlyMainAndLook) {
    // Four copies are just enough: one is the main and three are the materials.
    m_msg.m_block.m_awDollCounts[0] = 4;
    g_MercenarySynthesis.m_nTier = 1;
    Page(5);
    EXPECT_EQ(Button("Tier 1 > 2  60%"), (ShownButton{"Tier 1 > 2  60%", 14, 1, 0, true, true}));
    EXPECT_EQ(Label("Choose a main doll first."), (ShownLabel{"Choose a main doll first.", kGrey}));
    Run(58, 0);
    // Look 2 of the next tier is kind 10 * (2 - 1) + 2 = 12, whose name is expected below.
    Run(60, 2);
    EXPECT_EQ(Label("Little Spirit  >  2"), (ShownLabel{"Little Spirit  >  2", 0xFFB9BEC8}));
    EXPECT_EQ(Label(GetValuedLookName(12)).dwColour, 0xFFF2EEE6u) << "the chosen tier-2 look";
    EXPECT_EQ(Button("Synthesize"), (ShownButton{"Synthesize", 0, 0, 0, false, false})) << "no ability yet";
    EXPECT_TRUE(HasLabel("2.30~3.25%")) << "HP at tier 2";
    // Switches to making a material. The result then goes to the stack and needs no ability, so
    // Synthesize opens up without one.
    Run(62, 0);
    EXPECT_EQ(Button("Synthesize"), (ShownButton{"Synthesize", 63, 0, 0, true, true}));
    EXPECT_EQ(Button("Make a material (goes to the stack)").bSelected, true);
    int nAbility = 0;
    for (const ShownButton& r : Buttons()) {
        // Ability buttons have no caption, their names being separate labels, so an empty text is
        // what finds them.
        if (r.strText.empty()) {
            ++nAbility;
            EXPECT_FALSE(r.bEnabled);
            EXPECT_EQ(r.nKind, 0);
        }
    }
    EXPECT_EQ(nAbility, 6);
    EXPECT_EQ(Label("HP").dwColour, kGrey);
    Sent();
    Run(63, 0);
    const std::vector<std::vector<uint8_t>> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 25u);
    // Bit 0 is the material mode and the look starts at bit 8: 2 << 8 | 1 = 513. The ability bits
    // stay zero because none was chosen.
    EXPECT_EQ(GetMsgU32(v[0].data(), 20), uint32_t(2 << 8 | 1));
}

TEST_F(ValuedPagesTest, APlainMainWithEverySlotFilledIsBlocked) {
    for (ValuedDollRecord& r : m_msg.m_block.m_aValuedDolls) {
        // Tier 3 dolls fill the slots without counting as tier 2 materials, so the only thing that
        // stands in the way is the missing free slot.
        r = Record(3);
    }
    m_msg.m_block.m_awDollCounts[10] = 4;
    g_MercenarySynthesis.m_nTier = 2;
    g_MercenaryWindow.m_nValuedMainChoice = 10;
    g_MercenaryWindow.m_nLookChoice = 0;
    g_MercenaryWindow.m_nAbilityChoice = 3;
    Page(5);
    const std::string str4814 = "All valued slots are used: make a material or free a slot";
    EXPECT_EQ(Label(str4814), (ShownLabel{str4814, kRed}));
    EXPECT_EQ(Button("Synthesize").bEnabled, false);
    // A material goes to the stack, so the same choices are allowed again with every slot still
    // filled.
    Run(62, 0);
    EXPECT_FALSE(HasLabel(str4814));
    EXPECT_EQ(Button("Synthesize").nKind, 63);
}

TEST_F(ValuedPagesTest, TooFewMaterialsAndValuedMaterialsAreNamed) {
    m_msg.m_block.m_aValuedDolls[1] = Record(2);
    m_msg.m_block.m_aValuedDolls[4] = Record(2);
    m_msg.m_block.m_awDollCounts[11] = 1;
    g_MercenarySynthesis.m_nTier = 2;
    // 1001 is the valued doll in slot 1. It is the main and does not count as a material, leaving
    // slot 4 and the one stack copy: 2 of the 3 needed.
    g_MercenaryWindow.m_nValuedMainChoice = 1001;
    g_MercenaryWindow.m_nLookChoice = 1;
    g_MercenaryWindow.m_nAbilityChoice = 1;
    Page(5);
    EXPECT_EQ(Label("Not enough tier 2 dolls: 3 materials needed").dwColour, kRed);
    EXPECT_EQ(Button("Synthesize").bEnabled, false);
    EXPECT_TRUE(HasLabel("Valued dolls 2 / 60"));
    // Now there are 1 stack copy and 2 valued dolls, exactly 3. The warning names only the valued
    // ones, as they are lost for good.
    m_msg.m_block.m_aValuedDolls[6] = Record(2);
    Page(5);
    EXPECT_EQ(Label("2 valued doll(s) will be used up as materials").dwColour, kRed);
    EXPECT_EQ(Button("Synthesize"), (ShownButton{"Synthesize", 63, 0, 0, true, true}));
    EXPECT_TRUE(HasLabel("Fee: 2,000 gold"));
    EXPECT_TRUE(HasLabel("Success 50%, guaranteed after 6 fails (now 0)"));
}

TEST_F(ValuedPagesTest, ChangingTheTierClearsTheMainAndOnlyTierFourShowsTheShinyLine) {
    m_msg.m_block.m_awDollCounts[30] = 2;
    m_msg.m_block.m_byTier5SinceShiny = 7;
    g_MercenarySynthesis.m_nTier = 4;
    g_MercenaryWindow.m_nValuedMainChoice = 30;
    Page(5);
    const std::string strShiny = "Shiny 2.5% (x120%), sure after 20 tier 5 results without one (now 7)";
    EXPECT_EQ(Label(strShiny), (ShownLabel{strShiny, kGold}));
    EXPECT_EQ(Button("Tier 4  " + GetValuedLookName(30) + "  x2").bSelected, true);
    // Kind 30 is a tier 4 doll and cannot be the main of a tier 3 synthesis, so the tier change
    // has to clear it.
    Run(14, 3);
    EXPECT_EQ(g_MercenaryWindow.m_nValuedMainChoice, -1);
    EXPECT_FALSE(HasLabelStartingWith("Shiny "));
    EXPECT_TRUE(HasLabel("Choose a main doll first."));
    EXPECT_EQ(Button("Tier 3 > 4  40%").bSelected, true);
}

// One replaced text: the string table entry, the text put there, the page that draws it and what
// must then be shown. A '*' in the shown text stands for a look name that is filled in when the
// test runs.
struct DataTextCase {
    int32_t nId;
    const char* szData;
    int32_t nPage;
    const char* szShown;
};

// The data texts are used as formats against their defaults: a fitting one shows, a mismatched one falls back
// to the default, and "%%" reads as one percent sign.
const DataTextCase kDataTextCases[] = {
    {4805, "Glitter x%d%%!", 4, "Glitter x120%!"},
    {4805, "Shiny x%s", 4, "Shiny x120%"},
    {4788, "%s of %s", 4, "Valued dolls 2 / 60"},
    {4790, "T%d %s (%d)", 4, "T4 * (2)"},
    {4812, "%s used up", 5, "1 valued doll(s) will be used up as materials"},
    {4817, "%d%% / %d / %d", 5, "30% / 8 / 2"},
    {4817, "%n%n", 5, "Success 30%, guaranteed after 8 fails (now 2)"},
    {4818, "Shiny %d.%d%% x%d%% %d %d", 5, "Shiny 2.5% x120% 20 7"},
    {4818, "%d %d %d %d %d %d", 5, "Shiny 2.5% (x120%), sure after 20 tier 5 results without one (now 7)"},
    {4409, "Fee %d", 5, "Fee: 4,000 gold"},
};

class ValuedDataText : public ValuedPagesTest, public testing::WithParamInterface<DataTextCase> {
protected:
    // Undoes the replaced text, so that it does not carry over into the next case.
    void TearDown() override {
        SetStringTableEntry(GetParam().nId, "");
        ValuedPagesTest::TearDown();
    }
};

TEST_P(ValuedDataText, FormatsAgainstTheDefault) {
    const DataTextCase& c = GetParam();
    // The text has to be in place before Page, since the page formats it while drawing.
    SetStringTableEntry(c.nId, c.szData);
    m_msg.m_block.m_aValuedDolls[0] = Record(5, 4, 0, 0, 0, true);
    m_msg.m_block.m_aValuedDolls[1] = Record(4);
    m_msg.m_block.m_awDollCounts[40] = 1;
    m_msg.m_block.m_awDollCounts[30] = 1;
    // The main takes the only copy of kind 30, so the materials are these two copies and the tier
    // 4 doll in slot 1. That is why one valued doll is announced as used up.
    m_msg.m_block.m_awDollCounts[31] = 2;
    // Fail streaks are indexed by tier - 1, so entry 3 is tier 4 and gives the "now 2" of the
    // success line.
    m_msg.m_block.m_abyFailStreak[3] = 2;
    m_msg.m_block.m_byTier5SinceShiny = 7;
    g_MercenarySynthesis.m_nTier = 4;
    g_MercenaryWindow.m_nValuedMainChoice = 30;
    Page(c.nPage);
    std::string strShown = c.szShown;
    if (const size_t u = strShown.find('*'); u != std::string::npos) {
        strShown.replace(u, 1, GetValuedLookName(31)); // the stack kind's look name
    }
    // Stack lines are buttons and the other texts are labels, so either place counts.
    EXPECT_TRUE(HasLabel(strShown) || Button(strShown).strText == strShown) << c.nId << " " << c.szData;
}

INSTANTIATE_TEST_SUITE_P(Cases, ValuedDataText, testing::ValuesIn(kDataTextCases));

} // namespace
