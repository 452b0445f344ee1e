// The Sic Bo table from scripted messages, clicks and clock steps: the bets' tables and texts, the table
// settings, the roll and its holds, the staggered reveal, give-up, results, error codes and dice out of
// range.
#include "casino/sic_bo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "casino/sic_bo_messages.h"
#include "casino_table_fixture.h"
#include "rules/string_table.h"
#include "sampledata/sample_sic_bo_gacha.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"

namespace {

using casinotest::CasinoTableTest;
using sampledata::SampleSicBoRoll;
using sampledata::SampleSicBoTable;

// Drives the Sic Bo window of a field scene as a server and a player would, then reads back its
// labels, buttons, state and sent packets. Two plain tests check the free functions behind the
// bets; the rest use a fixture that builds the window before each test. The usual order is Open
// for the table settings, At to set the clock, Click(kRoll) to send the bet, Result for the answer
// and Frame to advance the animation. The order matters because the roll is timed from the clock
// at the press and the reveal also from the clock at the answer. Two parameterised fixtures repeat
// that path for different arrival times and error codes.
constexpr int32_t kGold = 61411;
constexpr int32_t kCash = 61412;
constexpr int32_t kHonor = 61413;
constexpr int32_t kPlus10000 = 61417;
constexpr int32_t kMax = 61419;
constexpr int32_t kRoll = 61420;
constexpr int32_t kClose = 61421;
// Base clock for a roll; the tests give their times as offsets from it, so kT0 + 1500 means 1500
// ms after the press.
constexpr uint32_t kT0 = 500000;

// Turns a bet button's index into its control id. The indexes run small 0, any triple 1, big 2,
// singles 3 to 8, triples 9 to 14 and totals 4 to 17 at 15 to 28, so BetId(20) is Total 9.
int32_t BetId(int32_t b) {
    return kSicBoBetFirstId + b;
}

// The tumbling face of die d at a time.
int32_t Tumble(uint32_t now, uint32_t d) {
    // The tests compute the expected face independently of the window, so this must match its
    // tumbling formula. Integer division makes die 0 change every 80 ms, while the d terms shift
    // the others. At 505999 the quotients are 6324 and 2108, so dice 0, 1 and 2 show 1, 4 and 1.
    return int32_t((now / 80 + 7 * d + d * (now / 240)) % 6 + 1);
}

class SicBo : public CasinoTableTest {
protected:
    void SetUp() override {
        CasinoTableTest::SetUp();
        // The extra pictures are global, so they are cleared on both sides of a test; otherwise
        // die faces set up by one test could replace the numbers another expects.
        ClearDice();
        Scene().BuildSicBoWindow();
    }
    void TearDown() override {
        ClearDice();
        CasinoTableTest::TearDown();
    }
    static void ClearDice() {
        // The first six extra pictures belong to die faces 1 to 6, with face f at index f - 1.
        for (int i = 0; i < 6; ++i) {
            g_aExtraPictures[i] = CasinoPicture{};
        }
    }
    SicBoWindowState& State() { return Scene().m_SicBoWindowState; }
    void Open(const SampleSicBoTable& t = {}) {
        // A failed ASSERT in these void helpers returns from the helper only; the test body
        // carries on, so later failures may just follow from the first.
        ASSERT_EQ(Scene().OnReceiveSicBoOpen(sampledata::BuildSicBoStateMessage(t).data()), 1);
    }
    void Result(const SampleSicBoRoll& r) {
        ASSERT_EQ(Scene().OnReceiveSicBoResult(sampledata::BuildSicBoResultMessage(r).data()), 1);
    }
    void Click(int32_t nId) { ASSERT_EQ(Scene().OnSicBoControl(nId), 1); }
    // Sets the time without running the window's update, for events that happen between frames.
    // Frame does both.
    void At(uint32_t uNow) { SetClock(uNow); }
    void Frame(uint32_t uNow) {
        SetClock(uNow);
        Scene().UpdateSicBoWindow(uNow);
    }
    // Reads the dice as text labels. A die drawn with a picture gives an empty string, so a test
    // that adds picture files must expect "" instead of a number.
    std::vector<std::string> Dice() {
        std::vector<std::string> v;
        for (SText* p : State().diceLabels) {
            v.push_back(TextOf(p));
        }
        return v;
    }
    // Collects every selected button rather than the first, so a stale selection left beside the
    // new one makes the comparison fail.
    std::vector<int32_t> Selected() {
        std::vector<int32_t> v;
        for (int b = 0; b < kSicBoBetButtons; ++b) {
            if (State().betButtons[b]->m_bSelected != 0) {
                v.push_back(b);
            }
        }
        return v;
    }
    static std::string Caption(SFlatButton* p) { return p->m_pCaption != nullptr ? p->m_pCaption->GetText() : ""; }
};

TEST(SicBoBets, EachButtonsBetWithItsPayAndReturnEntries) {
    struct Row {
        int32_t nButton, nKind, nValue, nPay, nReturn;
    };
    // Small and big share entry 0 in both tables, but the tables differ after that. A total v pays
    // from entry v + 2 and returns from entry v, so Total 10 uses 12 and 10. Singles share pay
    // entry 1 and triples share entry 4, whatever their value.
    const Row rows[] = {{0, kSicBoSmall, 0, 0, 0},     {1, kSicBoAnyTriple, 0, 5, 3}, {2, kSicBoBig, 0, 0, 0},
                        {3, kSicBoSingle, 1, 1, 1},    {8, kSicBoSingle, 6, 1, 1},    {9, kSicBoTriple, 1, 4, 2},
                        {14, kSicBoTriple, 6, 4, 2},   {15, kSicBoTotal, 4, 6, 4},    {21, kSicBoTotal, 10, 12, 10},
                        {22, kSicBoTotal, 11, 13, 11}, {28, kSicBoTotal, 17, 19, 17}};
    for (const Row& r : rows) {
        int32_t nKind = -1;
        int32_t nValue = -1;
        ASSERT_TRUE(GetSicBoButtonBet(r.nButton, &nKind, &nValue)) << r.nButton;
        EXPECT_EQ(nKind, r.nKind) << r.nButton;
        EXPECT_EQ(nValue, r.nValue) << r.nButton;
        EXPECT_EQ(GetSicBoPayIndex(nKind, nValue), r.nPay) << r.nButton;
        EXPECT_EQ(GetSicBoReturnIndex(nKind, nValue), r.nReturn) << r.nButton;
    }
    // The sentinel 77 shows that a refused index leaves the output untouched. The valid indexes
    // end at 28.
    int32_t nKind = 77;
    EXPECT_FALSE(GetSicBoButtonBet(29, &nKind, nullptr));
    EXPECT_FALSE(GetSicBoButtonBet(-1, &nKind, nullptr));
    EXPECT_EQ(nKind, 77);
    // Bets without an entry never reach outside the tables.
    EXPECT_EQ(GetSicBoPayIndex(kSicBoTotal, 3), -1);
    EXPECT_EQ(GetSicBoPayIndex(kSicBoTotal, 18), -1);
    EXPECT_EQ(GetSicBoReturnIndex(kSicBoTotal, INT_MIN), -1);
    EXPECT_EQ(GetSicBoPayIndex(6, 0), -1);
    EXPECT_EQ(GetSicBoReturnIndex(-1, 0), -1);
}

TEST(SicBoBets, OddsAndNames) {
    // Pays are in hundredths and include the stake, so the odds are (pay - 100) / 100 to one:
    // 18100 gives 180:1. One decimal is kept and the rest cut off, so 825 gives 7.25 and reads
    // 7.2:1.
    const std::pair<int32_t, const char*> odds[] = {{200, "1:1"},   {150, "0.5:1"}, {18100, "180:1"},
                                                    {750, "6.5:1"}, {825, "7.2:1"}, {100, "0:1"}};
    for (const auto& [nPay, szText] : odds) {
        char sz[32];
        FormatSicBoOdds(sz, sizeof(sz), nPay);
        EXPECT_STREQ(sz, szText) << nPay;
    }
    const std::tuple<int32_t, int32_t, const char*> names[] = {{kSicBoBig, 0, "Big 11-17"},
                                                               {kSicBoSmall, 0, "Small 4-10"},
                                                               {kSicBoAnyTriple, 0, "Any Triple"},
                                                               {kSicBoSingle, 3, "Single 3"},
                                                               {kSicBoTriple, 2, "Triple 222"},
                                                               {kSicBoTotal, 9, "Total 9"},
                                                               {9, 1, ""}};
    for (const auto& [nKind, nValue, szText] : names) {
        char sz[32];
        GetSicBoBetLabel(sz, sizeof(sz), nKind, nValue);
        EXPECT_STREQ(sz, szText) << nKind;
    }
}

TEST_F(SicBo, TheSettingsOpenTheWindowWithTheLastDiceAndTheLines) {
    Open();
    const SicBoWindowState& s = State();
    EXPECT_EQ(Scene().m_pSicBoWindow->IsVisible(), 1);
    EXPECT_EQ(s.pays[4], 18100);
    // Returns are in tenths of a percent: 972 is shown as 97.2%.
    EXPECT_EQ(s.returns[0], 972);
    EXPECT_EQ(s.betAmount, 100) << "an amount of 0 becomes the minimum";
    EXPECT_EQ(Dice(), (std::vector<std::string>{"4", "5", "6"}));
    EXPECT_EQ(TextOf(s.betText), "Bet: 100   (min 100, max 50000)");
    EXPECT_EQ(TextOf(s.infoTexts[0]), "Bet on Big 11-17   pays 1:1   return 97.2%");
    EXPECT_EQ(TextOf(s.infoTexts[1]), "Big / small lose on any triple.   Rounds left today: 30");
    EXPECT_EQ(s.currencyButtons[2]->IsVisible(), 0);
    EXPECT_EQ(Caption(s.betButtons[0]), "Small 4-10");
    EXPECT_EQ(Caption(s.betButtons[10]), "2 2 2");
    EXPECT_EQ(Caption(s.betButtons[28]), "17");
    EXPECT_EQ(Selected(), std::vector<int32_t>{2});
    EXPECT_EQ(Scene().GetCasinoIndex(), kSicBoGameIndex) << "the open table picks the casino music";
}

TEST_F(SicBo, AnUnpaidBetMovesToTheFirstPaidButtonAndAnUnofferedCurrencyToTheFirstOffered) {
    SampleSicBoTable t;
    // Entry 0 serves both small and big, so clearing it hides buttons 0 and 2 and leaves any
    // triple, button 1, as the first paid one.
    t.anPays[0] = 0;
    t.anEnabled = {0, 1, 0};
    // With the triple rule off and -1 rounds left, neither half of the second info line applies
    // and it stays empty.
    t.nTripleLoses = 0;
    t.nRoundsLeft = -1;
    Open(t);
    EXPECT_EQ(State().betKind, kSicBoAnyTriple);
    EXPECT_EQ(State().currency, 1);
    EXPECT_EQ(State().betAmount, 10);
    EXPECT_EQ(State().betButtons[0]->IsVisible(), 0);
    EXPECT_EQ(State().betButtons[2]->IsVisible(), 0);
    EXPECT_EQ(TextOf(State().infoTexts[1]), "");
    // No paid bet at all: the bet stays.
    t.anPays.fill(0);
    Open(t);
    EXPECT_EQ(State().betKind, kSicBoAnyTriple);
}

TEST_F(SicBo, TheChosenBetNamesItsPaysAndSelectsOnlyItsButton) {
    Open();
    Click(BetId(5)); // Single 3
    // A single lists three pays, for one, two or three matching dice, where the other bets list
    // one.
    EXPECT_EQ(TextOf(State().infoTexts[0]), "Bet on Single 3   pays 1:1 / 2:1 / 3:1   return 92.1%");
    Click(BetId(6));
    EXPECT_EQ(Selected(), std::vector<int32_t>{6});
    Click(BetId(10));
    EXPECT_EQ(TextOf(State().infoTexts[0]), "Bet on Triple 222   pays 180:1   return 83.8%");
    Click(BetId(2));
    EXPECT_EQ(Selected(), std::vector<int32_t>{2});
    Click(BetId(20)); // Total 9
    EXPECT_EQ(TextOf(State().infoTexts[0]), "Bet on Total 9   pays 6:1   return 87.5%");
}

TEST_F(SicBo, AmountStepsStayWithinTheLimitsAndCurrenciesNeedTheTable) {
    Open();
    // Starting at the maximum makes the +10000 step run into the limit: the amount stays at 50000.
    // Switching to Cash then pulls it down to that currency's own maximum of 5000.
    Click(kMax);
    Click(kPlus10000);
    EXPECT_EQ(State().betAmount, 50000);
    Click(kCash);
    EXPECT_EQ(State().betAmount, 5000);
    Click(kHonor);
    EXPECT_EQ(State().currency, 1) << "Honor is not offered";
    Click(kGold);
    EXPECT_EQ(State().currency, 0);
}

TEST_F(SicBo, RollSendsTheBetAndHoldsWhileUnansweredThenGivesUp) {
    Open();
    Click(BetId(20));
    Click(kPlus10000);
    At(kT0);
    Click(kRoll);
    // Sent() hands over the packets gathered since its last call, so each later check counts only
    // newer ones.
    std::vector<casinotest::Bytes> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), sizeof(MsgSicBoBet));
    MsgSicBoBet m;
    std::memcpy(&m, v[0].data(), sizeof(m));
    EXPECT_EQ(m.m_header.m_wType, MSG_SicBoBet);
    EXPECT_EQ(m.m_header.m_wId, 0x0102);
    EXPECT_EQ(m.m_nCurrency, 0);
    EXPECT_EQ(m.m_nKind, kSicBoTotal);
    EXPECT_EQ(m.m_nValue, 9);
    // The minimum of 100 plus one step of 10000.
    EXPECT_EQ(m.m_nAmount, 10100);
    // While rolling the bet and currency stay.
    Click(BetId(2));
    Click(kCash);
    EXPECT_EQ(State().betKind, kSicBoTotal);
    EXPECT_EQ(State().currency, 0);
    At(kT0 + 4000);
    Click(kRoll);
    EXPECT_TRUE(Sent().empty());
    // An unanswered roll tumbles for 6000 ms. The frames at 5999 and 6000 pin both sides of that
    // limit, and giving up puts back the dice from the table settings.
    Frame(kT0 + 5999);
    EXPECT_TRUE(State().rolling);
    EXPECT_EQ(Dice(),
              (std::vector<std::string>{std::to_string(Tumble(kT0 + 5999, 0)), std::to_string(Tumble(kT0 + 5999, 1)),
                                        std::to_string(Tumble(kT0 + 5999, 2))}));
    Frame(kT0 + 6000);
    EXPECT_FALSE(State().rolling);
    EXPECT_EQ(Dice(), (std::vector<std::string>{"4", "5", "6"}));
    // The unanswered request is more than 5000 ms old: the next roll goes.
    At(kT0 + 6001);
    Click(kRoll);
    EXPECT_EQ(Sent().size(), 1u);
}

// One arrival time of the answer and the time the first die must stop, both in ms after the press.
// The first stop is the later of 1000 and arrival + 200: 800 still gives 1000, 801 gives 1001 and
// 2000 gives 2200.
struct RevealCase {
    const char* szName;
    uint32_t uArrival; // after the Roll press
    uint32_t uFirstStop;
};

class SicBoReveal : public SicBo, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(SicBoReveal, TheDiceStopOneAfterAnother250MsApart) {
    const RevealCase& c = GetParam();
    Open();
    At(kT0);
    Click(kRoll);
    At(kT0 + c.uArrival);
    SampleSicBoRoll r;
    r.anDice = {2, 3, 5};
    Result(r);
    const uint32_t t = kT0 + c.uFirstStop;
    const std::string kTumble0 = std::to_string(Tumble(t - 1, 0));
    Frame(t - 1);
    EXPECT_EQ(Dice()[0], kTumble0);
    Frame(t);
    EXPECT_EQ(Dice(), (std::vector<std::string>{"2", std::to_string(Tumble(t, 1)), std::to_string(Tumble(t, 2))}));
    // Each stop is checked one millisecond early and then on time: die 1 at t + 250, die 2 at t +
    // 500. The dice text, banner and end of the roll wait for the last die.
    Frame(t + 249);
    EXPECT_EQ(Dice()[1], std::to_string(Tumble(t + 249, 1)));
    Frame(t + 250);
    EXPECT_EQ(Dice()[1], "3");
    Frame(t + 499);
    EXPECT_TRUE(State().rolling);
    EXPECT_EQ(TextOf(State().diceText), "");
    EXPECT_STREQ(BannerText(), "(hidden)");
    Frame(t + 500);
    EXPECT_FALSE(State().rolling);
    EXPECT_EQ(Dice(), (std::vector<std::string>{"2", "3", "5"}));
    EXPECT_EQ(TextOf(State().diceText), "Dice 2 3 5   total 10");
    // The loss comes from the result message, not from the window's bet, which is still 100 here.
    EXPECT_EQ(TextOf(State().resultText), "No win (-1000)");
    EXPECT_EQ(ColourOf(State().resultText), 0xFFB0B0B0u);
    EXPECT_STREQ(BannerText(), "LOSE -1,000 Gold");
    EXPECT_EQ(TextOf(State().infoTexts[1]), "Big / small lose on any triple.   Rounds left today: 29");
}

INSTANTIATE_TEST_SUITE_P(Arrivals, SicBoReveal,
                         ::testing::Values(RevealCase{"after_300_ms", 300, 1000}, RevealCase{"after_800_ms", 800, 1000},
                                           RevealCase{"after_801_ms", 801, 1001},
                                           RevealCase{"after_2000_ms", 2000, 2200}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SicBo, AWinPaysInGreenWithTheBanner) {
    Open();
    At(kT0);
    Click(kRoll);
    SampleSicBoRoll r;
    r.anDice = {6, 6, 6};
    r.nStake = 1000;
    // The paid sum includes the stake: 1000 at 181 times is 181000, which leaves 180000 net.
    r.nPaid = 181000;
    r.nNet = 180000;
    Result(r);
    // The answer came at once, so the dice stop at 1000, 1250 and 1500 ms, and this is the first
    // frame with all three down.
    Frame(kT0 + 1500);
    EXPECT_EQ(TextOf(State().diceText), "Dice 6 6 6   total 18");
    EXPECT_EQ(TextOf(State().resultText), "Paid 181,000 (net +180,000)");
    EXPECT_EQ(ColourOf(State().resultText), 0xFF8CD46Au);
    EXPECT_STREQ(BannerText(), "BIG WIN! +180,000 Gold");
}

TEST_F(SicBo, DiceOutsideOneToSixShowAQuestionMarkOnAPlainDie) {
    // Only face 3 has a picture, so the third die shows it with an empty label while the two bad
    // faces fall back to "?".
    m_pictures.m_files = {"UI\\SicBo\\die_3.png"};
    Open();
    At(kT0);
    Click(kRoll);
    SampleSicBoRoll r;
    r.anDice = {0, 7, 3};
    Result(r);
    Frame(kT0 + 1500);
    EXPECT_EQ(Dice(), (std::vector<std::string>{"?", "?", ""}));
    EXPECT_EQ(State().dice[0]->m_Sprite.m_nPicture, -2);
    EXPECT_EQ(State().dice[1]->m_Sprite.m_nPicture, -2);
    EXPECT_EQ(State().dice[2]->m_Sprite.m_nPicture, -30310 - 2) << "die face 3 is extra picture 2";
    // The text and its total use the dice as received, even those that cannot be drawn: 0 + 7 + 3
    // = 10.
    EXPECT_EQ(TextOf(State().diceText), "Dice 0 7 3   total 10");
    // Die indexes outside 0..2 do nothing.
    Scene().SetSicBoDie(3, 1);
    Scene().SetSicBoDie(-1, 1);
    EXPECT_EQ(Dice(), (std::vector<std::string>{"?", "?", ""}));
    r.anDice = {INT_MIN, INT_MAX, -1};
    At(kT0 + 2000);
    Click(kRoll);
    Result(r);
    Frame(kT0 + 4000);
    EXPECT_EQ(Dice(), (std::vector<std::string>{"?", "?", "?"}));
}

TEST_F(SicBo, ClosingDuringTheRevealShowsAllDiceAndEndsTheRound) {
    Open();
    At(kT0);
    Click(kRoll);
    SampleSicBoRoll r;
    r.anDice = {1, 2, 4};
    Result(r);
    // At 1100 ms just the first die has stopped, so closing has to settle the other two and finish
    // the round itself.
    Frame(kT0 + 1100);
    At(kT0 + 1100);
    Click(kClose);
    EXPECT_EQ(Scene().m_pSicBoWindow->IsVisible(), 0);
    EXPECT_FALSE(State().rolling);
    EXPECT_EQ(Dice(), (std::vector<std::string>{"1", "2", "4"}));
    EXPECT_EQ(TextOf(State().diceText), "Dice 1 2 4   total 7");
    EXPECT_STREQ(g_CasinoResultBanner.Text()->GetText(), "LOSE -1,000 Gold");
}

TEST_F(SicBo, AResultAfterTheWindowClosedStillFinishesItsReveal) {
    Open();
    At(kT0);
    Click(kRoll);
    Click(kClose);
    At(kT0 + 3000);
    // The answer lands at 3000 ms, before the 6000 ms limit, so the dice stop at 3200, 3450 and
    // 3700 although the window is hidden.
    Result(SampleSicBoRoll{});
    Frame(kT0 + 3700);
    EXPECT_FALSE(State().rolling);
    EXPECT_EQ(TextOf(State().diceText), "Dice 6 6 6   total 18");
}

struct ErrorCase {
    int32_t nCode;
    const char* szText;
};

class SicBoErrors : public SicBo, public ::testing::WithParamInterface<ErrorCase> {};

// An error skips the reveal: the roll ends inside the message handler, without a frame. Clearing
// rollPending there is what lets the next roll go 10 ms later instead of waiting for the old
// request to age.
TEST_P(SicBoErrors, AnErrorEndsTheRollWithThePreviousDiceAndItsText) {
    const ErrorCase& c = GetParam();
    Open();
    At(kT0);
    Click(kRoll);
    SampleSicBoRoll r;
    r.nCode = c.nCode;
    Result(r);
    EXPECT_FALSE(State().rolling);
    EXPECT_FALSE(State().rollPending);
    EXPECT_EQ(Dice(), (std::vector<std::string>{"4", "5", "6"}));
    EXPECT_EQ(TextOf(State().resultText), c.szText);
    EXPECT_EQ(ColourOf(State().resultText), 0xFFFF8A7Au);
    // Code 8 also sets the rounds left to 0; the other codes leave the 30 from the settings.
    EXPECT_EQ(State().roundsLeft, c.nCode == 8 ? 0 : 30);
    if (c.nCode == 8) {
        EXPECT_EQ(TextOf(State().infoTexts[1]), "Big / small lose on any triple.   Rounds left today: 0");
    }
    // The next roll goes at once.
    At(kT0 + 10);
    Click(kRoll);
    // Sent() was not called after the first roll, so both bets are counted here.
    EXPECT_EQ(Sent().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SicBoErrors,
    ::testing::Values(ErrorCase{2, "This currency is not available"}, ErrorCase{3, "Bet out of range"},
                      ErrorCase{4, "Not enough funds"}, ErrorCase{5, "Please wait for the dice"},
                      ErrorCase{6, "Go back to the table and try again"},
                      ErrorCase{7, "Balance would exceed the limit"}, ErrorCase{8, "No rounds left today"},
                      ErrorCase{9, "This bet is not offered"}, ErrorCase{1, "The Sic Bo table is not open right now"},
                      ErrorCase{-5, "The Sic Bo table is not open right now"}));

TEST_F(SicBo, MessagesBeforeTheWindowIsBuiltAreDropped) {
    KXFieldScene& rScene = Scene();
    // Without a window the handlers still return 1, so the message counts as handled, but they
    // store nothing: pays[0] keeps its initial 0.
    rScene.m_pSicBoWindow = nullptr;
    EXPECT_EQ(rScene.OnReceiveSicBoOpen(sampledata::BuildSicBoStateMessage({}).data()), 1);
    EXPECT_EQ(rScene.OnReceiveSicBoResult(sampledata::BuildSicBoResultMessage({}).data()), 1);
    EXPECT_EQ(rScene.OnSicBoControl(kRoll), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(State().pays[0], 0);
}

TEST_F(SicBo, ThroughTheSceneShortSettingsAndResultsAreDropped) {
    casinotest::Bytes v = sampledata::BuildSicBoStateMessage({});
    // The first byte holds the low part of the message length. The settings need 208 bytes, so 207
    // is dropped and the window stays hidden; the result below needs 64 in the same way.
    v[0] = 207;
    EXPECT_EQ(Scene().OnPacketEvent(MSG_SicBoState, v.data()), 1);
    EXPECT_EQ(Scene().m_pSicBoWindow->IsVisible(), 0);
    v[0] = 208;
    EXPECT_EQ(Scene().OnPacketEvent(MSG_SicBoState, v.data()), 1);
    EXPECT_EQ(Scene().m_pSicBoWindow->IsVisible(), 1);
    At(kT0);
    Click(kRoll);
    casinotest::Bytes vResult = sampledata::BuildSicBoResultMessage({});
    vResult[0] = 63;
    EXPECT_EQ(Scene().OnPacketEvent(MSG_SicBoResult, vResult.data()), 1);
    EXPECT_FALSE(State().resultReceived);
    // A longer result is read by its first 64 bytes.
    vResult.resize(80);
    vResult[0] = 80;
    EXPECT_EQ(Scene().OnPacketEvent(MSG_SicBoResult, vResult.data()), 1);
    EXPECT_TRUE(State().resultReceived);
}

TEST_F(SicBo, NumberedTextsUsedAsFormatsFallBackToTheirDefaultsWhenTheyDoNotFit) {
    // This entry takes the same arguments as the default and is used, with 972 split into 97 and
    // 2. The next two do not fit, one with %n and one with %s for a number, so their defaults
    // appear.
    SetStringTableEntry(2258, "%s | %s | %d.%d%%");
    SetStringTableEntry(2259, "%s %n");
    SetStringTableEntry(2130, "No win (-%s)");
    Open();
    EXPECT_EQ(TextOf(State().infoTexts[0]), "Big 11-17 | 1:1 | 97.2%");
    At(kT0);
    Click(kRoll);
    Result(SampleSicBoRoll{});
    Frame(kT0 + 1500);
    EXPECT_EQ(TextOf(State().diceText), "Dice 6 6 6   total 18");
    EXPECT_EQ(TextOf(State().resultText), "No win (-1000)");
    // Blanks the entries again so that these formats do not linger for later tests.
    for (int n : {2258, 2259, 2130}) {
        SetStringTableEntry(n, "");
    }
}

TEST_F(SicBo, WithDicePicturesEachDieShowsItsFaceWithoutANumber) {
    for (int i = 1; i <= 6; ++i) {
        m_pictures.m_files.insert("UI\\SicBo\\die_" + std::to_string(i) + ".png");
    }
    Open();
    EXPECT_EQ(Dice(), (std::vector<std::string>{"", "", ""}));
    // Face f is picture -30310 - (f - 1), so the last dice 4 and 6 give -30313 and -30315.
    EXPECT_EQ(State().dice[0]->m_Sprite.m_nPicture, -30313);
    EXPECT_EQ(State().dice[2]->m_Sprite.m_nPicture, -30315);
}

} // namespace
