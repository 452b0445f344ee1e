// The classic Dolls, Synthesis and Collection pages and the valued collection as the labels, buttons,
// click areas and panels a redraw places, for the cases where the pages decide something.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_test_support.h"
#include "fieldtools/listed_texts.h"
#include "rules/string_table.h"

namespace {

using chaintest::ChainTest;
using mercpages::ShownButton;

constexpr uint32_t kGreen = 0xFF8CD46A;
// Used for texts and also for the outline panels, which the tests find by this colour.
constexpr uint32_t kGold = 0xFFF0C878;
constexpr uint32_t kGrey = 0xFFA89F92;
constexpr uint32_t kLightBlue = 0xFF9CD8FF;

// A test fills m_anCounts, hands the counts over with KeepDolls or with a message built from
// DollState, sets the window's choices and calls Draw. Pages are 4 Dolls, 5 Synthesis and 6
// Collection. Changing m_anCounts alone does not reach the page until the next such message.
class DollPageTest : public ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        KeepDolls();
    }
    // Command kind 19 is a click on a doll card and carries the doll's number, so this gives the
    // visible cards in the order they were placed.
    std::vector<int32_t> Cards() {
        std::vector<int32_t> v;
        for (const MercenaryCommand& c : ClickAreas()) {
            if (c.m_nKind == 19) {
                v.push_back(c.m_nValue);
            }
        }
        return v;
    }
    void SetShinyCount(int32_t nLine, uint16_t nCount) { m_anCounts[50 + nLine] = nCount; }
    // The block stores the doll's number plus one, leaving 0 for no doll out. The message is built
    // anew from DollState, so it carries the present counts too.
    void SetOut(int32_t nKind, bool bShiny) {
        MercenaryListMessage m = DollState();
        m.m_block.m_byDollOut = uint8_t(nKind + 1);
        m.m_block.m_byDollOutShiny = bShiny ? 1 : 0;
        Receive(m);
    }
};

TEST_F(DollPageTest, TheShinyFilterListsEveryShinyUnlessOwnedOnly) {
    SetShinyCount(3, 1);
    KeepDolls();
    g_MercenaryWindow.m_nTierFilter = 6;
    Draw(4);
    EXPECT_EQ(Cards(), (std::vector<int32_t>{140, 141, 142, 143, 144, 145, 146, 147, 148, 149}));
    EXPECT_EQ(Button("Shiny").bSelected, true);
    // The choice from the redraw before may no longer be listed; with one owned shiny doll the
    // page must move the choice to 143.
    g_MercenaryWindow.m_bOwnedOnly = true;
    Draw(4);
    EXPECT_EQ(Cards(), (std::vector<int32_t>{143}));
    EXPECT_EQ(g_MercenaryWindow.m_nChosenDoll, 143) << "the chosen doll is kept within the list";
}

TEST_F(DollPageTest, TheDollThatIsOutIsChosenAndFollowsYou) {
    m_anCounts[12] = 2;
    m_anCounts[45] = 1;
    SetShinyCount(5, 1);
    KeepDolls();
    SetOut(12, false);
    Draw(4);
    EXPECT_EQ(g_MercenaryWindow.m_nChosenDoll, 12) << "not the list's first entry";
    // ShownButton holds the caption, the command kind, its two values, then enabled and selected.
    // Here the button only tells a state: kind 0, disabled and selected.
    EXPECT_EQ(Button("Following you"), (ShownButton{"Following you", 0, 0, 0, false, true}));
    EXPECT_EQ(Button("Recall"), (ShownButton{"Recall", 12, 0, 0, true, false}));
    EXPECT_EQ(Button("Link to chat"), (ShownButton{"Link to chat", 27, 12, 0, true, false}));
    EXPECT_EQ(Label("Out: " + GetDollName(12)).dwColour, GetDollTierColour(12));
    SetOut(45, false);
    g_MercenaryWindow.m_nChosenDoll = 145;
    Draw(4);
    EXPECT_EQ(Button("Send out"), (ShownButton{"Send out", 11, 45, 1, true, false})) << "the other version";
    EXPECT_EQ(Label("Shiny: all values x120%").dwColour, kGold);
}

TEST_F(DollPageTest, TheChosenTierCarriesTheGoldOutlineAndTheNextTierIsNamed) {
    m_anCounts[12] = 1;
    m_anCounts[2] = 1;
    KeepDolls();
    g_MercenaryWindow.m_nChosenDoll = 12;
    Draw(4);
    // The outline is made of four thin panels, one for each side, so its extent has to be put
    // together from all of them.
    const std::vector<QueuedRect> v = PanelRects(kGold);
    ASSERT_EQ(v.size(), 4u);
    const float fPicture = GetSquareIconWidth(30);
    // Step s = T - 1 = 1 lies at x 470: the outline runs from 468 over the picture width + 4, 372..406.
    float fLeft = 1e9f;
    // Starting from a huge left edge and a right edge of 0 lets the first panel replace both.
    float fRight = 0;
    for (const QueuedRect& r : v) {
        fLeft = std::min(fLeft, r.m_fX);
        fRight = std::max(fRight, r.m_fX + r.m_fWidth);
        EXPECT_GE(r.m_fY, 371.99f);
        EXPECT_LE(r.m_fY + r.m_fHeight, 406.01f);
    }
    EXPECT_NEAR(fLeft, 468.0f, 0.01f);
    EXPECT_NEAR(fRight, 468.0f + fPicture + 4, 0.01f);
    // The next tier of the same line is ten numbers higher: 12 becomes 22.
    EXPECT_EQ(Label("Evolves into: " + GetDollName(22)).dwColour, kLightBlue);
    EXPECT_TRUE(HasLabel("Tier 2 - Dragon line - All-round type"));
    EXPECT_EQ(Label("Owned x1").dwColour, kGreen);
    // The owned steps are bright pictures, the others plain panels.
    const std::vector<int32_t> vIcons = Icons();
    // A doll's picture is icon 3015 plus its number. Dolls 2 and 12 are the two owned steps of the
    // Dragon line.
    EXPECT_NE(std::find(vIcons.begin(), vIcons.end(), 3015 + 2), vIcons.end());
    EXPECT_NE(std::find(vIcons.begin(), vIcons.end(), 3015 + 12), vIcons.end());
}

TEST_F(DollPageTest, ATierFiveDollShowsTheShinyLineInsteadOfItsEvolution) {
    m_anCounts[45] = 1;
    KeepDolls();
    // Doll 45 is of tier 5, and ten numbers higher there is no doll, so the shiny hint takes the
    // place of the evolution line.
    g_MercenaryWindow.m_nChosenDoll = 45;
    Draw(4);
    EXPECT_EQ(Label("Top tier. A shiny version: all values x120%").dwColour, kGrey);
    EXPECT_FALSE(HasLabelStartingWith("Evolves into"));
    EXPECT_EQ(Label("Passive: " + std::string(GetListedText(4594))).dwColour, kGold) << "tier 4 and up";
}

// With nothing owned the owned-only list is empty. The chosen doll must become -1 so that the
// detail side does not use a missing entry, while the page label still reads 1 / 1 and not 1 / 0.
TEST_F(DollPageTest, AnEmptyListShowsItsHintsAndNoChosenDoll) {
    g_MercenaryWindow.m_bOwnedOnly = true;
    Draw(4);
    EXPECT_EQ(g_MercenaryWindow.m_nChosenDoll, -1);
    EXPECT_TRUE(HasLabel("No doll matches the filter."));
    EXPECT_TRUE(HasLabel("Click a doll to see its abilities."));
    EXPECT_TRUE(HasLabel("1 / 1"));
    EXPECT_TRUE(HasLabel("No doll is out"));
}

TEST_F(DollPageTest, TheGridPageIsClampedAndThePagingButtonsFollowIt) {
    // The page index counts from 0. Fifty dolls at twelve a page fill four pages and leave two
    // cards for the fifth, so 9 is pulled back to 4, shown as 5 / 5.
    g_MercenaryWindow.m_nDollListScroll = 9;
    Draw(4);
    EXPECT_EQ(g_MercenaryWindow.m_nDollListScroll, 4);
    EXPECT_TRUE(HasLabel("5 / 5"));
    EXPECT_EQ(Cards().size(), 2u);
    EXPECT_EQ(Button("<"), (ShownButton{"<", 13, -1, 0, true, false}));
    EXPECT_EQ(Button(">").bEnabled, false);
}

TEST_F(DollPageTest, TheLineFilterShowsTheLineCountsAndTheBonusLineItsTenths) {
    m_anCounts[0] = 2;
    m_anCounts[30] = 3;
    m_anCounts[4] = 1;
    MercenaryListMessage m = DollState();
    // Bonuses arrive as tenths of a percent: 25 reads +2.5%, 7 reads +0.7% and 130 reads +13.0%.
    m.m_anDollBonus[0] = 25;
    m.m_anDollBonus[1] = 7;
    m.m_anDollBonus[2] = 130;
    Receive(m);
    g_MercenaryWindow.m_nLineFilter = 0;
    Draw(4);
    EXPECT_EQ(Label("Wolf 5").dwColour, kGold) << "the chosen line";
    EXPECT_EQ(Label("Slime 1").dwColour, 0xFFF2EEE6u);
    EXPECT_TRUE(HasLabel("3/50"));
    EXPECT_TRUE(HasLabel("Bonus: HP +2.5%  Attack +0.7%  Defense +13.0%"));
    // The line filter keeps tiers that are not owned as well, from the highest down.
    EXPECT_EQ(Cards(), (std::vector<int32_t>{40, 30, 20, 10, 0}));
}

TEST_F(DollPageTest, RecycleAndTalkFollowTheirOptionsAndTheTalkTime) {
    m_anCounts[3] = 1;
    KeepDolls();
    SetOut(3, false);
    Draw(4);
    EXPECT_EQ(Button("Recycle").strText, "<none>");
    EXPECT_EQ(Button("Talk").strText, "<none>");
    Settings(kMercenaryOptionRecycling | kMercenaryOptionDollTalk);
    g_nGameTime = 200000;
    Draw(4);
    EXPECT_EQ(Button("Recycle"), (ShownButton{"Recycle", 37, 0, 0, true, false}));
    EXPECT_EQ(Button("Talk"), (ShownButton{"Talk", 47, 0, 0, true, false}));
    Command(47);
    Draw(4);
    EXPECT_EQ(Button("Talk").bEnabled, false);
    // Exactly one full cooldown after the talk is already enough.
    g_nGameTime += uint32_t(g_MercenarySettings.m_nDollTalkCooldownMs);
    Draw(4);
    EXPECT_EQ(Button("Talk").bEnabled, true);
}

// The talk time follows the server's clock anywhere in 32 bits: Talk is enabled before the first talk, held
// for the cooldown after it, and enabled again, across 2^31 and the wrap alike.
class DollTalkClockTest : public DollPageTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(DollTalkClockTest, TalkIsEnabledBeforeTheFirstTalkAndAfterTheCooldown) {
    m_anCounts[3] = 1;
    KeepDolls();
    SetOut(3, false);
    Settings(kMercenaryOptionDollTalk);
    g_nGameTime = GetParam();
    Draw(4);
    EXPECT_TRUE(Button("Talk").bEnabled);
    Command(47);
    const uint32_t uCooldown = uint32_t(g_MercenarySettings.m_nDollTalkCooldownMs);
    // One millisecond before the cooldown ends the button must still be held. The addition is
    // unsigned, so it may wrap past 0 here.
    g_nGameTime += uCooldown - 1;
    Draw(4);
    EXPECT_FALSE(Button("Talk").bEnabled);
    g_nGameTime += 1;
    Draw(4);
    EXPECT_TRUE(Button("Talk").bEnabled);
}

// Start 0 shows that a talk at time 0 is told apart from no talk yet. The values around 0x80000000
// would turn negative in signed arithmetic, and 0xFFFFFFFF - 999 is back at 0 after 1,000 ms.
INSTANTIATE_TEST_SUITE_P(Clocks, DollTalkClockTest,
                         testing::Values(0u, 0x7FFFFFFFu, 0x80000000u, 0x80000000u + 1000u, 0xFFFFFFFFu - 999u,
                                         0xFFFFFFFFu - 5000u));

class SynthesisPageTest : public DollPageTest {};

TEST_F(SynthesisPageTest, CandidatesShowTheirSparesAndOnlySpareOnesCanBePutIn) {
    m_anCounts[0] = 3;
    m_anCounts[2] = 1;
    m_anCounts[5] = 2;
    KeepDolls();
    // Copies in the slots are taken off the spares: doll 0 has 3 - 1 = 2 left, doll 2 has 1 - 1 =
    // 0 and doll 5 keeps 2. So 0 and 5 get a click area, and doll 2 is shown as a grey x0.
    g_MercenarySynthesis.m_anSlots[0] = 0;
    g_MercenarySynthesis.m_anSlots[1] = 2;
    Draw(5);
    EXPECT_EQ(Button("Tier 1 > 2  60%"), (ShownButton{"Tier 1 > 2  60%", 14, 1, 0, true, true}));
    EXPECT_TRUE(HasLabel("Tier 1 dolls (click to put in)"));
    std::vector<int32_t> vPutIn;
    for (const MercenaryCommand& c : ClickAreas()) {
        if (c.m_nKind == 15) {
            vPutIn.push_back(c.m_nValue);
        }
    }
    EXPECT_EQ(vPutIn, (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(Label("x0").dwColour, kGrey);
    EXPECT_EQ(Label("x2").dwColour, 0xFFE0E0E0u);
    // Two slots are still empty, which holds Synthesize back; Chain and Clear do not need a full
    // set.
    EXPECT_EQ(Button("Synthesize").bEnabled, false);
    EXPECT_EQ(Button("Chain"), (ShownButton{"Chain", 31, 0, 0, true, false}));
    EXPECT_EQ(Button("Clear").bEnabled, true);
    EXPECT_TRUE(HasLabel("Rate 60%"));
    EXPECT_TRUE(HasLabel("Fee: 1,000 gold"));
    EXPECT_TRUE(HasLabel("You have 1,000,000"));
    EXPECT_FALSE(HasLabelStartingWith("Tier 5 result")) << "the shiny line is for tier 4 alone";
}

TEST_F(SynthesisPageTest, AllFourSlotsSendTheSynthesisAndAChangeOfTierEmptiesThem) {
    m_anCounts[0] = 4;
    KeepDolls();
    // The same doll fills all four slots, which is allowed because four copies are owned.
    for (int i = 0; i < 4; ++i) {
        g_MercenarySynthesis.m_anSlots[i] = 0;
    }
    Draw(5);
    EXPECT_EQ(Button("Synthesize"), (ShownButton{"Synthesize", 18, 0, 0, true, true}));
    Command(18);
    const std::vector<chaintest::SentSynthesis> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nAction, 12);
    EXPECT_EQ(v[0].nValue, 1);
    EXPECT_EQ(v[0].nValue2, 4);
    EXPECT_EQ(std::vector<int32_t>(v[0].anPicks, v[0].anPicks + 4), (std::vector<int32_t>{0, 0, 0, 0}));
    // Command 14 is the tier tab, here for tier 4. The tier 1 dolls cannot be used there, so every
    // slot is emptied, the main one included.
    Command(14, 4);
    EXPECT_EQ(std::vector<int32_t>(g_MercenarySynthesis.m_anSlots, g_MercenarySynthesis.m_anSlots + 4),
              (std::vector<int32_t>{-1, -1, -1, -1}));
    Draw(5);
    EXPECT_EQ(Label("Tier 5 result: 2.5% chance of a shiny version (x120% power)").dwColour, kGold);
    EXPECT_TRUE(HasLabel("No doll is out")) << "no candidate of tier 4";
    EXPECT_TRUE(HasLabel("Choose a main doll first."));
    EXPECT_TRUE(HasLabel("?"));
}

// A failure reply empties the material slots; the Synthesize button drawn enabled before it can still be
// clicked in the next frame, and that click sends nothing.
TEST_F(SynthesisPageTest, AClickAfterAFailureEmptiedTheMaterialsSendsNothing) {
    m_anCounts[0] = 4;
    KeepDolls();
    for (int i = 0; i < 4; ++i) {
        g_MercenarySynthesis.m_anSlots[i] = 0;
    }
    Draw(5);
    int32_t nButtonId = -1;
    // A control id is the first button id plus the button's place in the kit, so the Synthesize
    // button is found through its command kind, 18.
    for (int i = 0; i < g_MercenaryKit.m_nButtonsUsed; ++i) {
        if (g_MercenaryKit.m_aButtonCommands[i].m_nKind == 18) {
            nButtonId = kMercenaryFirstButtonId + i;
        }
    }
    ASSERT_GE(nButtonId, 0);
    ASSERT_EQ(Button("Synthesize").bEnabled, true);
    // After this reply the main doll stays in slot 0 and the three materials are gone.
    Reply(16, 0);
    ASSERT_EQ(std::vector<int32_t>(g_MercenarySynthesis.m_anSlots, g_MercenarySynthesis.m_anSlots + 4),
              (std::vector<int32_t>{0, -1, -1, -1}));
    ASSERT_EQ(g_MercenaryKit.m_aButtonCommands[nButtonId - kMercenaryFirstButtonId].m_nKind, 18)
        << "the redraw comes with the next frame";
    Sent();
    // The click goes in by control id, as one on the drawn button would. The enabled state belongs
    // to the last redraw, so the slots have to be checked again when the command runs.
    m_pField->OnMercenaryControl(nButtonId);
    EXPECT_TRUE(Requests().empty()) << "no synthesis with an empty slot";
}

// nLimit is the number of failures after which a try is sure, with 0 for no such rule; nFailures
// is the present streak.
struct PityCase {
    const char* szName;
    int32_t nLimit;
    uint8_t nFailures;
    const char* szLine; // "" none
};
std::ostream& operator<<(std::ostream& os, const PityCase& c) {
    return os << c.szName;
}

constexpr PityCase kPityCases[] = {
    {.szName = "Counting", .nLimit = 5, .nFailures = 2, .szLine = "3 more failures, then the next try is sure"},
    {.szName = "Guaranteed", .nLimit = 5, .nFailures = 5, .szLine = "Guaranteed: the next try cannot fail!"},
    {.szName = "NoLimit", .nLimit = 0, .nFailures = 3, .szLine = ""},
};

class PityTest : public DollPageTest, public testing::WithParamInterface<PityCase> {};

TEST_P(PityTest, ThePityLineAndBar) {
    const PityCase& c = GetParam();
    MercenaryListMessage m = DollState();
    // Rule 9 is the limit, and entry 0 of the streaks is used while the page shows tier 1. With
    // limit 5 and 2 failures, 5 - 2 = 3 more are needed.
    m.m_anRules[9] = c.nLimit;
    m.m_block.m_abyFailStreak[0] = c.nFailures;
    Receive(m);
    Draw(5);
    // The first character tells the rows apart, so each row checks that its own line is there and
    // the other is not. An empty line starts with the terminator and matches neither.
    EXPECT_EQ(HasLabel("3 more failures, then the next try is sure"), c.szLine[0] == '3');
    EXPECT_EQ(HasLabel("Guaranteed: the next try cannot fail!"), c.szLine[0] == 'G');
    // The plain count is shown even without a limit, as 3 / 0.
    EXPECT_TRUE(HasLabel(std::to_string(c.nFailures) + " / " + std::to_string(c.nLimit)));
    const std::vector<QueuedRect> v = PanelRects(0xFF3C8CC0);
    // Without a limit there is no bar, and the test must not divide by 0 below. Otherwise the bar
    // fills a share of 274: two failures of five give 109.6, and the share stops at 1.
    if (c.nLimit < 1) {
        EXPECT_TRUE(v.empty());
    } else {
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(v[0].m_fWidth, std::min(1.0f, float(c.nFailures) / float(c.nLimit)) * 274.0f, 0.05f);
    }
}
INSTANTIATE_TEST_SUITE_P(Pity, PityTest, testing::ValuesIn(kPityCases),
                         [](const auto& i) { return std::string(i.param.szName); });

// SetSeen gathers bits in m_abySeen and Keep sends them in one message, so Keep has to follow the
// last SetSeen and come before Draw.
class CollectionPageTest : public DollPageTest {
protected:
    // One bit for each kind, lowest bit first: kind 45 is byte 5, bit 5. Bits set earlier are
    // kept.
    void SetSeen(int32_t nKind) { m_abySeen[nKind >> 3] = uint8_t(m_abySeen[nKind >> 3] | (1 << (nKind & 7))); }
    // A line given here marks its shiny doll as seen without owning it; -1 marks none.
    void Keep(int32_t nShinySeenLine = -1) {
        MercenaryListMessage m = DollState();
        std::memcpy(m.m_block.m_abySeenBits, m_abySeen, sizeof(m_abySeen));
        if (nShinySeenLine >= 0) {
            m.m_block.m_abyShinySeenBits[nShinySeenLine >> 3] = uint8_t(1 << (nShinySeenLine & 7));
        }
        Receive(m);
    }
    uint8_t m_abySeen[7] = {};
};

TEST_F(CollectionPageTest, SeenKindsCountAndCompleteLinesAreNamed) {
    for (int t = 0; t < 5; ++t) {
        SetSeen(t * 10 + 0);
        SetSeen(t * 10 + 2);
    }
    SetSeen(7);
    Keep();
    Draw(6);
    EXPECT_TRUE(HasLabel("Got 11 / 50"));
    EXPECT_TRUE(HasLabel("HP +0.44% (+0.04% each)"));
    EXPECT_TRUE(HasLabel("Lines complete 2 / 10"));
    EXPECT_TRUE(HasLabel("Collection HP +0.44%   Complete lines: Wolf, Dragon"));
    EXPECT_EQ(Label("Wolf line").dwColour, kGold);
    EXPECT_EQ(Label("Undead line").dwColour, 0xFFF2EEE6u);
    EXPECT_EQ(Label("HP/Atk/Def +0.20%").dwColour, kGreen) << "Dragon's bonus, complete";
    EXPECT_EQ(Label("Crit +3").dwColour, kGrey);
    EXPECT_EQ(Button("Ranking"), (ShownButton{"Ranking", 30, 0, 0, true, false}));
    EXPECT_EQ(Button(">").bEnabled, true);
    EXPECT_EQ(Button("<").bEnabled, false);
}

// With every line complete the names give way to the count 10 / 10, and 50 * 0.04% gives 2.00%.
TEST_F(CollectionPageTest, AllTenLinesCompleteUseTheCountForm) {
    for (int d = 0; d < 50; ++d) {
        SetSeen(d);
    }
    Keep();
    Draw(6);
    EXPECT_TRUE(HasLabel("Collection HP +2.00%   Complete lines: 10 / 10"));
    // The lines are split over two pages of five, so the second one shows Angel and no longer
    // Wolf.
    g_MercenaryWindow.m_nCollectionPage = 1;
    Draw(6);
    EXPECT_TRUE(HasLabel("Angel line"));
    EXPECT_FALSE(HasLabel("Wolf line"));
}

TEST_F(CollectionPageTest, NoCompleteLineReadsNoneYet) {
    Keep();
    Draw(6);
    EXPECT_TRUE(HasLabel("Collection HP +0.00%   Complete lines: none yet"));
    // Five lines of five tiers give 25 unknown cells, and the shiny column adds one star for each
    // line.
    EXPECT_EQ(CountLabels("?"), 25u);
    EXPECT_EQ(CountLabels("*"), 5u);
}

struct HoverCase {
    const char* szName;
    int32_t nCell;
    float fX;
    float fY;
};
std::ostream& operator<<(std::ostream& os, const HoverCase& c) {
    return os << c.szName;
}

// Columns are 60 apart from 218 and rows 64 apart from 164: cell 42 is row 4, column 2, so 218 +
// 120 = 338 and 164 + 256 = 420. Columns 4 and 5 would start at 458 and 518 and are moved left to
// 386.
constexpr HoverCase kHoverCases[] = {
    {.szName = "LeftColumn", .nCell = 0, .fX = 218, .fY = 164},
    {.szName = "SecondColumnFits", .nCell = 1, .fX = 278, .fY = 164},
    {.szName = "RightEdgeMovesTo386", .nCell = 4, .fX = 386, .fY = 164},
    {.szName = "ShinyColumnMovesTo386", .nCell = 25, .fX = 386, .fY = 292},
    {.szName = "BottomRow", .nCell = 42, .fX = 338, .fY = 420},
};

class HoverBoxTest : public CollectionPageTest, public testing::WithParamInterface<HoverCase> {};

TEST_P(HoverBoxTest, TheHoverBoxIsRecordedWhereItIsDrawn) {
    const HoverCase& c = GetParam();
    Keep();
    g_MercenaryWindow.m_nHoveredCollectionCell = c.nCell;
    Draw(6);
    ASSERT_TRUE(g_MercenaryKit.m_bHoverRect);
    EXPECT_FLOAT_EQ(g_MercenaryKit.m_HoverRect.m_fX, c.fX);
    EXPECT_FLOAT_EQ(g_MercenaryKit.m_HoverRect.m_fY, c.fY);
    // The recorded rectangle must agree with the panel really drawn, found by its colour. Nothing
    // is seen in this test, so the box shows the unknown texts.
    const std::vector<QueuedRect> v = PanelRects(0xFFB08A4A);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0].m_fX, c.fX, 0.01f);
    EXPECT_NEAR(v[0].m_fY, c.fY, 0.01f);
    EXPECT_TRUE(HasLabel("???"));
    EXPECT_TRUE(HasLabel("Not obtained yet"));
    g_MercenaryWindow.m_nHoveredCollectionCell = -1;
    Draw(6);
    EXPECT_FALSE(g_MercenaryKit.m_bHoverRect) << "each redraw clears the record";
}
INSTANTIATE_TEST_SUITE_P(Hover, HoverBoxTest, testing::ValuesIn(kHoverCases),
                         [](const auto& i) { return std::string(i.param.szName); });

TEST_F(CollectionPageTest, TextsUnderTheHoverBoxAreLeftOut) {
    SetSeen(1);
    SetSeen(11);
    m_anCounts[41] = 1;
    Keep(1);
    Draw(6);
    EXPECT_EQ(CountLabels("seen"), 1u) << "line 1's shiny is seen, not owned";
    EXPECT_TRUE(HasLabel("Crit +3"));
    g_MercenaryWindow.m_nHoveredCollectionCell = 4; // line 0, tier 5: the box covers row 1 on the right
    Draw(6);
    EXPECT_EQ(CountLabels("seen"), 0u);
    EXPECT_FALSE(HasLabel("Crit +3"));
    EXPECT_TRUE(HasLabel("Atk +0.30%")) << "row 0's bonus lies above the box";
    g_MercenaryWindow.m_nHoveredCollectionCell = 11; // line 1, tier 2: seen
    // The box now describes kind 11 itself, so the one label found is the box's text and not the
    // shiny cell's.
    Draw(6);
    EXPECT_EQ(Label(GetDollName(11)).dwColour, GetDollTierColour(11));
    EXPECT_EQ(Label("seen").dwColour, kGrey) << "the box's own line for a kind seen and not owned";
}

TEST_F(CollectionPageTest, TheValuedCollectionListsTierFiveFirst) {
    SetSeen(0);
    SetSeen(45);
    SetSeen(7); // not one of the 30 looks
    Keep();
    // The second generation flag makes page 6 draw the valued collection in place of the classic
    // one.
    m_pField->OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart |
                                      kMercenaryFlagSecondGeneration);
    Draw(6);
    EXPECT_TRUE(HasLabel("Collection: 2 / 30 looks"));
    EXPECT_EQ(Label("Every look seen: +0.04% max HP").dwColour, kGrey);
    std::vector<std::string> vTiers;
    // Keeps the labels that start with the tier word, in the order drawn, to prove that the tiers
    // run from 5 down to 1.
    for (const std::string& s : LabelTexts()) {
        if (s.rfind("Tier ", 0) == 0) {
            vTiers.push_back(s);
        }
    }
    EXPECT_EQ(vTiers, (std::vector<std::string>{"Tier 5", "Tier 4", "Tier 3", "Tier 2", "Tier 1"}));
    EXPECT_EQ(Label("Tier 5").dwColour, 0xFFFFC446u);
    // 30 looks less the two seen, 0 and 45; kind 7 does not count.
    EXPECT_EQ(CountLabels("?"), 28u);
}

} // namespace

namespace {

// A table text is used as a format only when its conversions match the default's; else the default is.
struct TextFormatCase {
    const char* szName;
    int32_t nId;
    const char* szTableText;
    int32_t nPage;
    int32_t nOverlay;
    int32_t nChosenDoll;
    const char* szExpected; // a label or a button caption
};
std::ostream& operator<<(std::ostream& os, const TextFormatCase& c) {
    return os << c.szName;
}

// RateTranslated is the row whose conversions match, so its text is used; the other rows must show
// the default wording. The %n in TierLine would make a printf-style call write through an
// argument, so that text must not reach the formatter.
constexpr TextFormatCase kTextFormatCases[] = {
    {"Fee", 4409, "Fee: %d gold %s", 5, 1, -1, "Fee: 1,000 gold"},
    {"TierTab", 4609, "Tier %s > %d", 5, 0, -1, "Tier 1 > 2  60%"},
    {"Rate", 4615, "Rate %s", 5, 0, -1, "Rate 60%"},
    {"RateTranslated", 4615, "Taxa %d%%", 5, 0, -1, "Taxa 60%"},
    {"YouHave", 4619, "You have %d", 5, 0, -1, "You have 1,000,000"},
    {"Tries", 4635, "%s tries", 5, 1, -1, "5 tries"},
    {"AtMost", 4637, "At most %s tries, %d", 5, 1, -1, "At most 6 tries, at most 6,000 gold"},
    {"TierLine", 4472, "Tier %d - %d - %n", 4, 0, 12, "Tier 2 - Dragon line - All-round type"},
    {"ShinyLine", 4475, "Shiny x%s%%", 4, 0, 145, "Shiny: all values x120%"},
    {"CollectionLine", 4628, "Collection %s", 6, 0, -1, "Collection HP +0.00%   Complete lines: none yet"},
    {"ProgressHead", 4646, "Try %s", 5, 2, -1, "Try 0   Successes 0   Spent 0"},
};

class TextFormatTest : public DollPageTest, public testing::WithParamInterface<TextFormatCase> {
protected:
    // The string table outlives a test, so the saved text is put back before the base fixture is
    // torn down. Otherwise the changed text would stay for the tests that follow.
    void TearDown() override {
        SetStringTableEntry(GetParam().nId, m_strSaved.c_str());
        DollPageTest::TearDown();
    }
    std::string m_strSaved;
};

TEST_P(TextFormatTest, ATableTextWithOtherConversionsFallsBackToTheDefault) {
    const TextFormatCase& c = GetParam();
    m_strSaved = GetStringById(c.nId, "");
    SetStringTableEntry(c.nId, c.szTableText);
    // One set of counts serves every row: tier 1 dolls for the synthesis and chain texts, doll 12
    // for the tier line, and index 55, the shiny doll 145, for the shiny line.
    m_anCounts[0] = 4;
    m_anCounts[1] = 3;
    m_anCounts[2] = 3;
    m_anCounts[12] = 1;
    m_anCounts[45] = 1;
    m_anCounts[55] = 1;
    KeepDolls();
    g_MercenarySynthesis.m_anSlots[0] = 0;
    g_MercenaryWindow.m_nChosenDoll = c.nChosenDoll;
    g_MercenaryWindow.m_nOverlayMode = c.nOverlay;
    Draw(c.nPage);
    // The expected text may be a label or, as for the tier tab, a button caption. Button gives
    // another text when there is no match, so either side is enough.
    EXPECT_TRUE(HasLabel(c.szExpected) || Button(c.szExpected).strText == c.szExpected) << c.szExpected;
}
INSTANTIATE_TEST_SUITE_P(Texts, TextFormatTest, testing::ValuesIn(kTextFormatCases),
                         [](const auto& i) { return std::string(i.param.szName); });

} // namespace
