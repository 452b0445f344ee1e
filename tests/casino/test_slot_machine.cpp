// The slot machine window from scripted messages, clicks and clock steps: the settings and payout lines,
// the bet clamps, the spin and its holds, the reels' steps and stops, give-up, results and error codes.
#include "casino/slot_machine.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "casino/slot_machine_messages.h"
#include "casino/slot_machine_pictures.h"
#include "casino_table_fixture.h"
#include "sampledata/sample_ttz_slot.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"

namespace {

using casinotest::CasinoTableTest;
using sampledata::SampleSlotMachineSpin;
using sampledata::SampleSlotMachineTable;

// Currency ids count up from kGold by currency index, so kCash is index 1, and the bet buttons run
// without a gap from 61171 to 61176. These ids must stay within 61150..61199, the range that
// IsSlotMachineControl accepts.
constexpr int32_t kGold = 61161;
constexpr int32_t kCash = 61162;
constexpr int32_t kMinus1000 = 61171;
constexpr int32_t kMinus100 = 61172;
constexpr int32_t kPlus100 = 61173;
constexpr int32_t kPlus1000 = 61174;
constexpr int32_t kMin = 61175;
constexpr int32_t kMax = 61176;
constexpr int32_t kSpin = 61181;
constexpr int32_t kClose = 61182;
// 10200 is a multiple of six, the number of symbols, so the turning pattern starts over exactly at
// this clock. Moving it by anything but a multiple of 420 ms can change the symbols that the spin
// and stop tests expect.
constexpr uint32_t kT0 = 714000; // 10200 steps of 70 ms: the reels stand on symbols 0, 2, 4

// Messages go in through the two OnReceive hooks, clicks through OnSlotMachineControl and time
// through the test clock; the tests then read the window's state and texts back. SetUp runs the
// base fixture first and then builds the window, which stays hidden until an open message arrives.
class SlotMachine : public CasinoTableTest {
protected:
    void SetUp() override {
        CasinoTableTest::SetUp();
        Scene().BuildSlotMachineWindow();
    }
    // Returns the live state by reference, so a test can also preset a field, such as the
    // currency, before the window opens.
    SlotMachineWindowState& State() { return Scene().m_SlotMachine; }
    // The helpers that use ASSERT_EQ must return void, and a failed one ends only the helper: the
    // test itself runs on. The expected 1 is the hook's answer that it took the message.
    void Open(const SampleSlotMachineTable& t = {}) {
        ASSERT_EQ(Scene().OnReceiveSlotMachineOpen(sampledata::BuildSlotMachineStateMessage(t).data()), 1);
    }
    void Result(const SampleSlotMachineSpin& r) {
        ASSERT_EQ(Scene().OnReceiveSlotMachineResult(sampledata::BuildSlotMachineResultMessage(r).data()), 1);
    }
    void Click(int32_t nId) { ASSERT_EQ(Scene().OnSlotMachineControl(nId), 1); }
    // The time goes in twice, because the update takes it as an argument while the click and
    // result hooks have no such parameter and depend on the clock. The two must agree for holds
    // and stops to line up.
    void Frame(uint32_t uNow) {
        SetClock(uNow);
        Scene().UpdateSlotMachineWindow(uNow);
    }
    // Sets the clock without running a frame, so whatever changes afterwards comes from the click
    // alone.
    void SpinAt(uint32_t uNow) {
        SetClock(uNow);
        Click(kSpin);
    }
    std::vector<std::string> Reels() {
        std::vector<std::string> v;
        for (SText* p : State().reelTexts) {
            v.push_back(TextOf(p));
        }
        return v;
    }
    std::vector<std::string> TableLines() {
        std::vector<std::string> v;
        for (SText* p : State().tableLines) {
            v.push_back(TextOf(p));
        }
        return v;
    }
    // Opens only currency 0, so that an open message always settles on it and the bet range under
    // test is the one in force. The zeros of the other two currencies are never used.
    static SampleSlotMachineTable Table(int32_t nMin, int32_t nMax) {
        SampleSlotMachineTable t;
        t.anOpen = {1, 0, 0};
        t.anMinBet = {nMin, 0, 0};
        t.anMaxBet = {nMax, 0, 0};
        return t;
    }
};

// Both ends of the id range belong to it. The name lookup answers "Diamond" for every value tried
// outside 0..5, so it can't be used to detect a bad symbol; the reels check the range themselves
// and show "?".
TEST(SlotMachineControls, IdRangeAndSymbolNames) {
    EXPECT_FALSE(KXFieldScene::IsSlotMachineControl(61149));
    EXPECT_TRUE(KXFieldScene::IsSlotMachineControl(61150));
    EXPECT_TRUE(KXFieldScene::IsSlotMachineControl(61199));
    EXPECT_FALSE(KXFieldScene::IsSlotMachineControl(61200));
    const std::vector<std::string> v = {GetSlotSymbolName(0), GetSlotSymbolName(1), GetSlotSymbolName(2),
                                        GetSlotSymbolName(3), GetSlotSymbolName(4), GetSlotSymbolName(5),
                                        GetSlotSymbolName(6), GetSlotSymbolName(-1)};
    EXPECT_EQ(v,
              (std::vector<std::string>{"Cherry", "Lemon", "Bell", "BAR", "Seven", "Diamond", "Diamond", "Diamond"}));
}

TEST_F(SlotMachine, IsBuiltHiddenWithItsButtonsAndTheCasinoButtons) {
    SControl* pRoot = Scene().m_pSlotMachineWindow;
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot->IsVisible(), 0);
    EXPECT_FLOAT_EQ(pRoot->m_fX, GetRenderWidth() * 0.5f - 247.5f);
    EXPECT_FLOAT_EQ(pRoot->m_fY, GetRenderHeight() * 0.12f);
    SControlContainer& r = *Scene().m_pControlContainer;
    // The last three ids lie outside the slot machine's own range: they belong to the casino
    // buttons that must exist alongside the window. The id is streamed so that a failure tells
    // which control is missing.
    for (int32_t nId : {kSlotMachineWindowId, kGold, kMinus1000, kMax, kSpin, kClose, 61291, 61763, 61571}) {
        EXPECT_NE(r.FindControl(nId), nullptr) << nId;
    }
    // Building sets no reel text; the names appear only with the first open message.
    EXPECT_EQ(Reels(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(SlotMachine, OpenShowsTheLastReelsTheBetAndThePayoutTable) {
    SampleSlotMachineTable t;
    // Currency 0 is closed, so the open has to move on to currency 1 and take that currency's
    // minimum of 50 as the bet.
    t.anOpen = {0, 1, 0};
    t.anMinBet = {100, 50, 0};
    t.anMaxBet = {10000, 900, 0};
    // 125 pays 1.2x (the second decimal dropped), 1000 pays 10x; unpaid entries leave no gap.
    t.anPayout = {125, 1000, 0, -5, 300, 0, 250, 150};
    // The rate is in tenths of a percent, so 965 reads 96.5%.
    t.nReturnRate = 965;
    t.nSpinsLeft = 3;
    Open(t);
    EXPECT_EQ(Scene().m_pSlotMachineWindow->IsVisible(), 1);
    EXPECT_EQ(State().currency, 1);
    EXPECT_EQ(State().bet, 50);
    EXPECT_EQ(State().currencyButtons[0]->IsVisible(), 0);
    EXPECT_EQ(State().currencyButtons[1]->IsVisible(), 1);
    EXPECT_EQ(State().currencyButtons[1]->m_bSelected, 1);
    EXPECT_EQ(TextOf(State().betLine), "Bet: 50   (min 50, max 900)");
    EXPECT_EQ(TextOf(State().currencyText), "Cash");
    EXPECT_EQ(TextOf(State().betText), "50");
    // The first six payout entries are three of a kind by symbol index, the seventh is two
    // cherries and the eighth one cherry. With entries 2, 3 and 5 unpaid, the five paid ones close
    // up and three empty lines follow. The return rate and the daily spins keep their fixed places
    // at the end.
    EXPECT_EQ(TableLines(),
              (std::vector<std::string>{"Cherry x3   1.2x", "Lemon x3   10x", "Seven x3   3x", "Cherry x2   2.5x",
                                        "Cherry x1   1.5x", "", "", "", "Return 96.5%", "   Spins left today: 3"}));
    // The reels of the construction (4, 4, 4) with no pictures: their names.
    EXPECT_EQ(Reels(), (std::vector<std::string>{"Seven", "Seven", "Seven"}));
}

TEST_F(SlotMachine, NoDailyLimitLeavesTheLastLineEmptyAndNoOpenCurrencyKeepsGold) {
    SampleSlotMachineTable t;
    t.anOpen = {0, 0, 0};
    t.nSpinsLeft = -1;
    // A currency chosen earlier is preset so that the test can see it fall back to 0 when the
    // message opens none. All three currency buttons are then hidden.
    State().currency = 2;
    Open(t);
    EXPECT_EQ(State().currency, 0);
    for (SFlatButton* p : State().currencyButtons) {
        EXPECT_EQ(p->IsVisible(), 0);
    }
    EXPECT_EQ(TableLines()[9], "");
}

// vBets[i] is the bet expected after vClicks[i]. The two lists must have the same length and at
// least one entry, because the test indexes vBets by click and reads its last element for the
// text.
struct StepCase {
    const char* szName;
    int32_t nMin;
    int32_t nMax;
    std::vector<int32_t> vClicks;
    std::vector<int32_t> vBets;
};

class SlotMachineSteps : public SlotMachine, public ::testing::WithParamInterface<StepCase> {};

// Steps run on from each other, so each case is one sequence. In 100..2000, a step down from 100
// stays at 100, and 1200 + 1000 stops at 2000 instead of 2200. When the minimum lies above the
// maximum, as with 500 and 300, the maximum wins and every button gives 300. At INT_MAX the step
// of 1000 must not overflow to a negative bet.
TEST_P(SlotMachineSteps, ClampEveryStepToTheCurrencysRange) {
    const StepCase& c = GetParam();
    Open(Table(c.nMin, c.nMax));
    for (size_t i = 0; i < c.vClicks.size(); ++i) {
        Click(c.vClicks[i]);
        EXPECT_EQ(State().bet, c.vBets[i]) << "click " << i;
    }
    EXPECT_EQ(TextOf(State().betText), std::to_string(c.vBets.back()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotMachineSteps,
    ::testing::Values(StepCase{"range_100_2000",
                               100,
                               2000,
                               {kMinus100, kPlus100, kPlus1000, kPlus1000, kMinus1000, kMax, kMin},
                               {100, 200, 1200, 2000, 1000, 2000, 100}},
                      StepCase{
                          "maximum_below_minimum", 500, 300, {kPlus100, kMinus100, kMin, kMax}, {300, 300, 300, 300}},
                      StepCase{"top_of_the_range", 1, INT_MAX, {kMax, kPlus1000}, {INT_MAX, INT_MAX}}),
    [](const auto& info) { return std::string(info.param.szName); });

// The second click 10 ms later must send nothing, because the first spin is still unanswered. The
// message is 20 bytes long, with the currency at offset 12 and the bet at offset 16; the bet is
// the minimum of 100 that the open chose.
TEST_F(SlotMachine, SpinSendsOnceAndTheReelsStepEvery70Ms) {
    SampleSlotMachineTable t = Table(100, 2000);
    // Cash is open too, so when the click on it is refused later, the only reason left is that the
    // reels are turning.
    t.anOpen = {1, 1, 0};
    Open(t);
    SpinAt(kT0);
    SpinAt(kT0 + 10);
    const std::vector<casinotest::Bytes> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 20u);
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_SlotMachineSpin);
    EXPECT_EQ(GetMsgId(v[0].data()), 0x0102);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 0u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 100u);
    Frame(kT0);
    EXPECT_EQ(Reels(), (std::vector<std::string>{"Cherry", "Bell", "Seven"}));
    // A turning reel i shows symbol (clock / 70 + 2 * i) % 6. At 69 ms the division still gives
    // 10200 and the symbols 0, 2, 4; at 70 ms it gives 10201 and 1, 3, 5.
    Frame(kT0 + 69);
    EXPECT_EQ(Reels(), (std::vector<std::string>{"Cherry", "Bell", "Seven"}));
    Frame(kT0 + 70);
    EXPECT_EQ(Reels(), (std::vector<std::string>{"Lemon", "BAR", "Diamond"}));
    // Steps still work while the reels turn; the currency does not change.
    Click(kPlus100);
    EXPECT_EQ(State().bet, 200);
    Click(kCash);
    EXPECT_EQ(State().currency, 0);
}

// One spin with its answer: the clock at which the answer arrives, then frames and what the reels show.
struct StopFrame {
    // An absolute clock value, which the failure messages turn back into milliseconds since the
    // spin. Frames must be listed in rising order, as each one continues from the reels the last
    // one left.
    uint32_t uAt;
    std::vector<std::string> vReels;
    bool bSpinning;
};
struct StopCase {
    const char* szName;
    uint32_t uAnswerAt;
    std::array<int32_t, 3> anSymbols;
    std::vector<StopFrame> vFrames;
};

class SlotMachineStops : public SlotMachine, public ::testing::WithParamInterface<StopCase> {};

// The first stop is the later of spin + 900 and answer + 200, and each further reel follows 450 ms
// after the one before. An answer at 100 gives max(900, 300) = 900 and stops at 900, 1350 and
// 1800; an answer at 2000 gives 2200, 2650 and 3100.
TEST_P(SlotMachineStops, ReelsStop450MsApartFromTheFirstStop) {
    const StopCase& c = GetParam();
    Open(Table(100, 2000));
    SpinAt(kT0);
    // The clock moves before the result goes in, because the arrival time decides when the first
    // reel may stop.
    SetClock(c.uAnswerAt);
    SampleSlotMachineSpin r;
    r.anReels = c.anSymbols;
    r.nStake = 100;
    r.nPayout = 0;
    Result(r);
    for (const StopFrame& f : c.vFrames) {
        Frame(f.uAt);
        EXPECT_EQ(Reels(), f.vReels) << "at " << f.uAt - kT0;
        EXPECT_EQ(State().spinning, f.bSpinning) << "at " << f.uAt - kT0;
    }
}

// Reels that haven't stopped keep turning by the clock. At 1349 ms, 19 steps have passed, which is
// one more than three full rounds, so reels 1 and 2 show symbols 3 and 5 while reel 0 already
// holds its result. In the late case one frame at 3100 settles the two remaining reels together.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotMachineStops,
    ::testing::Values(
        // An early answer: the first stop 900 ms after the spin.
        StopCase{"early_answer",
                 kT0 + 100,
                 {3, 0, 1},
                 {{kT0 + 840, {"Cherry", "Bell", "Seven"}, true},
                  {kT0 + 900, {"BAR", "Bell", "Seven"}, true},
                  {kT0 + 1349, {"BAR", "BAR", "Diamond"}, true},
                  {kT0 + 1350, {"BAR", "Cherry", "Diamond"}, true},
                  {kT0 + 1799, {"BAR", "Cherry", "Diamond"}, true},
                  {kT0 + 1800, {"BAR", "Cherry", "Lemon"}, false}}},
        // A late answer: the first stop 200 ms after it.
        StopCase{"late_answer",
                 kT0 + 2000,
                 {0, 1, 2},
                 {{kT0 + 2199, {"Lemon", "BAR", "Diamond"}, true},
                  {kT0 + 2200, {"Cherry", "BAR", "Diamond"}, true},
                  {kT0 + 3100, {"Cherry", "Lemon", "Bell"}, false}}},
        // Symbols outside 0..5 from the message show "?".
        StopCase{"symbols_out_of_range", kT0 + 100, {9, -1, INT_MIN}, {{kT0 + 1800, {"?", "?", "?"}, false}}}),
    [](const auto& info) { return std::string(info.param.szName); });

// The line and the banner both show payout minus stake as the net, while "Paid" shows the payout
// alone.
struct RoundCase {
    const char* szName;
    int32_t nStake;
    int32_t nPayout;
    const char* szLine;
    uint32_t dwColour;
    const char* szBanner;
};

class SlotMachineRound : public SlotMachine, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(SlotMachineRound, ThePayoutLineAndBannerAppearWhenTheLastReelStops) {
    const RoundCase& c = GetParam();
    Open(Table(100, 2000));
    SpinAt(kT0);
    SampleSlotMachineSpin r;
    r.nStake = c.nStake;
    r.nPayout = c.nPayout;
    r.nSpinsLeft = 7;
    Result(r);
    // The result arrived at the clock of the spin, so the reels stop at 900, 1350 and 1800. One
    // millisecond before the last stop, neither the line nor the banner may give the outcome away.
    Frame(kT0 + 1799);
    EXPECT_EQ(TextOf(State().resultLine), "");
    EXPECT_STREQ(BannerText(), "(hidden)");
    Frame(kT0 + 1800);
    EXPECT_EQ(TextOf(State().resultLine), c.szLine);
    EXPECT_EQ(ColourOf(State().resultLine), c.dwColour);
    EXPECT_STREQ(BannerText(), c.szBanner);
    EXPECT_EQ(TableLines()[9], "   Spins left today: 7");
    // The next spin is open at once.
    SpinAt(kT0 + 1801);
    EXPECT_EQ(Sent().size(), 2u);
}

// Twice the stake reads WIN and 25 times the stake reads BIG WIN. The last case gives
// 2,147,483,647 - (-2,147,483,648) = 4,294,967,295, which a 32-bit subtraction could not hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotMachineRound,
    ::testing::Values(RoundCase{"win", 1000, 2000, "Paid 2,000 (net +1,000)", 0xFF8CD46A, "WIN +1,000 Gold"},
                      RoundCase{"big_win", 100, 2500, "Paid 2,500 (net +2,400)", 0xFF8CD46A, "BIG WIN! +2,400 Gold"},
                      RoundCase{"loss", 500, 0, "No win (-500)", 0xFFB0B0B0, "LOSE -500 Gold"},
                      // Payout - stake in 64 bits.
                      RoundCase{"largest_payout", INT_MIN, INT_MAX, "Paid 2,147,483,647 (net +4,294,967,295)",
                                0xFF8CD46A, "WIN +4,294,967,295 Gold"}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SlotMachine, AnUnansweredSpinGivesUpAfter6000MsSilently) {
    Open(Table(100, 2000));
    SpinAt(kT0);
    // The limit itself still counts as waiting: the spin ends only when more than 6000 ms have
    // passed.
    Frame(kT0 + 6000);
    EXPECT_TRUE(State().spinning);
    Frame(kT0 + 6001);
    EXPECT_FALSE(State().spinning);
    // Reels still turning would show Lemon, BAR and Diamond at this clock. Three Sevens prove that
    // they went back to the symbols from before the spin.
    EXPECT_EQ(Reels(), (std::vector<std::string>{"Seven", "Seven", "Seven"}));
    EXPECT_EQ(TextOf(State().resultLine), "");
    // Still awaiting, but more than 5000 ms after the send: a new spin goes.
    SpinAt(kT0 + 6002);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(SlotMachine, AfterCloseTheUnansweredSpinHolds5000Ms) {
    Open(Table(100, 2000));
    SpinAt(kT0);
    Click(kClose);
    EXPECT_EQ(Scene().m_pSlotMachineWindow->IsVisible(), 0);
    // Closing hides the window but doesn't forget the unanswered spin, so closing can't be used to
    // get round the hold. The click at 4999 ms is swallowed and the one at 5000 ms is sent, giving
    // two messages in all.
    EXPECT_TRUE(State().awaitingResult);
    SpinAt(kT0 + 4999);
    SpinAt(kT0 + 5000);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(SlotMachine, ALateResultAfterTheGiveUpStillAnimatesFrom200MsOn) {
    Open(Table(100, 2000));
    SpinAt(kT0);
    Frame(kT0 + 6500);
    ASSERT_FALSE(State().spinning);
    SetClock(kT0 + 7000);
    SampleSlotMachineSpin r;
    r.anReels = {5, 5, 5};
    Result(r);
    EXPECT_TRUE(State().spinning);
    // 900 ms after the spin is long past, so the 200 ms after the answer count: 7000 + 200 = 7200.
    // The last reel follows 900 ms later, at 8100.
    EXPECT_EQ(State().firstStopAt, kT0 + 7200);
    Frame(kT0 + 8100);
    EXPECT_EQ(Reels(), (std::vector<std::string>{"Diamond", "Diamond", "Diamond"}));
}

TEST_F(SlotMachine, CloseWhileStoppingStopsEveryReelAndShowsTheResult) {
    Open(Table(100, 2000));
    SpinAt(kT0);
    SampleSlotMachineSpin r;
    r.anReels = {1, 2, 3};
    r.nStake = 100;
    r.nPayout = 300;
    Result(r);
    Frame(kT0 + 950);
    // Only reel 0 has stopped by now. Setting the clock without a frame makes sure that the close,
    // not an update, settles the other two and shows the result.
    SetClock(kT0 + 960);
    Click(kClose);
    EXPECT_EQ(Reels(), (std::vector<std::string>{"Lemon", "Bell", "BAR"}));
    EXPECT_EQ(TextOf(State().resultLine), "Paid 300 (net +200)");
    EXPECT_FALSE(State().spinning);
    EXPECT_EQ(Scene().m_pSlotMachineWindow->IsVisible(), 0);
    // The banner came over the window as it closed; it goes with the window's next frame.
    EXPECT_EQ(g_CasinoResultBanner.shownAt, kT0 + 960);
}

struct ErrorCase {
    int32_t nCode;
    const char* szText;
};

class SlotMachineError : public SlotMachine, public ::testing::WithParamInterface<ErrorCase> {};

// With an error code, the rest of the message must be ignored: the reels {0, 0, 0} and the 99
// spins are there to show up if they are used. Code 8 alone changes the spins line, to 0; the
// others leave the 5 from the open message.
TEST_P(SlotMachineError, StopsTheReelsAndShowsTheCodesTextInRed) {
    SampleSlotMachineTable t = Table(100, 2000);
    t.nSpinsLeft = 5;
    Open(t);
    SpinAt(kT0);
    // One step makes the reels show something other than Sevens, so the Sevens expected below can
    // only come from the error putting them back.
    Frame(kT0 + 70);
    SampleSlotMachineSpin r;
    r.nCode = GetParam().nCode;
    r.anReels = {0, 0, 0};
    r.nSpinsLeft = 99;
    Result(r);
    EXPECT_FALSE(State().spinning);
    EXPECT_FALSE(State().awaitingResult);
    EXPECT_EQ(Reels(), (std::vector<std::string>{"Seven", "Seven", "Seven"}));
    EXPECT_EQ(TextOf(State().resultLine), GetParam().szText);
    EXPECT_EQ(ColourOf(State().resultLine), 0xFFFF8A7Au);
    EXPECT_EQ(TableLines()[9], GetParam().nCode == 8 ? "   Spins left today: 0" : "   Spins left today: 5");
    EXPECT_STREQ(BannerText(), "(hidden)");
}

// Codes 1 and -3 have no text of their own and share the general one.
INSTANTIATE_TEST_SUITE_P(Codes, SlotMachineError,
                         ::testing::Values(ErrorCase{2, "This currency is not available"},
                                           ErrorCase{3, "Bet out of range"}, ErrorCase{4, "Not enough funds"},
                                           ErrorCase{5, "Please wait for the reels to stop"},
                                           ErrorCase{6, "Go back to the machine and try again"},
                                           ErrorCase{7, "Balance would exceed the limit"},
                                           ErrorCase{8, "No spins left today"},
                                           ErrorCase{1, "The slot machine is not open right now"},
                                           ErrorCase{-3, "The slot machine is not open right now"}));

TEST_F(SlotMachine, ASymbolPictureReplacesTheName) {
    // Picture entry 0 is the background, so symbol n is entry n + 1. Symbol 4 is entry 5, which
    // the panel holds as -30100 - 5 = -30105; -2 stands for a panel without a picture.
    m_pictures.m_files.insert("UI\\SlotMachine\\sym_4.jpg");
    Open();
    EXPECT_EQ(State().reelPanels[0]->m_Sprite.m_nPicture, -30105);
    EXPECT_EQ(TextOf(State().reelTexts[0]), "");
    // Only sym_4 exists, so a reel set to symbol 3 falls back to the name. Picture and text
    // exclude each other: the text is empty whenever the picture is shown.
    Scene().SetSlotMachineReel(1, 3);
    EXPECT_EQ(State().reelPanels[1]->m_Sprite.m_nPicture, -2);
    EXPECT_EQ(TextOf(State().reelTexts[1]), "BAR");
    Scene().SetSlotMachineReel(1, 6);
    EXPECT_EQ(TextOf(State().reelTexts[1]), "?");
    // Reels outside 0..2 are not there.
    Scene().SetSlotMachineReel(3, 0);
    Scene().SetSlotMachineReel(-1, 0);
    int32_t w = 0;
    int32_t h = 0;
    EXPECT_NE(GetSlotMachinePicture(5, &w, &h), nullptr);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(GetSlotMachinePicture(7, &w, &h), nullptr);
    EXPECT_EQ(GetSlotMachinePicture(-1, &w, &h), nullptr);
}

TEST(SlotMachinePictureNames, EntriesZeroToSix) {
    // The buffer starts non-empty, and an entry out of range must leave an empty string as well as
    // return false.
    char sz[16] = "x";
    EXPECT_TRUE(GetSlotMachinePictureName(0, sz, sizeof(sz)));
    EXPECT_STREQ(sz, "bg");
    EXPECT_TRUE(GetSlotMachinePictureName(6, sz, sizeof(sz)));
    EXPECT_STREQ(sz, "sym_5");
    EXPECT_FALSE(GetSlotMachinePictureName(7, sz, sizeof(sz)));
    EXPECT_STREQ(sz, "");
    EXPECT_FALSE(GetSlotMachinePictureName(-1, sz, sizeof(sz)));
}

// Leaves out the build step, so the scene's window and control pointers are not set up when the
// hooks run.
class SlotMachineUnbuilt : public CasinoTableTest {};

// Messages can arrive without a window, so the hooks still answer 1. The open stores no settings,
// yet the result clears awaitingResult. The last three calls have no value to check: they pass by
// returning without touching a missing control.
TEST_F(SlotMachineUnbuilt, EveryHookAnswersAndDoesNothing) {
    KXFieldScene& r = Scene();
    r.m_SlotMachine.awaitingResult = true;
    EXPECT_EQ(r.OnReceiveSlotMachineOpen(sampledata::BuildSlotMachineStateMessage({}).data()), 1);
    EXPECT_EQ(r.m_nSlotMachineSpinsLeft, -1);
    EXPECT_EQ(r.OnReceiveSlotMachineResult(sampledata::BuildSlotMachineResultMessage({}).data()), 1);
    EXPECT_FALSE(r.m_SlotMachine.awaitingResult);
    EXPECT_FALSE(r.m_SlotMachine.spinning);
    EXPECT_EQ(r.OnSlotMachineControl(kSpin), 1);
    EXPECT_TRUE(Sent().empty());
    r.UpdateSlotMachineWindow(kT0);
    r.RefreshSlotMachineTexts();
    r.SetSlotMachineReel(0, 1);
}

} // namespace
