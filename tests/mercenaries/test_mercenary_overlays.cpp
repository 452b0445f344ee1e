// The companion window's overlays as the labels and buttons a redraw places: the chain setup's try choices
// and readiness, the progress screen, the recycle limits and the tier-5 two-press, the rename
// confirmation, and the overlay closing when its page is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_test_support.h"
#include "mercenaries/mercenary_overlays.h"

namespace {

using chaintest::ChainTest;
using mercpages::ShownButton;
using mercpages::ShownLabel;

constexpr uint32_t kGreen = 0xFF8CD46A;
constexpr uint32_t kRed = 0xFFFF8A7A;
constexpr uint32_t kGold = 0xFFF0C878;
constexpr uint32_t kGrey = 0xFFA89F92;

// Starts every test here with dolls 0, 1 and 2 owned 4, 3 and 3 times, which with enough gold is
// ready for a tier 1 synthesis with doll 0 as the main doll. Tests that need other counts change
// m_anCounts and call KeepDolls again.
class OverlayTest : public ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        m_anCounts[0] = 4;
        m_anCounts[1] = 3;
        m_anCounts[2] = 3;
        KeepDolls();
    }
    // Keeps the drawing order, which the try choice test relies on because it compares the result
    // with an ordered list.
    static std::vector<ShownButton> ButtonsOfKind(int32_t nKind) {
        std::vector<ShownButton> v;
        for (const ShownButton& b : Buttons()) {
            if (b.nKind == nKind) {
                v.push_back(b);
            }
        }
        return v;
    }
    // Fills the synthesis state first, then opens the chain setup with command 31 and draws it.
    // The page is set to 5 and drawn as 5 because drawing another page closes the overlay. An
    // nMain of -1 leaves the main slot empty.
    void OpenSetup(int32_t nMain = 0) {
        g_MercenarySynthesis.m_nTier = 1;
        g_MercenarySynthesis.m_anSlots[0] = nMain;
        g_MercenaryWindow.m_nPage = 5;
        Command(31);
        Draw(5);
    }
};

struct ChoiceCase {
    int32_t nCap;
    std::vector<std::string> vExpected;
};
// Lets a failing parameterized test print the cap instead of the raw bytes of the case.
std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) {
    return os << "cap " << c.nCap;
}

// The rows follow one rule: 5, 10 and 20 are offered as far as the cap allows, and a cap below 20
// that is not among them is added as the last choice. Cap 7 gives 5 and 7, cap 5 lists 5 once, and
// cap 64 still ends at 20. "Until success" stays even with cap 0.
const ChoiceCase kChoiceCases[] = {
    {30, {"Until success", "5 tries", "10 tries", "20 tries"}},
    {15, {"Until success", "5 tries", "10 tries", "15 tries"}},
    {5, {"Until success", "5 tries"}},
    {7, {"Until success", "5 tries", "7 tries"}},
    {3, {"Until success", "3 tries"}},
    {0, {"Until success"}},
    {64, {"Until success", "5 tries", "10 tries", "20 tries"}},
};

class TryChoiceTest : public OverlayTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(TryChoiceTest, TheSetupOffersTheChoicesWithinTheCap) {
    m_nCap = GetParam().nCap;
    // The new cap has to be in place before OpenSetup, since the choices are read from the buttons
    // of the draw made there.
    KeepDolls();
    OpenSetup();
    std::vector<std::string> v;
    for (const ShownButton& b : ButtonsOfKind(32)) {
        v.push_back(b.strText);
    }
    EXPECT_EQ(v, GetParam().vExpected);
}
INSTANTIATE_TEST_SUITE_P(Caps, TryChoiceTest, testing::ValuesIn(kChoiceCases));

// Follows the setup from the default choice to the start. The plan line is tries times the fee of
// 1,000: 6 tries give 6,000 gold and, after the choice of 10 tries, 10,000.
TEST_F(OverlayTest, TheSetupShowsTheDollFeeGoldAndPlanAndStartsWhenReady) {
    SetGold(1234567);
    OpenSetup();
    EXPECT_EQ(Label("Rate 60%").dwColour, kGreen);
    EXPECT_EQ(Label("Fee: 1,000 gold").dwColour, kGold);
    EXPECT_EQ(Label("You have 1,234,567").dwColour, kGrey);
    // Mode 0 with pity 5 and no failure: six tries at most.
    EXPECT_TRUE(HasLabel("At most 6 tries, at most 6,000 gold"));
    // The explanation is wrapped over several labels, so its first line is matched by its
    // beginning and the rest is looked up as a label of its own.
    EXPECT_TRUE(HasLabelStartingWith("Same main doll until it works; the pity makes it sure"));
    EXPECT_TRUE(HasLabel("6 tries.")) << "the wrapped explanation's second line";
    // The fields of a ShownButton are the text, the command kind, value, value2, enabled and
    // selected.
    EXPECT_EQ(Button("Start"), (ShownButton{"Start", 34, 0, 0, true, true}));
    EXPECT_EQ(Button("Until success").bSelected, true);
    // Command 32 carries the stop mode in value and the try limit in value2. The labels are those
    // of the last draw, so a redraw has to follow before they are checked.
    Command(32, 1, 10);
    Draw(5);
    EXPECT_TRUE(HasLabel("At most 10 tries, at most 10,000 gold"));
    EXPECT_EQ(Button("10 tries"), (ShownButton{"10 tries", 32, 1, 10, true, true}));
    EXPECT_TRUE(HasLabelStartingWith("After a success the next main doll"));
    Command(34);
    EXPECT_TRUE(g_ChainSynthesis.m_bRunning);
    EXPECT_EQ(g_ChainSynthesis.m_nTryLimit, 10);
}

// One state of the setup and the single readiness line it should give; an empty szLine means that
// the chain can start.
struct ReadyCase {
    const char* szName;
    int32_t nMain;
    uint16_t anCounts[3];
    uint32_t dwGold;
    const char* szLine; // "" none
};
std::ostream& operator<<(std::ostream& os, const ReadyCase& c) {
    return os << c.szName;
}

// Each failing row breaks one condition and leaves the others met, so the expected line has one
// cause. The 999 gold of ShortOfGold is one below the fee of 1,000, and OnlyLastCopies owns four
// dolls but too few beyond the last copy of each kind.
constexpr ReadyCase kReadyCases[] = {
    {.szName = "Ready", .nMain = 0, .anCounts = {4, 3, 3}, .dwGold = 5000, .szLine = ""},
    {.szName = "NoMain",
     .nMain = -1,
     .anCounts = {4, 3, 3},
     .dwGold = 5000,
     .szLine = "Stopped: no main doll is left."},
    {.szName = "TooFewSpares",
     .nMain = 0,
     .anCounts = {2, 1, 0},
     .dwGold = 5000,
     .szLine = "Stopped: not enough spare dolls for the materials."},
    {.szName = "OnlyLastCopies",
     .nMain = 0,
     .anCounts = {1, 1, 2},
     .dwGold = 5000,
     .szLine = "Stopped: not enough spare dolls for the materials."},
    {.szName = "ShortOfGold", .nMain = 0, .anCounts = {4, 3, 3}, .dwGold = 999, .szLine = "Stopped: not enough gold."},
};

class SetupReadyTest : public OverlayTest, public testing::WithParamInterface<ReadyCase> {};

TEST_P(SetupReadyTest, TheReadinessLineAndTheStartButton) {
    const ReadyCase& c = GetParam();
    // Replaces the counts from SetUp; KeepDolls has to run again for them to count.
    std::copy(std::begin(c.anCounts), std::end(c.anCounts), m_anCounts);
    KeepDolls();
    SetGold(c.dwGold);
    OpenSetup(c.nMain);
    const bool bReady = c.szLine[0] == '\0';
    // Looks for all three lines, so a wrong extra line fails as well as a missing one. In the
    // ready case none of them may show.
    for (const char* sz : {"Stopped: no main doll is left.", "Stopped: not enough spare dolls for the materials.",
                           "Stopped: not enough gold."}) {
        EXPECT_EQ(HasLabel(sz), std::string(sz) == c.szLine) << sz;
    }
    // Without a readiness line there is no label to look up, so the colour is checked only for the
    // stopped cases.
    if (!bReady) {
        EXPECT_EQ(Label(c.szLine).dwColour, kRed);
    }
    EXPECT_EQ(Button("Start").bEnabled, bReady);
    EXPECT_EQ(Button("Start").bSelected, bReady);
}
INSTANTIATE_TEST_SUITE_P(Setup, SetupReadyTest, testing::ValuesIn(kReadyCases),
                         [](const auto& i) { return std::string(i.param.szName); });

// Writes a finished chain straight into the state instead of running one. With 20 log entries and
// room for 12, tries 9 to 20 are listed and "+8" stands for the rest. Entry i is shown as try i +
// 1, so index 8 is "#9".
TEST_F(OverlayTest, TheProgressOfTwentyTriesShowsTheLastTwelveAndTheCountLeftOut) {
    ChainSynthesisState& c = g_ChainSynthesis;
    c.m_nStopMode = 1;
    c.m_nTryLimit = 20;
    c.m_nTries = 20;
    c.m_nSuccesses = 2;
    c.m_nGoldSpent = 20000;
    c.m_nStopReason = 4654;
    c.m_nLogCount = 20;
    for (int i = 0; i < 20; ++i) {
        c.m_aLog[i] = ChainLogEntry{-1, 0};
    }
    // The second field tells how a success reads: 1 adds "(guaranteed)" and 2 makes it a shiny. A
    // shiny is logged by its plain number, so entry 45 is shown with the name of doll 145.
    c.m_aLog[18] = ChainLogEntry{11, 1};
    c.m_aLog[19] = ChainLogEntry{45, 2};
    g_MercenaryWindow.m_nOverlayMode = 2;
    Draw(5);
    EXPECT_FALSE(HasLabel("#8  Failed"));
    EXPECT_EQ(Label("#9  Failed").dwColour, kGrey);
    EXPECT_EQ(Label("+8").dwColour, kGrey);
    EXPECT_EQ(Label("#19  Success: " + GetDollName(11) + " (tier 2) (guaranteed)").dwColour, kGreen);
    EXPECT_EQ(Label("#20  SHINY! " + GetDollName(145)).dwColour, kGold);
    EXPECT_TRUE(HasLabel("Try 20 / 20   Successes 2   Spent 20,000"));
    EXPECT_EQ(Label("Stopped: all tries done.").dwColour, kGold);
    EXPECT_TRUE(HasLabel("Done: 20 tries, 2 successes, 20,000 gold spent."));
    EXPECT_EQ(Button("Close"), (ShownButton{"Close", 36, 0, 0, true, true}));
    EXPECT_EQ(CountPanels(0xFF3C8CC0), 1) << "a full bar";
}

// Without a try limit there is no share to draw, so the bar has just two states. While running,
// the line counts the try under way, 7 done giving "Try 8"; once stopped it counts the finished
// ones, "Try 7".
TEST_F(OverlayTest, UntilSuccessTheBarIsEmptyWhileRunningAndFullWhenFinished) {
    g_nGameTime = 100000;
    OpenSetup();
    Command(34);
    g_ChainSynthesis.m_nTries = 7;
    Draw(5);
    EXPECT_TRUE(HasLabel("Try 8   Successes 0   Spent 0"));
    EXPECT_EQ(CountPanels(0xFF3C8CC0), 0);
    EXPECT_EQ(Button("Stop"), (ShownButton{"Stop", 35, 0, 0, true, true}));
    Command(35);
    Draw(5);
    EXPECT_EQ(CountPanels(0xFF3C8CC0), 1);
    EXPECT_EQ(Label("Stopped by you.").dwColour, kGold);
    EXPECT_TRUE(HasLabel("Try 7   Successes 0   Spent 0"));
}

TEST_F(OverlayTest, GoodStopReasonsAreGreen) {
    g_ChainSynthesis.m_nStopReason = 4655;
    g_MercenaryWindow.m_nOverlayMode = 2;
    Draw(5);
    EXPECT_EQ(Label("Stopped: you got a tier 5 doll!").dwColour, kGreen);
    // A reason of 0 must still give a readable line, and it falls back to the text and colour of
    // reason 4654.
    g_ChainSynthesis.m_nStopReason = 0;
    Draw(5);
    EXPECT_EQ(Label("Stopped: all tries done.").dwColour, kGold) << "no reason reads as all tries done";
}

// The overlay belongs to page 5, so drawing page 4 must close it and also stop the chain, which
// would otherwise go on with no screen to stop it from. Reason 4652 is the one that reads "Stopped
// by you."
TEST_F(OverlayTest, LeavingThePageClosesTheOverlayAndStopsTheChain) {
    g_nGameTime = 100000;
    OpenSetup();
    Command(34);
    ASSERT_TRUE(g_ChainSynthesis.m_bRunning);
    Draw(4);
    EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, 0);
    EXPECT_FALSE(g_ChainSynthesis.m_bRunning);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4652);
    Draw(4);
    EXPECT_TRUE(HasLabel("All")) << "the page of the tab is drawn";
}

// Goes through the window's control handler and makes no draw afterwards, so the stop and the
// closing have to happen in the handling of the tab itself.
TEST_F(OverlayTest, ChangingTheTabStopsTheChainWithStoppedByYou) {
    g_nGameTime = 100000;
    OpenSetup();
    Command(34);
    m_pField->OnMercenaryControl(GetMercenaryTabControlId(6));
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4652);
    EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, 0);
}

// One recycle situation and its limit. The most that can be recycled is the smaller of the spare
// copies and the coins still open today divided by the coins per doll, rounded down: 12 coins at 5
// a doll give 2, although 9 are owned. A doll that is out holds one copy back, so 3 owned give 2.
struct RecycleCase {
    const char* szName;
    int32_t nDoll;
    uint16_t nOwned;
    bool bOut;
    int32_t nCoinsNow;
    int32_t nExpectedMost;
    const char* szWarning;
};
std::ostream& operator<<(std::ostream& os, const RecycleCase& c) {
    return os << c.szName;
}

// Tier 1 gives 5 coins a doll.
constexpr RecycleCase kRecycleCases[] = {
    {.szName = "ThreeCopiesOneOut",
     .nDoll = 3,
     .nOwned = 3,
     .bOut = true,
     .nCoinsNow = 100,
     .nExpectedMost = 2,
     .szWarning = ""},
    {.szName = "CoinsLimitTheAmount",
     .nDoll = 3,
     .nOwned = 9,
     .bOut = false,
     .nCoinsNow = 12,
     .nExpectedMost = 2,
     .szWarning = ""},
    {.szName = "TodayUsedUp",
     .nDoll = 3,
     .nOwned = 3,
     .bOut = false,
     .nCoinsNow = 4,
     .nExpectedMost = 0,
     .szWarning = "Today's recycle limit is used up."},
    {.szName = "OutDollKeepsItsLastCopy",
     .nDoll = 3,
     .nOwned = 1,
     .bOut = true,
     .nCoinsNow = 100,
     .nExpectedMost = 0,
     .szWarning = "The doll that is out keeps its last copy."},
    {.szName = "NoSpare",
     .nDoll = 3,
     .nOwned = 0,
     .bOut = false,
     .nCoinsNow = 100,
     .nExpectedMost = 0,
     .szWarning = "You do not have a spare doll of this kind."},
    {.szName = "Shiny",
     .nDoll = 143,
     .nOwned = 2,
     .bOut = false,
     .nCoinsNow = 100,
     .nExpectedMost = 0,
     .szWarning = "Shiny dolls cannot be recycled."},
    {.szName = "NegativeCoinsNow",
     .nDoll = 3,
     .nOwned = 3,
     .bOut = false,
     .nCoinsNow = -50,
     .nExpectedMost = 0,
     .szWarning = "Today's recycle limit is used up."},
};

class RecycleTest : public OverlayTest, public testing::WithParamInterface<RecycleCase> {};

TEST_P(RecycleTest, TheLimitsAndTheWarning) {
    const RecycleCase& c = GetParam();
    MercenaryListMessage m = DollState();
    // Shiny dolls are numbered from 140 but counted in the slots from 50 on, so doll 143 is in
    // slot 53.
    const int32_t nSlot = c.nDoll >= 140 ? 50 + c.nDoll - 140 : c.nDoll;
    m.m_block.m_awDollCounts[nSlot] = c.nOwned;
    // The doll that is out is stored plus one, which keeps 0 free for none: doll 3 is sent as 4.
    m.m_block.m_byDollOut = c.bOut ? uint8_t(c.nDoll + 1) : 0;
    Receive(m);
    g_MercenarySettings.m_anRecycleCoins[0] = 5;
    g_MercenarySettings.m_nRecycleGainNow = c.nCoinsNow;
    g_MercenaryWindow.m_nChosenDoll = c.nDoll;
    g_MercenaryWindow.m_nPage = 4;
    // Opens the recycle screen for the chosen doll, so m_nChosenDoll has to be set before.
    Command(37);
    const RecycleInfo r = GetRecycleInfo();
    EXPECT_EQ(r.m_nMost, c.nExpectedMost);
    EXPECT_EQ(r.m_nOwned, c.nOwned);
    // A negative remainder for today is reported as 0, so -50 cannot turn into a negative amount.
    EXPECT_EQ(r.m_nCoinsNow, std::max(0, c.nCoinsNow));
    Draw(4);
    if (c.szWarning[0] != '\0') {
        EXPECT_EQ(Label(c.szWarning).dwColour, kRed);
    }
    EXPECT_EQ(Button("Recycle").bEnabled, c.nExpectedMost >= 1);
    // With a limit of 1 the amount already stands at its maximum, so Max is of use from 2 on.
    EXPECT_EQ(Button("Max").bEnabled, c.nExpectedMost >= 2);
    EXPECT_TRUE(HasLabel(std::to_string(c.nExpectedMost >= 1 ? 1 : 0)));
}
INSTANTIATE_TEST_SUITE_P(Recycle, RecycleTest, testing::ValuesIn(kRecycleCases),
                         [](const auto& i) { return std::string(i.param.szName); });

// The 20 coins left today at 5 a doll allow 4 of the 9 copies. Command 39 takes that maximum,
// which turns "+" off and leaves "-" on.
TEST_F(OverlayTest, TheAmountStaysWithinTheLimitAndMaxTakesIt) {
    m_anCounts[3] = 9;
    KeepDolls();
    g_MercenarySettings.m_anRecycleCoins[0] = 5;
    g_MercenarySettings.m_nRecycleGainNow = 20;
    g_MercenaryWindow.m_nChosenDoll = 3;
    Command(37);
    Command(39);
    Draw(4);
    EXPECT_TRUE(HasLabel("You get 20 mercenary coins."));
    EXPECT_EQ(Button("+").bEnabled, false);
    EXPECT_EQ(Button("-").bEnabled, true);
    // An amount beyond the limit, written past the buttons, is brought back by the draw in the
    // state itself, so the request below carries 4 and not 99.
    g_MercenaryWindow.m_nRecycleAmount = 99;
    Draw(4);
    EXPECT_EQ(g_MercenaryWindow.m_nRecycleAmount, 4);
    Command(40);
    const std::vector<chaintest::SentSynthesis> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    // A recycle is sent as action 14 with the doll in value and the amount in value2.
    EXPECT_EQ(v[0].nAction, 14);
    EXPECT_EQ(v[0].nValue, 3);
    EXPECT_EQ(v[0].nValue2, 4);
}

// The first press sends nothing; it turns the warning from gold to red and renames the button.
// Both presses use command 40, so the window has to remember that the first one was made.
TEST_F(OverlayTest, ATierFiveDollNeedsASecondPressThatReadsReallyRecycle) {
    m_anCounts[40] = 2;
    KeepDolls();
    g_MercenarySettings.m_nRecycleGainNow = 100;
    g_MercenaryWindow.m_nChosenDoll = 40;
    Command(37);
    Draw(4);
    EXPECT_EQ(Label("A tier 5 doll! Press again to confirm.").dwColour, kGold);
    EXPECT_EQ(Button("Recycle").nKind, 40);
    Command(40);
    EXPECT_TRUE(Requests().empty());
    Draw(4);
    EXPECT_EQ(Label("A tier 5 doll! Press again to confirm.").dwColour, kRed);
    EXPECT_EQ(Button("Really recycle").bEnabled, true);
    Command(40);
    const std::vector<chaintest::SentSynthesis> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nAction, 14);
    EXPECT_EQ(v[0].nValue, 40);
}

TEST_F(OverlayTest, TheCoinCapWarningPushesTheNextLineDown) {
    m_anCounts[40] = 2;
    KeepDolls();
    // Leaves room for 9 coins below the limit of 99999, so that the cap warning appears together
    // with the tier 5 line.
    GetMercenaryState()->m_nCoins = 99990;
    g_MercenarySettings.m_nRecycleGainNow = 100;
    g_MercenaryWindow.m_nChosenDoll = 40;
    Command(37);
    Draw(4);
    const std::vector<std::string> v = LabelTexts();
    const auto it = std::find(v.begin(), v.end(), "Coin limit 99999: only what fits is recycled.");
    ASSERT_NE(it, v.end());
    // Labels are listed in drawing order, so the neighbour shows that the tier 5 line comes right
    // after the cap warning.
    EXPECT_EQ(*(it + 1), "A tier 5 doll! Press again to confirm.");
}

// The balance is 500. A price of 600 disables the button and sets its kind to 0, so it carries no
// command; a price of exactly 500 is affordable.
TEST_F(OverlayTest, TheRenameButtonIsDisabledBelowThePrice) {
    std::strcpy(g_MercenaryWindow.m_szNewName, "Rocky");
    g_MercenaryWindow.m_nRenameMercenary = 0;
    g_MercenaryWindow.m_nOverlayMode = 4;
    g_MercenarySettings.m_nRenamePrice = 600;
    Draw(0);
    EXPECT_EQ(Label("You have 500").dwColour, kGrey);
    EXPECT_TRUE(HasLabelStartingWith("Rename " + GetMercenaryDisplayName(0) + " to \"Rocky\""));
    EXPECT_EQ(Button("Rename"), (ShownButton{"Rename", 0, 0, 0, false, true}));
    g_MercenarySettings.m_nRenamePrice = 500;
    Draw(0);
    EXPECT_EQ(Button("Rename"), (ShownButton{"Rename", 44, 0, 0, true, true}));
    // Set right before the command so that the noted time can be compared exactly.
    g_nGameTime = 123456;
    Command(44);
    EXPECT_EQ(g_nMercenaryLastAction, kMercenaryActionRename);
    EXPECT_EQ(g_dwMercenaryLastActionMs, 123456u) << "the rename notes the time of the last action";
    ASSERT_EQ(Sent().size(), 1u);
}

// With no doll chosen the screen has nothing to act on, so the title is drawn but no button, not
// even a disabled one.
TEST_F(OverlayTest, ARecycleScreenWithoutADollShowsOnlyItsFrame) {
    g_MercenaryWindow.m_nChosenDoll = -1;
    g_MercenaryWindow.m_nPage = 4;
    Command(37);
    Draw(4);
    EXPECT_TRUE(HasLabel("Recycle dolls"));
    EXPECT_TRUE(Buttons().empty());
}

} // namespace
