// The horse race window from scripted state messages, clicks and clock steps: the race's generator and
// progress, the odds, the phases and their lines, the track, the bets and their hold, the amount clamps,
// the notices, the once-per-race banner, the rules lines and every index from the message out of range.
#include "casino/horse_race.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "casino/casino_rules.h"
#include "casino/extra_picture_load.h"
#include "casino/gamble_ranking.h"
#include "casino_table_fixture.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "sampledata/sample_horse_roulette.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"

namespace {

using casinotest::Bytes;
using casinotest::CasinoTableTest;
using sampledata::SampleHorseRace;

// Control ids as numbers of their own rather than the names from the header, so that a changed id
// in the window fails here.
constexpr int32_t kGold = 61711;
constexpr int32_t kCash = 61712;
constexpr int32_t kHonor = 61713;
constexpr int32_t kMinus10000 = 61714;
constexpr int32_t kMinus1000 = 61715;
constexpr int32_t kPlus1000 = 61716;
constexpr int32_t kPlus10000 = 61717;
constexpr int32_t kMin = 61718;
constexpr int32_t kMax = 61719;
// Button of the first horse. Horse h has kBet0 + h, which fills 61720..61725 up to the close
// button.
constexpr int32_t kBet0 = 61720;
constexpr int32_t kClose = 61726;
constexpr int32_t kRanking = 61727;
// Race seed of the progress cases. The expected fractions were worked out for this value, so
// changing it means working them out again.
constexpr uint32_t kSeed = 0x2F6A91C3u;

// Server and client can only agree on a race if the generator gives the same numbers, so the draws
// are fixed here. From state 1 the next state is 1103515245 + 12345 = 1103527590, and that shifted
// right by 16 is 16838.
TEST(HorseRandom, IsTheClassicGeneratorBitForBit) {
    uint32_t s = 1;
    EXPECT_EQ(NextHorseRandom(s), 16838);
    EXPECT_EQ(NextHorseRandom(s), 5758);
    EXPECT_EQ(NextHorseRandom(s), 10113);
    // The state wraps modulo 2^32 and only bits 16..30 come out.
    s = 0xFFFFFFFFu;
    EXPECT_EQ(NextHorseRandom(s), int32_t(((0xFFFFFFFFu * 1103515245u + 12345u) >> 16) & 0x7FFF));
    // The whole 32-bit state is carried on to the next draw, not the 15 bits that were returned.
    EXPECT_EQ(s, 0xFFFFFFFFu * 1103515245u + 12345u);
}

// Inputs of HorseProgress: h is the horse from 0, k its finishing place from 0 with -1 for none,
// and the duration and race time are in milliseconds. The result is the fraction of the track
// covered.
struct ProgressCase {
    const char* szName;
    int32_t h;
    int32_t k;
    int32_t nDuration;
    int64_t nRaceTime;
    uint32_t dwSeed;
    float fExpected;
};

// The fixed cases at the end show the limits: the winner of a 20000 ms race reaches 0.995 at 16000
// ms and stays there however late it gets. A time at or before the start, a place of -1 or a
// duration of 0 gives 0.
class HorseProgressGolden : public testing::TestWithParam<ProgressCase> {};

TEST_P(HorseProgressGolden, MatchesTheValueWorkedOutFromTheSeed) {
    const ProgressCase& c = GetParam();
    // The tolerance leaves room for the last bits of single precision arithmetic; a different draw
    // or formula would miss by far more.
    EXPECT_NEAR(HorseProgress(c.h, c.k, c.nDuration, c.nRaceTime, c.dwSeed), c.fExpected, 2e-6f);
}

// Worked out in single precision from the generator's draws (horse 1 at seed 0x2F6A91C3 draws 27181,
// 8813, 2229).
INSTANTIATE_TEST_SUITE_P(Seeded, HorseProgressGolden,
                         testing::Values(ProgressCase{"second_mid_race", 0, 1, 20000, 8000, kSeed, 0.513082504f},
                                         ProgressCase{"winner_mid_race", 2, 0, 20000, 8000, kSeed, 0.506914973f},
                                         ProgressCase{"fifth_place", 5, 4, 20000, 12000, kSeed, 0.660691798f},
                                         ProgressCase{"last_place_near_the_line", 3, 5, 20000, 19000, kSeed,
                                                      0.979002953f},
                                         ProgressCase{"early", 1, 2, 20000, 1000, kSeed, 0.0656488761f},
                                         ProgressCase{"seed_zero_long_race", 4, 3, 30000, 15000, 0, 0.606614828f},
                                         ProgressCase{"winner_at_its_time", 0, 0, 20000, 16000, kSeed, 0.995f},
                                         ProgressCase{"long_after_the_line", 0, 0, 20000, 400000, kSeed, 0.995f},
                                         ProgressCase{"at_the_start", 0, 0, 20000, 0, kSeed, 0.0f},
                                         ProgressCase{"before_the_start", 0, 0, 20000, -5000, kSeed, 0.0f},
                                         ProgressCase{"not_placed", 0, -1, 20000, 8000, kSeed, 0.0f},
                                         ProgressCase{"no_length", 0, 0, 0, 8000, kSeed, 0.0f}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(HorseProgressOrder, TheFinishingOrderIsTheOrderAtTheLine) {
    // Just before the winner's time the later places are behind it, in their order.
    float fLast = 2.0f;
    // Horse k is given place k, and 15000 ms lies before the winner's 16000 ms, so no horse has
    // been stopped at the line yet and the fractions must fall strictly from place to place. The
    // start value of 2 lets the first horse pass.
    for (int k = 0; k < 6; ++k) {
        const float p = HorseProgress(k, k, 20000, 15000, kSeed);
        EXPECT_LT(p, fLast) << k;
        fLast = p;
    }
}

// Total and own pool with the takeout in thousandths. The text is the estimated return per unit
// bet.
struct OddsCase {
    int64_t nTotal;
    int64_t nPool;
    int32_t nTakeout;
    const char* szExpected;
};

class HorseOdds : public testing::TestWithParam<OddsCase> {};

TEST_P(HorseOdds, FormatsTheEstimate) {
    char sz[32];
    FormatHorseOdds(sz, sizeof(sz), GetParam().nTotal, GetParam().nPool, GetParam().nTakeout);
    EXPECT_STREQ(sz, GetParam().szExpected);
}

// The odds are total x (1000 - takeout) / 1000 / pool: 10000 x 0.950 / 2500 is 3.80. Further
// decimals are cut toward zero, so 291.666 reads 291.66 and -166.666 reads -166.66. A pool of 0 or
// less has no odds and gives "-", which also keeps the division away from zero.
INSTANTIATE_TEST_SUITE_P(Cases, HorseOdds,
                         testing::Values(OddsCase{10000, 2500, 50, "x3.80"}, OddsCase{10000, 0, 50, "-"},
                                         OddsCase{10000, -7, 50, "-"}, OddsCase{10000, 10000, 0, "x1.00"},
                                         OddsCase{3, 2, 0, "x1.50"}, OddsCase{1000, 3, 125, "x291.66"},
                                         // Six full pools: 64-bit sums, no wrap.
                                         OddsCase{6LL * INT32_MAX, 1, 0, "x12884901882.00"},
                                         // Every word of the state at INT32_MAX: the product passes 64 bits.
                                         OddsCase{6LL * INT32_MAX, INT32_MAX, INT32_MAX, "x-12884895.88"},
                                         OddsCase{6LL * INT32_MAX, 1, INT32_MIN, "x27670128982581307.00"},
                                         OddsCase{6LL * INT32_MAX, 1, INT32_MAX, "x-27670103199892641.00"},
                                         OddsCase{1000, 3, 1500, "x-166.66"}));

// Six horses, 0..5. Anything else must give "?" and colour 0 instead of reading beside the tables.
TEST(HorseNames, DefaultsAndOutOfRange) {
    const std::vector<std::string> v = {GetHorseName(0), GetHorseName(1), GetHorseName(2), GetHorseName(3),
                                        GetHorseName(4), GetHorseName(5), GetHorseName(6), GetHorseName(-1)};
    EXPECT_EQ(v, (std::vector<std::string>{"Red Hare", "Dilu", "Shadow", "Yellow Flash", "Black Wind", "White Dragon",
                                           "?", "?"}));
    EXPECT_EQ(GetHorseColour(0), 0xFFD62828u);
    EXPECT_EQ(GetHorseColour(5), 0xFFF0821Eu);
    EXPECT_EQ(GetHorseColour(6), 0u);
    // The window's controls fill 61710..61759. The ids on both sides of each end are checked,
    // because an id wrongly claimed here would be kept from another window.
    EXPECT_FALSE(KXFieldScene::IsHorseRaceControl(61709));
    EXPECT_TRUE(KXFieldScene::IsHorseRaceControl(61710));
    EXPECT_TRUE(KXFieldScene::IsHorseRaceControl(61759));
    EXPECT_FALSE(KXFieldScene::IsHorseRaceControl(61760));
}

// Scene with a freshly built horse race window for the tests below. The helpers drive it as the
// game does: a state message, a click or a frame, each at a chosen clock time.
class HorseRace : public CasinoTableTest {
protected:
    void SetUp() override {
        CasinoTableTest::SetUp();
        ClearExtraPictures();
        // The window state is global, so what an earlier test left has to go before the build
        // fills in the new controls.
        ResetHorseRaceWindowState();
        Scene().BuildHorseRaceWindow();
    }
    void TearDown() override {
        ResetHorseRaceWindowState();
        ClearExtraPictures();
        CasinoTableTest::TearDown();
    }
    // Empties the shared extra pictures. A picture loaded by one test would otherwise turn the
    // next test's plain panels into pictures.
    static void ClearExtraPictures() {
        for (CasinoPicture& r : g_aExtraPictures) {
            r = CasinoPicture{};
        }
    }
    static HorseRaceWindowState& State() { return g_HorseRaceWindowState; }
    // Builds the message from the sample and hands it to the scene. A failed ASSERT leaves this
    // helper only, not the test that called it.
    void Receive(const SampleHorseRace& r) {
        ASSERT_EQ(Scene().OnReceiveHorseRaceState(sampledata::BuildHorseRaceStateMessage(r).data()), 1);
    }
    void ReceiveAt(uint32_t uNow, const SampleHorseRace& r) {
        SetClock(uNow);
        Receive(r);
    }
    void Click(int32_t nId) { ASSERT_EQ(Scene().OnHorseRaceControl(nId), 1); }
    void ClickAt(uint32_t uNow, int32_t nId) {
        SetClock(uNow);
        Click(nId);
    }
    // Sets the clock as well as passing the time, so code that reads the clock during the update
    // sees the same moment.
    void Frame(uint32_t uNow) {
        SetClock(uNow);
        Scene().UpdateHorseRaceWindow(uNow);
    }
    // Picks the bet messages out of what the scene sent. Sent() empties its list, so a second call
    // returns just the bets made since, and other message types are dropped along the way.
    std::vector<Bytes> SentBets() {
        std::vector<Bytes> v;
        for (Bytes& b : Sent()) {
            if (GetMsgType(b.data()) == MSG_HorseRaceBet) {
                v.push_back(b);
            }
        }
        return v;
    }
    // Control positions are in render pixels. Scaling them back to the design size keeps the
    // expected numbers independent of the test's resolution.
    static float DesignX(SControl* p) { return p->m_fX * g_fDesignWidth / GetRenderWidth(); }
    static float DesignY(SControl* p) { return p->m_fY * g_fDesignHeight / GetRenderHeight(); }
    static std::string Row(int h) { return TextOf(State().rowTexts[h]); }
    static uint32_t RowColour(int h) { return ColourOf(State().rowTexts[h]); }
    static int32_t Amount() { return State().betAmount; }
};

TEST_F(HorseRace, IsBuiltHiddenAndOpensOnlyWithTheOpenFlag) {
    ASSERT_TRUE(State().window);
    EXPECT_EQ(State().window->IsVisible(), 0);
    EXPECT_EQ(Scene().IsHorseRaceWindowOpen(), 0);
    SControlContainer& r = *Scene().m_pControlContainer;
    for (int32_t nId :
         {kHorseRaceWindowId, kGold, kHonor, kMinus10000, kMax, kBet0, kBet0 + 5, kClose, kRanking, 61769, 61577}) {
        EXPECT_NE(r.FindControl(nId), nullptr) << nId;
    }
    SampleHorseRace t;
    // A state message also arrives for players who have not asked for the window, so the data is
    // stored but nothing pops up.
    t.nOpen = 0;
    Receive(t);
    EXPECT_TRUE(State().stateReceived);
    EXPECT_EQ(Scene().IsHorseRaceWindowOpen(), 0) << "a state without the open flag is only kept";
    t.nOpen = 1;
    Receive(t);
    EXPECT_EQ(Scene().IsHorseRaceWindowOpen(), 1);
    // The casino index is 7 while this window is open and goes back to -1 when it closes.
    EXPECT_EQ(Scene().GetCasinoIndex(), 7);
    Click(kClose);
    EXPECT_EQ(Scene().IsHorseRaceWindowOpen(), 0);
    EXPECT_EQ(Scene().GetCasinoIndex(), -1);
}

TEST_F(HorseRace, AMessageBeforeTheWindowIsBuiltIsDropped) {
    // Takes away the window that SetUp built. Receive still expects a return of 1: the message
    // counts as handled even though nothing is stored.
    ResetHorseRaceWindowState();
    Receive(SampleHorseRace{});
    EXPECT_FALSE(State().stateReceived);
    EXPECT_EQ(Scene().IsHorseRaceWindowOpen(), 0);
    EXPECT_EQ(Scene().OnHorseRaceControl(kBet0), 1);
    EXPECT_TRUE(SentBets().empty());
}

// Limits and phase come with the first state. Until then there is nothing to clamp an amount to,
// so it stays at 0 and no bet goes out.
TEST_F(HorseRace, ButtonsDoNothingBeforeTheFirstState) {
    Click(kPlus10000);
    Click(kBet0);
    EXPECT_EQ(Amount(), 0);
    EXPECT_TRUE(SentBets().empty());
}

TEST_F(HorseRace, ThePhasesGiveTheirStatusLinesAndCountdowns) {
    SampleHorseRace t;
    // 30 s left at clock 100000 puts the end of betting at 130000.
    ReceiveAt(100000, t);
    EXPECT_EQ(TextOf(State().statusText), "Race #41   Betting closes in 30 s");
    Frame(100999);
    EXPECT_EQ(TextOf(State().statusText), "Race #41   Betting closes in 30 s") << "same second: no refresh";
    // 28500 ms are left, which rounds up to 29.
    Frame(101500);
    EXPECT_EQ(TextOf(State().statusText), "Race #41   Betting closes in 29 s");
    // Ten seconds past the end with no new state: the countdown stops at 0 and the phase stays,
    // since the server alone changes it.
    Frame(140000);
    EXPECT_EQ(TextOf(State().statusText), "Race #41   Betting closes in 0 s");
    t.nPhase = 2;
    // The rounds-left part is added for 0 and above. -1 means no daily limit and leaves it out, as
    // in the lines before.
    t.nRoundsLeft = 4;
    ReceiveAt(141000, t);
    EXPECT_EQ(TextOf(State().statusText), "Race #41   Racing...   Rounds left today: 4");
    t.nPhase = 3;
    t.nMsLeft = 9000;
    t.nRoundsLeft = 0;
    ReceiveAt(162000, t);
    EXPECT_EQ(TextOf(State().statusText), "Race #41 finished   Next race opens in 9 s   Rounds left today: 0");
    // A phase the window does not know reads as closed instead of leaving the last line standing.
    t.nPhase = 7;
    t.nRoundsLeft = -1;
    ReceiveAt(163000, t);
    EXPECT_EQ(TextOf(State().statusText), "The horse race is not open right now");
}

TEST_F(HorseRace, RowsShowChancePoolOddsAndOwnStake) {
    SampleHorseRace t;
    t.anGoldStake = {500, 0, 0, 0, 0, 1200};
    Receive(t);
    // Chances and takeout are in thousandths, so 300 reads 30.0%. The odds follow from the pools:
    // 10,000 x 0.95 / 2,500 is 3.80, and for the last horse 10,000 x 0.95 / 1,000 is 9.50.
    EXPECT_EQ(Row(0), "1. Red Hare   win 30.0%   pool 2,500   odds x3.80   mine 500");
    EXPECT_EQ(Row(5), "6. White Dragon   win 7.0%   pool 1,000   odds x9.50   mine 1,200");
    EXPECT_EQ(TextOf(State().poolText), "Pool 10,000   Takeout 5.0%   Bettors 5 (all refunded if fewer than 2)");
    EXPECT_EQ(TextOf(State().resultText),
              "Bets are taken at once; the pool less the takeout is shared by the bets on the winner");
    EXPECT_EQ(ColourOf(State().resultText), 0xFFB0B0B0u);
    // Winners are sent as horses from 0 and shown from 1.
    EXPECT_EQ(TextOf(State().lastWinnersText), "Last winners: 1 4 3");
    EXPECT_EQ(TextOf(State().betAmountText), "100");
    // The Cash pools are empty: every horse shows "-" there.
    Click(kCash);
    EXPECT_EQ(Row(2), "3. Shadow   win 16.0%   pool 0   odds -   mine 0");
}

TEST_F(HorseRace, BetButtonsShowOnlyWhileBettingForHorsesWithAChance) {
    // A chance of 0 or below marks a horse that cannot be bet on, so its button is hidden while
    // the others stay.
    SampleHorseRace t;
    t.anChance = {300, 0, 160, -5, 110, 70};
    Receive(t);
    std::vector<int32_t> v;
    for (SFlatButton* p : State().betButtons) {
        v.push_back(p->IsVisible());
    }
    EXPECT_EQ(v, (std::vector<int32_t>{1, 0, 1, 0, 1, 1}));
    t.nPhase = 2;
    Receive(t);
    for (SFlatButton* p : State().betButtons) {
        EXPECT_EQ(p->IsVisible(), 0);
    }
}

TEST_F(HorseRace, ABetIsSentOncePerReplyOrPerThreeSeconds) {
    SampleHorseRace t;
    ReceiveAt(100000, t);
    // The first state put the amount at Gold's minimum of 100, so this makes it 1100, the amount
    // expected in the message.
    Click(kPlus1000);
    ClickAt(100100, kBet0 + 2);
    std::vector<Bytes> v = SentBets();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 24u);
    EXPECT_EQ(GetMsgId(v[0].data()), 0x0102);
    // The three words after the header are the currency, the horse from 0 and the amount.
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 0u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 2u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 20), 1100u);
    // 2999 ms after the bet of 100100. The click is dropped, not queued, so nothing is sent later
    // on its behalf.
    ClickAt(103099, kBet0);
    EXPECT_TRUE(SentBets().empty()) << "within 3000 ms without a reply";
    ClickAt(103100, kBet0);
    EXPECT_EQ(SentBets().size(), 1u) << "3000 ms later";
    // A state message counts as the reply and ends the hold, so the next bet goes out 200 ms after
    // the one before it.
    ReceiveAt(103200, t);
    ClickAt(103300, kBet0 + 1);
    EXPECT_EQ(SentBets().size(), 1u) << "a reply in between allows the next at once";
}

TEST_F(HorseRace, ABetClickOutsideTheBettingPhaseDoesNothing) {
    SampleHorseRace t;
    for (int32_t nPhase : {0, 2, 3}) {
        t.nPhase = nPhase;
        Receive(t);
        Click(kBet0);
        EXPECT_TRUE(SentBets().empty()) << nPhase;
        // A refused click must not start the hold either, or the first real bet after it would be
        // swallowed.
        EXPECT_FALSE(State().betPending);
    }
}

// Limits for Gold, the amount before the click, the button and the amount after it.
struct StepCase {
    const char* szName;
    int32_t nMin;
    int32_t nMax;
    int32_t nStart;
    int32_t nControl;
    int32_t nExpected;
};

class HorseRaceSteps : public HorseRace, public testing::WithParamInterface<StepCase> {};

TEST_P(HorseRaceSteps, StepAndClamp) {
    const StepCase& c = GetParam();
    SampleHorseRace t;
    t.anMinBet = {c.nMin, 10, 0};
    t.anMaxBet = {c.nMax, 5000, 0};
    Receive(t);
    // Set after the state, because the first state moves the amount into range on its own.
    State().betAmount = c.nStart;
    Click(c.nControl);
    EXPECT_EQ(Amount(), c.nExpected);
}

// With crossed limits (minimum 900, maximum 500) the maximum wins, whichever button is used. The
// last two cases step past the end of int32: INT_MAX - 5 + 10000 must stop at INT_MAX, so the sum
// has to be made in a wider type.
INSTANTIATE_TEST_SUITE_P(
    Cases, HorseRaceSteps,
    testing::Values(StepCase{"plus_beyond_the_maximum", 100, 50000, 45000, kPlus10000, 50000},
                    StepCase{"minus_below_the_minimum", 100, 50000, 5000, kMinus10000, 100},
                    StepCase{"plus_1000", 100, 50000, 5000, kPlus1000, 6000},
                    StepCase{"minus_1000", 100, 50000, 5000, kMinus1000, 4000},
                    StepCase{"min", 100, 50000, 5000, kMin, 100}, StepCase{"max", 100, 50000, 5000, kMax, 50000},
                    StepCase{"crossed_limits_plus", 900, 500, 500, kPlus1000, 500},
                    StepCase{"crossed_limits_minus", 900, 500, 500, kMinus10000, 500},
                    StepCase{"crossed_limits_min", 900, 500, 500, kMin, 500},
                    StepCase{"no_wrap_at_the_top", 0, INT_MAX, INT_MAX - 5, kPlus10000, INT_MAX},
                    StepCase{"no_wrap_at_the_bottom", INT_MIN, 0, INT_MIN + 5, kMinus10000, INT_MIN}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HorseRace, TheFirstStateRaisesTheAmountAndPicksAnEnabledCurrency) {
    SampleHorseRace t;
    // Gold is off, so the choice moves to the first currency that is on, and the amount takes that
    // currency's minimum of 10.
    t.anEnabled = {0, 1, 1};
    Receive(t);
    EXPECT_EQ(State().currency, 1);
    EXPECT_EQ(Amount(), 10) << "0 before the first state becomes the minimum";
    EXPECT_EQ(State().currencyButtons[0]->IsVisible(), 0);
    EXPECT_EQ(State().currencyButtons[1]->m_bSelected, 1);
    Click(kGold);
    EXPECT_EQ(State().currency, 1) << "a disabled currency cannot be chosen";
    // With all three off the index still has to be a valid one, so it goes back to 0 although no
    // button is shown.
    t.anEnabled = {0, 0, 0};
    Receive(t);
    EXPECT_EQ(State().currency, 0) << "none enabled: Gold";
    for (SFlatButton* p : State().currencyButtons) {
        EXPECT_EQ(p->IsVisible(), 0);
    }
}

TEST_F(HorseRace, ChoosingACurrencyResetsAnAmountOutsideItsLimits) {
    SampleHorseRace t;
    Receive(t);
    // 100 + 10000, allowed for Gold but above Cash's maximum.
    Click(kPlus10000);
    EXPECT_EQ(Amount(), 10100);
    Click(kCash);
    EXPECT_EQ(Amount(), 10) << "above Cash's maximum of 5000: its minimum";
    // 10 + 1000 in Cash. The amount is shared between the currencies, so it is this 1010 that is
    // then checked against Gold's 100 to 50000.
    Click(kPlus1000);
    Click(kGold);
    EXPECT_EQ(Amount(), 1010) << "within Gold's limits: kept";
}

TEST_F(HorseRace, AnErrorReplyShowsItsTextUntilANewPhase) {
    SampleHorseRace t;
    Receive(t);
    Click(kBet0);
    EXPECT_TRUE(State().betPending);
    // An error reply is a state message with a result code and without the open flag. It ends the
    // hold like any other reply, so the player can try again at once.
    t.nOpen = 0;
    t.nResultCode = 4;
    Receive(t);
    EXPECT_FALSE(State().betPending);
    EXPECT_EQ(TextOf(State().resultText), "Not enough funds");
    EXPECT_EQ(ColourOf(State().resultText), 0xFFFF7C7Cu);
    // States keep coming while betting runs, for instance when others bet. Clearing the text on
    // them would take it away before it can be read.
    t.nResultCode = 0;
    Receive(t);
    EXPECT_EQ(TextOf(State().resultText), "Not enough funds") << "a plain state of the same phase keeps it";
    t.nPhase = 2;
    Receive(t);
    EXPECT_NE(TextOf(State().resultText), "Not enough funds") << "a new phase clears it";
}

struct CodeCase {
    int32_t nCode;
    const char* szText;
};

class HorseRaceCodes : public HorseRace, public testing::WithParamInterface<CodeCase> {};

TEST_P(HorseRaceCodes, EachCodeHasItsText) {
    SampleHorseRace t;
    // A plain state first, which opens the window; without it the error reply, having no open
    // flag, would have no visible line to write to.
    Receive(t);
    t.nOpen = 0;
    t.nResultCode = GetParam().nCode;
    Receive(t);
    EXPECT_EQ(TextOf(State().resultText), GetParam().szText);
}

// Codes 1 and -3 have no text of their own and fall back to the closed text. Code 4 is covered by
// the test above.
INSTANTIATE_TEST_SUITE_P(
    Codes, HorseRaceCodes,
    testing::Values(CodeCase{2, "This currency is not available"}, CodeCase{3, "Bet out of range"},
                    CodeCase{5, "Please wait a moment"}, CodeCase{6, "Go back to the table and try again"},
                    CodeCase{7, "Balance would exceed the limit"}, CodeCase{8, "No rounds left today"},
                    CodeCase{9, "This bet is not offered right now"}, CodeCase{10, "Betting is closed"},
                    CodeCase{1, "The horse race is not open right now"},
                    CodeCase{-3, "The horse race is not open right now"}));

// The open flag marks the answer to a request to open the window. Its code does not concern a bet,
// so no notice is kept.
TEST_F(HorseRace, AnErrorReplyWithTheOpenFlagShowsTheWindowWithoutTheErrorText) {
    SampleHorseRace t;
    t.nResultCode = 10;
    Receive(t);
    EXPECT_EQ(Scene().IsHorseRaceWindowOpen(), 1);
    EXPECT_FALSE(State().hasNotice);
    EXPECT_NE(TextOf(State().resultText), "Betting is closed");
}

TEST_F(HorseRace, TheFinishedRaceShowsTheWinnerThePayoutAndOneBanner) {
    SampleHorseRace t;
    t.nPhase = 3;
    // Stakes on two horses: 300 + 200 = 500. The net is the payout less all stakes of that
    // currency, 1900 - 500 = 1400, not less the winning stake alone.
    t.anGoldStake = {300, 0, 200, 0, 0, 0};
    t.anPayout = {1900, 0, 0};
    ReceiveAt(200000, t);
    EXPECT_EQ(TextOf(State().resultText), "Winner: 3. Shadow   You got 1,900 (net 1,400)");
    EXPECT_EQ(ColourOf(State().resultText), kCasinoGold);
    EXPECT_EQ(RowColour(2), kCasinoGold);
    EXPECT_EQ(RowColour(0), 0xFFE0E0E0u);
    // rfind with position 0 asks whether the text starts with this part; what follows, such as the
    // currency, is left open.
    EXPECT_EQ(std::string(BannerText()).rfind("WIN +1,400", 0), 0u) << BannerText();
    // The race number is remembered apart from the window state, which is what keeps the banner
    // from coming back below.
    EXPECT_EQ(g_nHorseRaceLastBannerRace, 41);
    // The banner goes; a later refresh and a reopened window of the same race bring it no more.
    g_CasinoResultBanner.Window()->SetVisible(0);
    // A frame, a close with a new state and a rebuilt window are the three ways the finished race
    // is looked at again. None of them may bring the banner a second time.
    Frame(201000);
    Click(kClose);
    ReceiveAt(202000, t);
    EXPECT_STREQ(BannerText(), "(hidden)");
    // Built again with the next field scene: still the same race.
    Scene().BuildHorseRaceWindow();
    ReceiveAt(203000, t);
    EXPECT_STREQ(BannerText(), "(hidden)");
}

TEST_F(HorseRace, ARefundedPoolSaysSoAndTheBannerNetIsZero) {
    SampleHorseRace t;
    t.nPhase = 3;
    t.anGoldStake = {300, 0, 0, 0, 0, 0};
    // The stake comes back whole, so the net is 300 - 300 = 0, and the banner says PUSH instead of
    // a win.
    t.anPayout = {300, 0, 0};
    t.anRefunded = {1, 0, 0};
    Receive(t);
    EXPECT_EQ(TextOf(State().resultText), "Winner: 3. Shadow   Pool refunded   You got 300 (net 0)");
    EXPECT_EQ(std::string(BannerText()).rfind("PUSH", 0), 0u) << BannerText();
}

TEST_F(HorseRace, WithoutAStakeNoBanner) {
    SampleHorseRace t;
    t.nPhase = 3;
    Receive(t);
    EXPECT_EQ(TextOf(State().resultText), "Winner: 3. Shadow");
    EXPECT_STREQ(BannerText(), "(hidden)");
    // A race without a stake is not marked as announced; the mark is set together with a banner.
    EXPECT_EQ(g_nHorseRaceLastBannerRace, -1);
}

class HorseRaceTrack : public HorseRace {
protected:
    // Left edges of the horse panels in design units, in horse order and not in finishing order.
    std::vector<float> Xs() {
        std::vector<float> v;
        for (SPanel* p : State().horses) {
            v.push_back(DesignX(p));
        }
        return v;
    }
};

TEST_F(HorseRaceTrack, BettingKeepsTheHorsesAtTheStart) {
    SampleHorseRace t;
    Receive(t);
    for (int h = 0; h < 6; ++h) {
        // The track starts at x 26 and a lane is 33 high. The number sits 4 to the right and 11
        // down inside its horse's panel.
        EXPECT_NEAR(DesignX(State().horses[h]), 26.0f, 0.01f) << h;
        EXPECT_NEAR(DesignY(State().horses[h]), 33.0f * float(h), 0.01f) << h;
        EXPECT_NEAR(DesignX(State().horseLabels[h]), 30.0f, 0.01f) << h;
        EXPECT_NEAR(DesignY(State().horseLabels[h]), 33.0f * float(h) + 11.0f, 0.01f) << h;
    }
}

TEST_F(HorseRaceTrack, RacingPlacesEachHorseByItsProgressEveryFrame) {
    SampleHorseRace t;
    t.nPhase = 2;
    // The race had run 5000 ms when the state came at 100000. At 103000 the window has to be at
    // 8000 ms, so it adds the time passed on its own clock.
    t.nMsRun = 5000;
    ReceiveAt(100000, t);
    Frame(103000);
    // Place of each horse, the inverse of the sample's finishing order 2, 0, 4, 1, 5, 3: horse 2
    // comes first and so has place 0.
    const int32_t anPlace[6] = {1, 3, 0, 5, 2, 4};
    for (int h = 0; h < 6; ++h) {
        const float p = HorseProgress(h, anPlace[h], 20000, 8000, kSeed);
        EXPECT_GT(p, 0.0f);
        // The track is 476 long. Horse 0 has covered 0.51308 of it at 8000 ms and stands at 26 +
        // 244.23 = 270.23, slightly ahead of the later winner, horse 2 at 0.50691.
        EXPECT_NEAR(DesignX(State().horses[h]), 26.0f + 476.0f * p, 0.01f) << h;
    }
}

TEST_F(HorseRaceTrack, FinishedHorsesStandAtTheLineUnlessTheDurationIsZero) {
    SampleHorseRace t;
    t.nPhase = 3;
    // Horses 1 and 3 are missing from the order (7 and -2 name no horse): they stay at the start.
    t.anFinishOrder = {2, 0, 4, 7, 5, -2};
    t.anLastWinners = {5, 6, 0, 0, 0, 0, 0, 0, 0, 0};
    Receive(t);
    // A finished horse covers 0.995 of the track: 26 + 473.62 = 499.62.
    const float fLine = 26.0f + 476.0f * 0.995f;
    EXPECT_EQ(Xs().size(), 6u);
    for (int h : {0, 2, 4, 5}) {
        EXPECT_NEAR(Xs()[size_t(h)], fLine, 0.01f) << h;
    }
    // A horse without a place gets a progress of 0, so a bad entry in the order costs that horse
    // its run but moves no other horse.
    EXPECT_NEAR(Xs()[1], 26.0f, 0.01f);
    EXPECT_NEAR(Xs()[3], 26.0f, 0.01f);
    EXPECT_EQ(TextOf(State().lastWinnersText), "Last winners: 6") << "6 is no horse: the list ends there";
    // Kept as the server sends it: with a duration of 0 the race time is 0 and nobody has left the start.
    t.nDuration = 0;
    Receive(t);
    for (float x : Xs()) {
        EXPECT_NEAR(x, 26.0f, 0.01f);
    }
}

TEST_F(HorseRaceTrack, AWinnerOutsideTheHorsesShowsNoWinnerLine) {
    SampleHorseRace t;
    t.nPhase = 3;
    // A stake is set on purpose: with one, a finished race would bring a banner if the winner were
    // accepted.
    t.anGoldStake = {300, 0, 0, 0, 0, 0};
    for (int32_t nWinner : {6, -1, INT_MIN}) {
        t.anFinishOrder = {nWinner, 0, 4, 1, 5, 3};
        t.anLastWinners = {nWinner, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        Receive(t);
        EXPECT_EQ(TextOf(State().resultText),
                  "Bets are taken at once; the pool less the takeout is shared by the bets on the winner")
            << nWinner;
        EXPECT_EQ(TextOf(State().lastWinnersText), "Last winners: -") << nWinner;
        for (int h = 0; h < 6; ++h) {
            EXPECT_EQ(RowColour(h), 0xFFE0E0E0u) << h;
        }
    }
    EXPECT_STREQ(BannerText(), "(hidden)");
    t.anLastWinners = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3};
    Receive(t);
    EXPECT_EQ(TextOf(State().lastWinnersText), "Last winners: 1 2 3 4 5 6 1 2 3 4") << "ten entries at most";
}

TEST_F(HorseRaceTrack, WithoutPicturesEachHorseIsItsNumberedPanel) {
    SampleHorseRace t;
    Receive(t);
    for (int h = 0; h < 6; ++h) {
        // -2 is a panel without a picture; it is then filled with the horse's colour and carries
        // its number, so the race can be followed without the picture files.
        EXPECT_EQ(State().horses[h]->m_Sprite.m_nPicture, -2);
        EXPECT_EQ(State().horses[h]->m_Sprite.m_dwColor, GetHorseColour(h));
        EXPECT_EQ(TextOf(State().horseLabels[h]), std::to_string(h + 1));
        EXPECT_EQ(State().horseLabels[h]->IsVisible(), 1);
    }
}

TEST_F(HorseRaceTrack, WithPicturesTheHorsesRunThroughTheirFourFrames) {
    for (int h = 0; h < 6; ++h) {
        for (int f = 0; f < 4; ++f) {
            // Makes the picture files exist for the test's loader. Horses count from 1 in the file
            // names and frames from 0.
            m_pictures.m_files.insert("UI\\HorseRace\\horse_" + std::to_string(h + 1) + "_" + std::to_string(f) +
                                      ".png");
        }
    }
    SampleHorseRace t;
    t.nPhase = 2;
    ReceiveAt(100000, t);
    // 100 800 / 90 = 1120: horse h shows frame (1120 + h) mod 4.
    Frame(100800);
    for (int h = 0; h < 6; ++h) {
        // Horse h owns the four extra pictures from 300 + 4h, and the sprite holds -30310 less
        // that index. Horse 5 shows frame 5 mod 4 = 1, picture 321, so -30631. Adding h to the
        // frame count keeps the horses from moving in step.
        EXPECT_EQ(State().horses[h]->m_Sprite.m_nPicture, -30310 - (300 + 4 * h + (h % 4))) << h;
        // With a picture the number would cover the horse, so the label is both hidden and
        // emptied.
        EXPECT_EQ(State().horseLabels[h]->IsVisible(), 0);
        EXPECT_EQ(TextOf(State().horseLabels[h]), "");
    }
    // At rest (betting) every horse shows frame 0.
    t.nPhase = 1;
    Receive(t);
    for (int h = 0; h < 6; ++h) {
        EXPECT_EQ(State().horses[h]->m_Sprite.m_nPicture, -30310 - (300 + 4 * h)) << h;
    }
}

TEST_F(HorseRace, AHiddenWindowKeepsTheStateAndRefreshesWhenOpenedAgain) {
    SampleHorseRace t;
    Receive(t);
    Click(kClose);
    t.nOpen = 0;
    t.nRaceNumber = 42;
    Receive(t);
    // The data is taken over at once even though the texts are not, so opening the window later
    // shows the newest race without asking again.
    EXPECT_EQ(State().state.m_nRaceNumber, 42);
    EXPECT_EQ(TextOf(State().statusText), "Race #41   Betting closes in 30 s") << "no refresh while hidden";
    Frame(105000);
    EXPECT_EQ(TextOf(State().statusText), "Race #41   Betting closes in 30 s");
    t.nOpen = 1;
    Receive(t);
    EXPECT_EQ(TextOf(State().statusText), "Race #42   Betting closes in 30 s");
}

TEST_F(HorseRace, RankingAsksForTheFirstPage) {
    // Clears the shared ranking state, so that a request left pending by another test cannot hold
    // this one back.
    g_GambleRankingState.Reset();
    Receive(SampleHorseRace{});
    Click(kRanking);
    bool bSent = false;
    for (const Bytes& b : Sent()) {
        bSent = bSent || GetMsgType(b.data()) == 3936;
    }
    EXPECT_TRUE(bSent);
}

// Copies the filled lines into strings, because the rules text is a local that ends with this
// function.
std::vector<std::string> RulesLines(KXFieldScene& rScene) {
    CasinoRulesText text;
    rScene.AddHorseRaceRules(text);
    return std::vector<std::string>(text.lines, text.lines + text.count);
}

TEST_F(HorseRace, TheRulesLines) {
    std::vector<std::string> v = RulesLines(Scene());
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(v[0], "Each channel runs its own race; bet on the horse you think will win.");
    EXPECT_EQ(v[1], "Bets are taken at once; you may bet on several horses.");
    // Before a state there are no numbers for takeout, chances or the daily limit, so just the
    // general lines are given. The state has to add lines, which is why the counts are compared.
    const size_t nBeforeState = v.size();
    Receive(SampleHorseRace{});
    v = RulesLines(Scene());
    ASSERT_GT(v.size(), nBeforeState);
    // The sample's takeout of 50 is 5.0%, and its chances are in thousandths and listed by the
    // horse numbers from 1.
    EXPECT_EQ(v[2], "The pool less 5.0% takeout is shared by the bets on the winner.");
    EXPECT_EQ(v[3], "Under 2 bettors, or nobody / everybody on the winner: all refunded.");
    EXPECT_EQ(v[4], "Win chances:  1=30.0%  2=22.0%  3=16.0%  4=14.0%  5=11.0%  6=7.0%");
    EXPECT_EQ(v[5], "The odds shown are estimates until betting closes.");
    CasinoRulesText limit;
    // The expected text is made by the shared helper instead of being written out here, so a
    // changed wording does not break this test.
    AppendCasinoDailyLimit(limit, -1);
    ASSERT_EQ(limit.count, 1);
    EXPECT_EQ(v.back(), limit.lines[0]) << "rounds left -1: the no-limit line";
    SampleHorseRace t;
    t.nRoundsLeft = 3;
    Receive(t);
    EXPECT_EQ(RulesLines(Scene()).back(), "Races left today: 3");
}

// The state at its size with every word at INT32_MAX: the odds need more than a 64-bit product, and the
// frames after it refresh the window without an overflow.
TEST_F(HorseRace, EveryWordAtItsMaximumShowsTheWideOdds) {
    Bytes v = sampledata::BuildHorseRaceStateMessage(SampleHorseRace{});
    ASSERT_EQ(v.size(), sizeof(MsgHorseRaceState));
    // Skips the header, so the message keeps a valid type and size, and writes the bytes FF FF FF
    // 7F, which is 0x7FFFFFFF in little-endian order, into each word of the body.
    for (size_t u = sizeof(MsgHeader); u + 4 <= v.size(); u += 4) {
        v[u] = 0xFF;
        v[u + 1] = 0xFF;
        v[u + 2] = 0xFF;
        v[u + 3] = 0x7F;
    }
    SetClock(100000);
    ASSERT_EQ(Scene().OnReceiveHorseRaceState(v.data()), 1);
    // The time fields are at their maximum too, so adding them to the clock in 32 bits would wrap.
    // Three frames a second apart make the window use them again.
    for (uint32_t uNow : {100000u, 101000u, 102000u}) {
        Frame(uNow);
    }
    // The total is six times the pool of one horse, so the pool cancels out: 6 x (1000 -
    // 2147483647) / 1000 is -12884895.88. The product before the division is about 2.8e19, beyond
    // the 9.2e18 an int64 can hold.
    EXPECT_NE(Row(0).find("odds x-12884895.88"), std::string::npos) << Row(0);
}

} // namespace
