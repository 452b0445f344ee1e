// The roulette table from scripted messages, clicks and clock steps: the spots, pockets and odds, the
// bets-text split, the board limits, the spin and its holds, the settling run, the history, the results,
// error codes and every winning number out of range.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "casino/casino_rules.h"
#include "casino/gamble_ranking.h"
#include "casino/roulette_messages.h"
#include "casino/roulette_state.h"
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
using sampledata::SampleRouletteRound;
using sampledata::SampleRouletteTable;

// Ids of the window's controls. The button of spot s is kSpot0 + s, so spots 0 to 45 take 61474 to
// 61519, and the tests click a spot by adding its number.
constexpr int32_t kGold = 61461;
constexpr int32_t kCash = 61462;
constexpr int32_t kPlus1000 = 61466;
constexpr int32_t kPlus10000 = 61467;
constexpr int32_t kMin = 61468;
constexpr int32_t kMax = 61469;
constexpr int32_t kSpin = 61470;
constexpr int32_t kClear = 61471;
constexpr int32_t kClose = 61472;
constexpr int32_t kSpot0 = 61474;

// The kind is also the index into a table's pays: 0 for the outside bets (spots 37 to 42), 1 for
// the dozens (43 to 45), 2 for the single numbers (0 to 36). A spot outside 0 to 45 gives kind -1
// and an empty label.
TEST(RouletteSpots, KindsAndLabels) {
    struct Case {
        int32_t nSpot;
        int32_t nKind;
        const char* szLabel;
    };
    const Case kCases[] = {{0, 2, "0"},       {1, 2, "1"},       {36, 2, "36"},   {37, 0, "Red"},   {38, 0, "Black"},
                           {39, 0, "Odd"},    {40, 0, "Even"},   {41, 0, "1-18"}, {42, 0, "19-36"}, {43, 1, "1st 12"},
                           {44, 1, "2nd 12"}, {45, 1, "3rd 12"}, {46, -1, ""},    {-1, -1, ""},     {INT_MIN, -1, ""}};
    for (const Case& c : kCases) {
        char sz[32];
        GetRouletteSpotLabel(c.nSpot, sz, sizeof(sz));
        EXPECT_EQ(GetRouletteSpotKind(c.nSpot), c.nKind) << c.nSpot;
        EXPECT_STREQ(sz, c.szLabel) << c.nSpot;
    }
    // The id range is inclusive at both ends: 61460 is the first control, and 61519 is the button
    // of the last spot, 61474 + 45.
    EXPECT_FALSE(KXFieldScene::IsRouletteControl(61459));
    EXPECT_TRUE(KXFieldScene::IsRouletteControl(61460));
    EXPECT_TRUE(KXFieldScene::IsRouletteControl(61519));
    EXPECT_FALSE(KXFieldScene::IsRouletteControl(61520));
}

TEST(RouletteSpots, RedNumbers) {
    std::vector<int32_t> v;
    // The loop starts below the wheel and runs past it, so the list also proves that -1, 0, 37 and
    // 38 do not count as red.
    for (int32_t n = -1; n <= 38; ++n) {
        if (IsRedNumber(n)) {
            v.push_back(n);
        }
    }
    EXPECT_EQ(v, (std::vector<int32_t>{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}));
}

// A pocket is 360 / 37 = 9.72973 degrees wide, and the angle is the pocket's place in wheel order
// times that width: 32 comes right after 0, 17 is eighth and 26 is last. A number off the wheel
// gets 0 degrees, the same as the zero, so callers can't detect a bad number from the angle.
TEST(RouletteSpots, PocketAngles) {
    EXPECT_FLOAT_EQ(GetPocketAngle(0), 0.0f);
    EXPECT_FLOAT_EQ(GetPocketAngle(32), 9.72973f);
    EXPECT_FLOAT_EQ(GetPocketAngle(17), 8 * 9.72973f);
    EXPECT_FLOAT_EQ(GetPocketAngle(26), 36 * 9.72973f);
    EXPECT_FLOAT_EQ(GetPocketAngle(37), 0.0f);
    EXPECT_FLOAT_EQ(GetPocketAngle(-1), 0.0f);
}

// Pays are hundredths of the stake with the stake itself included, and the text shows the net
// ratio: 3600 is 36 times the stake, so 35:1. One decimal is kept and the rest is cut, as 1055
// gives 9.55 and shows 9.5. A pay of 0 loses the stake and shows -1:1.
TEST(RouletteOdds, PaysAsRatios) {
    const std::pair<int32_t, const char*> kCases[] = {{200, "1:1"},   {300, "2:1"},    {3600, "35:1"}, {250, "1.5:1"},
                                                      {150, "0.5:1"}, {1055, "9.5:1"}, {100, "0:1"},   {0, "-1:1"}};
    for (const auto& c : kCases) {
        char sz[32];
        FormatRouletteOdds(sz, sizeof(sz), c.first);
        EXPECT_STREQ(sz, c.second) << c.first;
    }
}

struct SplitCase {
    const char* szName;
    std::string strText;
    std::string strLine1;
    std::string strLine2;
};

class RouletteBetsSplit : public testing::TestWithParam<SplitCase> {};

// A text of up to 70 characters stays on line one. A longer one breaks at the last double space
// that begins at position 70 or earlier; the two spaces belong to neither line. Without such a
// break the whole text stays on line one, even at 90 characters.
TEST_P(RouletteBetsSplit, SplitsAtTheLastDoubleSpaceUpTo70) {
    char sz1[256];
    char sz2[256];
    SplitRouletteBetsText(GetParam().strText.c_str(), sz1, sizeof(sz1), sz2, sizeof(sz2));
    EXPECT_EQ(sz1, GetParam().strLine1);
    EXPECT_EQ(sz2, GetParam().strLine2);
}

// The first entry ends at 13 and the next five add 9 each, so the last double space begins at 58.
// That is where k71, one character too long, has to break. k71 is built from k70, so k70 must stay
// defined above it.
const std::string k70 = "Bets: 1 x 100  2 x 100  3 x 100  4 x 100  5 x 100  6 x 100  7 x 10,000"; // 70
const std::string k71 = k70 + "0";
// A double space that begins at position 70 (counting from 0).
const std::string kAt70 = std::string(70, 'a') + "  bb";
// One position too late for a break, and there is no earlier double space, so the text stays
// whole.
const std::string kAt71 = std::string(71, 'a') + "  bb";
// Line one takes 11 + 50 = 61 characters. The remaining 80 exceed the second line, which is cut to
// 73 characters plus the dots, 76 in all.
const std::string kLong = "Bets: 1 x 1" + std::string(50, '0') + "  " + std::string(80, 'c');

// The names become part of the test names, so each must be unique and use letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, RouletteBetsSplit,
                         testing::Values(SplitCase{"seventy_stays_whole", k70, k70, ""},
                                         SplitCase{"seventy_one_splits", k71, k70.substr(0, 58), "7 x 10,0000"},
                                         SplitCase{"double_space_at_70", kAt70, std::string(70, 'a'), "bb"},
                                         SplitCase{"double_space_at_71_stays_whole", kAt71, kAt71, ""},
                                         SplitCase{"no_double_space", std::string(90, 'x'), std::string(90, 'x'), ""},
                                         SplitCase{"long_second_line_cut", kLong, kLong.substr(0, 61),
                                                   std::string(73, 'c') + "..."}),
                         [](const auto& info) { return std::string(info.param.szName); });

class Roulette : public CasinoTableTest {
protected:
    // The base set-up comes first because it provides the scene. The extra pictures are global and
    // outlive a test, so they are emptied before the window is built; otherwise a picture loaded
    // by one test would show up in the next one's plain-colour checks.
    void SetUp() override {
        CasinoTableTest::SetUp();
        ClearExtraPictures();
        Scene().BuildRouletteWindow();
    }
    void TearDown() override {
        ClearExtraPictures();
        CasinoTableTest::TearDown();
    }
    static void ClearExtraPictures() {
        for (CasinoPicture& r : g_aExtraPictures) {
            r = CasinoPicture{};
        }
    }
    RouletteWindowState& State() { return Scene().m_RouletteWindowState; }
    // Feeds a state message to the scene. It also serves to send new settings to a window that is
    // already open, which keeps the bets that still fit. A failed assertion here leaves only this
    // helper, and the calling test runs on.
    void Open(const SampleRouletteTable& t = {}) {
        ASSERT_EQ(Scene().OnReceiveRouletteOpen(sampledata::BuildRouletteStateMessage(t).data()), 1);
    }
    void Result(const SampleRouletteRound& r) {
        ASSERT_EQ(Scene().OnReceiveRouletteResult(sampledata::BuildRouletteResultMessage(r).data()), 1);
    }
    // The clock is set before the message arrives because the settling run is timed from the
    // moment of arrival.
    void ResultAt(uint32_t uNow, const SampleRouletteRound& r) {
        SetClock(uNow);
        Result(r);
    }
    // Checks only that the control was handled. Refused clicks also return 1, such as a spot
    // beyond the maximum or a spin on an empty board, so a test has to look at the state or the
    // sent messages to see the effect.
    void Click(int32_t nId) { ASSERT_EQ(Scene().OnRouletteControl(nId), 1); }
    void ClickAt(uint32_t uNow, int32_t nId) {
        SetClock(uNow);
        Click(nId);
    }
    void Frame(uint32_t uNow) {
        SetClock(uNow);
        Scene().UpdateRouletteWindow(uNow);
    }
    // Filters the sent messages down to the bets. The tests count on each call taking what was
    // sent since the last one: after a bet has been read, an empty result means that no further
    // bet went out.
    std::vector<Bytes> SentBets() {
        std::vector<Bytes> v;
        for (Bytes& b : Sent()) {
            if (GetMsgType(b.data()) == MSG_RouletteBet) {
                v.push_back(b);
            }
        }
        return v;
    }
    // One finished round on a number from a board of the chip on spot 17.
    void PlayRound(uint32_t uAt, int32_t nNumber, int32_t nPaid = 0) {
        // Needs a bet on the board, since an empty board does not spin. Rounds must also lie far
        // enough apart for the previous run to have ended.
        ClickAt(uAt, kSpin);
        SampleRouletteRound r;
        r.nNumber = nNumber;
        r.nPaid = nPaid;
        ResultAt(uAt + 100, r);
        // The duration is read after the result has been delivered, because it is worked out from
        // the ball's position at that moment. The frame lands exactly on the end of the run.
        Frame(uAt + 100 + uint32_t(State().settleDuration));
    }
    std::string Info(int m) { return TextOf(State().infoTexts[m]); }
    // Converts a control's position from render pixels back to design pixels, so the expected
    // numbers hold at any render size.
    static float DesignX(SControl* p) { return p->m_fX * g_fDesignWidth / GetRenderWidth(); }
    static float DesignY(SControl* p) { return p->m_fY * g_fDesignHeight / GetRenderHeight(); }
};

TEST_F(Roulette, IsBuiltHiddenAndOpensWithTheSettings) {
    ASSERT_NE(Scene().m_pRouletteWindow, nullptr);
    EXPECT_EQ(Scene().m_pRouletteWindow->IsVisible(), 0);
    SControlContainer& r = *Scene().m_pControlContainer;
    for (int32_t nId :
         {61460, kGold, kPlus1000, kMax, kSpin, kClear, kClose, 61473, kSpot0, kSpot0 + 45, 61765, 61573}) {
        EXPECT_NE(r.FindControl(nId), nullptr) << nId;
    }
    Open();
    EXPECT_EQ(Scene().m_pRouletteWindow->IsVisible(), 1);
    EXPECT_EQ(Scene().GetCasinoIndex(), 3);
    EXPECT_EQ(State().chip, 100);
    EXPECT_EQ(TextOf(State().chipText), "Chip: 100");
    EXPECT_EQ(Info(0), "Total bet: 0   (min 100 per spot, max 20000 per round)");
    EXPECT_EQ(Info(3), "Outside bets pay 1:1, dozens 2:1, numbers 35:1");
    // The return is the winning pockets out of 37 times the pay: 18 / 37 x 2, 12 / 37 x 3 and 1 /
    // 37 x 36 all come to 97.3%.
    EXPECT_EQ(Info(4), "Return: outside 97.3%, dozens 97.3%, numbers 97.3%");
    EXPECT_EQ(Info(5), "");
    EXPECT_EQ(TextOf(State().historyText), "");
    EXPECT_EQ(State().wheel->m_Sprite.m_nPicture, -2) << "without the pictures: plain colours";
    EXPECT_EQ(State().wheel->m_Sprite.m_dwColor, 0xFF3A2410u);
}

TEST_F(Roulette, TheBoardLaysNumbersInThreeRows) {
    // 3, 6, ..., 36 form the top row; 1 is bottom left.
    EXPECT_NEAR(DesignX(State().spotButtons[3]), 252.0f, 0.01f);
    // Cells are 31 high and wide: the top row is at 32 and the bottom row two cells lower at 94.
    // Number 36 is in the twelfth column, 11 cells from the left edge at 252.
    EXPECT_NEAR(DesignY(State().spotButtons[3]), 32.0f, 0.01f);
    EXPECT_NEAR(DesignY(State().spotButtons[1]), 94.0f, 0.01f);
    EXPECT_NEAR(DesignX(State().spotButtons[36]), 252.0f + 31.0f * 11.0f, 0.01f);
    // The outside bets are 62 wide, two number columns each, and are not laid out in spot order:
    // 1-18 comes first, Red third and 19-36 sixth.
    EXPECT_NEAR(DesignX(State().spotButtons[41]), 252.0f, 0.01f);
    EXPECT_NEAR(DesignX(State().spotButtons[42]), 252.0f + 62.0f * 5.0f, 0.01f);
    EXPECT_NEAR(DesignX(State().spotButtons[37]), 252.0f + 62.0f * 2.0f, 0.01f);
    EXPECT_NEAR(DesignX(State().chipIcons[0]), 220.0f + 30.0f - 15.0f, 0.01f);
}

// The limit applies to the sum over all spots. With 2,200 on spot 17, another 1,100 would make
// 3,300, beyond 2,500, so the click is refused whole and Red stays at 0 instead of being topped up
// to the limit.
TEST_F(Roulette, ASpotBeyondTheMaximumShowsBetOutOfRangeAndTheMaximumItselfIsAllowed) {
    SampleRouletteTable t;
    t.anMaxPerRound = {2500, 2000, 0};
    Open(t);
    Click(kPlus1000); // chip 1100
    Click(kSpot0 + 17);
    Click(kSpot0 + 17);
    EXPECT_EQ(State().bets[17], 2200);
    Click(kSpot0 + 37);
    EXPECT_EQ(State().bets[37], 0);
    EXPECT_EQ(TextOf(State().resultText), "Bet out of range");
    EXPECT_EQ(ColourOf(State().resultText), 0xFFFF8A7Au);
    Click(kMin); // chip 100: 2300
    Click(kSpot0 + 37);
    Click(kSpot0 + 37);
    Click(kSpot0 + 37);
    EXPECT_EQ(Scene().GetRouletteBetTotal(), 2500) << "reaching the maximum exactly is allowed";
    // An accepted bet removes the earlier refusal from the result line.
    EXPECT_EQ(TextOf(State().resultText), "");
    // Bets and totals are grouped by thousands, the limits in brackets are not.
    EXPECT_EQ(Info(0), "Total bet: 2,500   (min 100 per spot, max 2500 per round)");
    EXPECT_EQ(Info(1), "Bets: 17 x 2,200  Red x 300");
    EXPECT_EQ(State().chipIcons[17]->IsVisible(), 1);
    EXPECT_EQ(State().chipIcons[18]->IsVisible(), 0);
}

// The server's minimum per spot can be 0 or negative: the chip then adds nothing to any spot, however
// often it is clicked, and no bet wraps.
struct NegativeMinimumCase {
    const char* szName;
    int32_t nMinPerSpot;
    int32_t nMaxPerRound;
};

// Combines the roulette fixture with a parameter, so the scene is rebuilt for each case.
class RouletteNegativeMinimum : public Roulette, public testing::WithParamInterface<NegativeMinimumCase> {};

TEST_P(RouletteNegativeMinimum, TheChipAddsNothing) {
    const NegativeMinimumCase& c = GetParam();
    SampleRouletteTable t;
    t.anMinPerSpot = {c.nMinPerSpot, 10, 0};
    t.anMaxPerRound = {c.nMaxPerRound, 2000, 0};
    Open(t);
    // The chip starts from the minimum, so it must be zero or negative here for the clicks below
    // to test anything.
    ASSERT_LE(State().chip, 0);
    // Repeated clicks matter for INT32_MIN: adding it to itself in 32 bits would overflow, so a
    // check on the first click alone would not show a wrap.
    for (int i = 0; i < 3; ++i) {
        Click(kSpot0 + 17);
    }
    EXPECT_EQ(State().bets[17], 0);
    EXPECT_EQ(Scene().GetRouletteBetTotal(), 0);
    EXPECT_EQ(TextOf(State().resultText), "Bet out of range");
    // With nothing added the board is still empty, so the spin must not send a bet.
    Click(kSpin);
    EXPECT_TRUE(SentBets().empty());
}

INSTANTIATE_TEST_SUITE_P(Minimums, RouletteNegativeMinimum,
                         testing::Values(NegativeMinimumCase{"IntMin", INT32_MIN, INT32_MAX},
                                         NegativeMinimumCase{"MinusOne", -1, 20000},
                                         NegativeMinimumCase{"Zero", 0, 20000},
                                         NegativeMinimumCase{"IntMinUnderANegativeMaximum", INT32_MIN, -5}),
                         [](const auto& info) { return std::string(info.param.szName); });

// From 100 the steps give 10,100, then 20,100 cut to 20,000, which the third click cannot raise.
// Downwards, 100 - 10,000 is cut to the minimum of 100. A step past a limit lands on the limit
// instead of being refused.
TEST_F(Roulette, ChipStepsClampToTheCurrencyLimits) {
    Open();
    Click(kPlus10000);
    Click(kPlus10000);
    Click(kPlus10000);
    EXPECT_EQ(State().chip, 20000);
    Click(kMin);
    EXPECT_EQ(State().chip, 100);
    Click(61464); // -10000
    EXPECT_EQ(State().chip, 100);
    Click(kMax);
    EXPECT_EQ(State().chip, 20000);
}

TEST_F(Roulette, SpinWithAnEmptyBoardSendsNothing) {
    Open();
    Click(kSpin);
    EXPECT_TRUE(SentBets().empty());
    EXPECT_EQ(TextOf(State().resultText), "Place your bets on the board first");
    // The refusal must come before the spin state is entered, otherwise the board would be locked
    // with no result on its way.
    EXPECT_FALSE(State().spinning);
}

TEST_F(Roulette, SpinSendsTheBoardAndHoldsAndGivesUp) {
    Open();
    Click(kSpot0 + 0);
    Click(kSpot0 + 45);
    Click(kSpot0 + 45);
    ClickAt(100000, kSpin);
    std::vector<Bytes> v = SentBets();
    ASSERT_EQ(v.size(), 1u);
    // A 16-byte head and 46 stakes of 4 bytes: 16 + 184 = 200. The stake of spot s is at 16 + 4 *
    // s, so spot 45 is at 196, and spots without a bet are sent as 0.
    ASSERT_EQ(v[0].size(), 200u);
    EXPECT_EQ(GetMsgId(v[0].data()), 0x0102);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 0u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 100u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16 + 4 * 45), 200u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16 + 4 * 17), 0u);
    EXPECT_TRUE(State().spinning);
    // The ball runs anticlockwise at half a degree per ms on radius 0.86.
    Frame(100180);
    EXPECT_EQ(State().ball->IsVisible(), 1);
    const float t = -90.0f * 3.14159265f / 180.0f;
    EXPECT_NEAR(DesignX(State().ball), 100.0f + 86.0f * std::sin(t) - 6.0f, 0.05f);
    EXPECT_NEAR(DesignY(State().ball), 100.0f - 86.0f * std::cos(t) - 6.0f, 0.05f);
    // While the wheel spins, a further click sends nothing, so one board can't be staked twice.
    ClickAt(104000, kSpin);
    EXPECT_TRUE(SentBets().empty()) << "spinning";
    // The boundary is exact: at 5999 ms the spin is still on, at 6000 ms it is given up. Without
    // this a lost result would lock the board for good.
    Frame(105999);
    EXPECT_TRUE(State().spinning);
    Frame(106000);
    EXPECT_FALSE(State().spinning) << "6000 ms without a result";
    EXPECT_EQ(State().ball->IsVisible(), 0) << "no history: the ball is hidden";
    ClickAt(106000, kSpin);
    EXPECT_EQ(SentBets().size(), 1u) << "5000 ms have passed: the next spin goes at once";
    EXPECT_EQ(State().bets[45], 200) << "the bets stay on the board";
}

TEST_F(Roulette, ARoundOnZeroSettlesAndShowsGreenAndNoWin) {
    Open();
    Click(kSpot0 + 17);
    ClickAt(100000, kSpin);
    SampleRouletteRound r;
    r.nNumber = 0;
    r.nStake = 100;
    r.nPaid = 0;
    r.nNet = -100;
    ResultAt(101000, r);
    // At the result the ball stands at 0 - 500 = -500, i.e. 220 degrees; it still runs 220 + 720 degrees.
    EXPECT_NEAR(State().settleFromAngle, 220.0f, 0.001f);
    EXPECT_NEAR(State().settleTravel, 940.0f, 0.001f);
    // Four milliseconds per degree: 940 x 4 = 3760. The run slows down as a square, so it starts
    // at 2 x 940 / 3760 = 0.5 degrees per ms, exactly the speed of the free ball, and there is no
    // jump when the result arrives.
    EXPECT_EQ(State().settleDuration, 3760);
    // Halfway through, the number, the banner and the end of the spin must all still be held back,
    // or the text would give the result away before the ball lands.
    Frame(101000 + 1880);
    EXPECT_TRUE(State().spinning);
    EXPECT_EQ(TextOf(State().numberText), "");
    EXPECT_STREQ(BannerText(), "(hidden)") << "the banner waits for the ball";
    Frame(101000 + 3760);
    EXPECT_FALSE(State().spinning);
    EXPECT_EQ(TextOf(State().numberText), "Number 0 Green");
    EXPECT_EQ(ColourOf(State().numberText), 0xFF60E090u);
    EXPECT_EQ(TextOf(State().resultText), "No win (-100)");
    EXPECT_EQ(ColourOf(State().resultText), 0xFFB0B0B0u);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the banner and leaves the rest of its text open.
    EXPECT_EQ(std::string(BannerText()).rfind("LOSE -100", 0), 0u) << BannerText();
    EXPECT_EQ(TextOf(State().historyText), "Last: 0");
    // Zero's pocket is at the top: the ball rests on radius 69.5, straight above the centre, at
    // 94, 24.5.
    EXPECT_NEAR(DesignX(State().ball), 100.0f - 6.0f, 0.05f);
    EXPECT_NEAR(DesignY(State().ball), 100.0f - 69.5f - 6.0f, 0.05f);
}

TEST_F(Roulette, ARoundOnARedNumberPays) {
    Open();
    Click(kSpot0 + 32);
    ClickAt(100000, kSpin);
    SampleRouletteRound r;
    r.nNumber = 32;
    r.nStake = 100;
    r.nPaid = 3600;
    r.nNet = 3500;
    r.nRoundsLeft = 9;
    ResultAt(100500, r);
    // The settle curve: radius 0.86 up to x = 0.6, then inwards to 0.695 at 0.85.
    const uint32_t d = uint32_t(State().settleDuration);
    Frame(100500 + d * 7 / 10);
    // x is taken from the same whole-number division as the frame time, so rounding down the
    // milliseconds does not shift the expected position. At x = 0.7 the ball has covered 1 - 0.3 x
    // 0.3 = 91% of its travel and stands at radius 0.86 - 0.066 = 0.794.
    const float x = float(d * 7 / 10) / float(d);
    const float fAngle = State().settleFromAngle - State().settleTravel * (1.0f - (1.0f - x) * (1.0f - x));
    const float fRadius = (x - 0.6f) * -0.165f / 0.25f + 0.86f;
    const float t = fAngle * 3.14159265f / 180.0f;
    EXPECT_NEAR(DesignX(State().ball), 100.0f + 100.0f * fRadius * std::sin(t) - 6.0f, 0.05f);
    Frame(100500 + d);
    EXPECT_EQ(TextOf(State().numberText), "Number 32 Red");
    EXPECT_EQ(ColourOf(State().numberText), 0xFFFF6060u);
    // The amount paid includes the stake and the net does not: 3,600 - 100 = 3,500. The banner
    // shows the net.
    EXPECT_EQ(TextOf(State().resultText), "Paid 3,600 (net +3,500)");
    EXPECT_EQ(ColourOf(State().resultText), 0xFF8CD46Au);
    EXPECT_EQ(Info(5), "   Rounds left today: 9");
    EXPECT_EQ(std::string(BannerText()).rfind("BIG WIN! +3,500", 0), 0u) << BannerText();
}

TEST_F(Roulette, ABlackNumberIsBlackAndLight) {
    Open();
    Click(kSpot0 + 17);
    PlayRound(100000, 17);
    EXPECT_EQ(TextOf(State().numberText), "Number 17 Black");
    EXPECT_EQ(ColourOf(State().numberText), kCasinoLight);
}

TEST_F(Roulette, ClosingDuringTheSettlingRunCompletesTheRoundAtOnce) {
    Open();
    Click(kSpot0 + 17);
    ClickAt(100000, kSpin);
    SampleRouletteRound r;
    r.nNumber = 26;
    ResultAt(100500, r);
    // No frame follows, so the click itself has to finish the round: it writes the number and the
    // history and puts the ball in its pocket.
    ClickAt(101000, kClose);
    EXPECT_EQ(Scene().m_pRouletteWindow->IsVisible(), 0);
    EXPECT_FALSE(State().spinning);
    EXPECT_EQ(TextOf(State().numberText), "Number 26 Black");
    EXPECT_EQ(TextOf(State().historyText), "Last: 26");
    const float t = GetPocketAngle(26) * 3.14159265f / 180.0f;
    EXPECT_NEAR(DesignX(State().ball), 100.0f + 69.5f * std::sin(t) - 6.0f, 0.05f);
}

// Here the window closes before the result arrives, so there is no run to cut short. The spin
// stays open, the late result starts a normal run, and the frame update has to carry on while the
// window is hidden for the number to reach the history.
TEST_F(Roulette, AResultAfterTheWindowClosedStillFinishesItsRun) {
    Open();
    Click(kSpot0 + 17);
    ClickAt(100000, kSpin);
    ClickAt(100100, kClose);
    SampleRouletteRound r;
    r.nNumber = 5;
    ResultAt(100500, r);
    Frame(100500 + uint32_t(State().settleDuration));
    EXPECT_EQ(TextOf(State().historyText), "Last: 5");
}

// One click is enough for all eleven rounds because bets stay on the board. The spacing of 20
// seconds leaves time for each spin and its run. The newest number comes first, and the eleventh
// round pushes out number 1.
TEST_F(Roulette, TheHistoryKeepsTheTenNewest) {
    Open();
    Click(kSpot0 + 17);
    uint32_t uAt = 100000;
    for (int32_t n = 1; n <= 11; ++n) {
        PlayRound(uAt, n);
        uAt += 20000;
    }
    EXPECT_EQ(State().historyCount, 10);
    EXPECT_EQ(TextOf(State().historyText), "Last: 11 10 9 8 7 6 5 4 3 2");
}

TEST_F(Roulette, ANumberOutsideTheWheelIsIgnored) {
    Open();
    Click(kSpot0 + 17);
    // 37 and -1 lie just outside the wheel's 0 to 36; the two extremes would expose arithmetic
    // done on the number before its range is checked.
    for (int32_t n : {37, -1, INT_MAX, INT_MIN}) {
        ClickAt(100000, kSpin);
        SampleRouletteRound r;
        r.nNumber = n;
        ResultAt(100100, r);
        // A rejected number does not count as a result, so no settling run starts and nothing
        // enters the history, yet the wait for the server's answer is over.
        EXPECT_FALSE(State().resultReceived) << n;
        EXPECT_FALSE(State().spinPending) << n;
        Frame(106100);
        EXPECT_FALSE(State().spinning) << n;
        EXPECT_EQ(State().historyCount, 0) << n;
        (void)SentBets();
    }
}

struct CodeCase {
    int32_t nCode;
    const char* szText;
};

class RouletteCodes : public Roulette, public testing::WithParamInterface<CodeCase> {};

// An error ends the spin as soon as it arrives, with no settling run and no frame needed. Code 8
// also sets the shown rounds left to 0.
TEST_P(RouletteCodes, AnErrorStopsTheSpinAndShowsItsText) {
    Open();
    Click(kSpot0 + 17);
    ClickAt(100000, kSpin);
    SampleRouletteRound r;
    r.nCode = GetParam().nCode;
    ResultAt(100100, r);
    EXPECT_FALSE(State().spinning);
    EXPECT_EQ(TextOf(State().resultText), GetParam().szText);
    EXPECT_EQ(ColourOf(State().resultText), 0xFFFF8A7Au);
    EXPECT_EQ(Info(5), GetParam().nCode == 8 ? "   Rounds left today: 0" : "");
}

// Code 1 and the unlisted -4 share one text, which serves as the fallback. There is no name
// function here, so the cases are numbered by position, and inserting one in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Codes, RouletteCodes,
                         testing::Values(CodeCase{2, "This currency is not available"}, CodeCase{3, "Bet out of range"},
                                         CodeCase{4, "Not enough funds"},
                                         CodeCase{5, "Please wait for the wheel to stop"},
                                         CodeCase{6, "Go back to the table and try again"},
                                         CodeCase{7, "Balance would exceed the limit"},
                                         CodeCase{8, "No rounds left today"}, CodeCase{9, "This bet is not offered"},
                                         CodeCase{1, "The roulette table is not open right now"},
                                         CodeCase{-4, "The roulette table is not open right now"}));

TEST_F(Roulette, SettingsWithoutDozensHideTheirSpotsAndClearTheirBets) {
    Open();
    Click(kSpot0 + 43);
    Click(kSpot0 + 5);
    SampleRouletteTable t;
    // A pay of 0 for kind 1 means that the dozens are not offered. Their three spots disappear and
    // a bet on them is dropped, since the player could no longer see it, while the bet on number 5
    // stays.
    t.anPays = {200, 0, 3600};
    Open(t);
    EXPECT_EQ(State().bets[43], 0);
    EXPECT_EQ(State().bets[5], 100);
    for (int s = 43; s <= 45; ++s) {
        EXPECT_EQ(State().spotButtons[s]->IsVisible(), 0) << s;
    }
    EXPECT_EQ(State().spotButtons[37]->IsVisible(), 1);
}

// Spot 5 holds 100 and spot 6 holds 1,100. A minimum of 500 is checked per spot and removes only
// the first. The maximum of 1,000 is checked against the total, and 1,100 exceeds it, so the whole
// board goes. The chip is cut from 1,100 to 1,000 as well.
TEST_F(Roulette, SettingsClearBetsBelowTheMinimumOrBeyondTheMaximum) {
    Open();
    Click(kSpot0 + 5);
    Click(kPlus1000);
    Click(kSpot0 + 6);
    SampleRouletteTable t;
    t.anMinPerSpot = {500, 10, 0};
    Open(t);
    EXPECT_EQ(State().bets[5], 0) << "below the new minimum";
    EXPECT_EQ(State().bets[6], 1100);
    t.anMaxPerRound = {1000, 2000, 0};
    Open(t);
    EXPECT_EQ(Scene().GetRouletteBetTotal(), 0) << "beyond the new maximum: all cleared";
    EXPECT_EQ(State().chip, 1000);
}

// Clicking the currency already in use must change nothing. A real change empties the board,
// because stakes placed in one currency would otherwise be taken as amounts of another with
// different limits.
TEST_F(Roulette, ChangingTheCurrencyClearsTheBoardButTheSameCurrencyDoesNot) {
    Open();
    Click(kSpot0 + 5);
    Click(kGold);
    EXPECT_EQ(State().bets[5], 100);
    Click(kCash);
    EXPECT_EQ(State().currency, 1);
    EXPECT_EQ(State().bets[5], 0);
    EXPECT_EQ(State().chip, 100) << "within Cash's limits";
    Click(61463);
    EXPECT_EQ(State().currency, 1) << "Honor is not enabled";
}

// The board has to keep showing the bets that were sent, so spots, clearing and currency are
// refused until the spin ends. The chip affects only later bets, so it may still change.
TEST_F(Roulette, WhileSpinningTheBoardIsFixedButTheChipSteps) {
    Open();
    Click(kSpot0 + 5);
    ClickAt(100000, kSpin);
    Click(kSpot0 + 6);
    Click(kClear);
    Click(kCash);
    Click(kPlus1000);
    EXPECT_EQ(State().bets[6], 0);
    EXPECT_EQ(State().bets[5], 100);
    EXPECT_EQ(State().currency, 0);
    EXPECT_EQ(State().chip, 1100);
}

// Eight bets of 10,100 make 80,800, hence the raised maximum. Five entries take 16 + 4 x 12 = 64
// characters and a sixth would reach 76, past the 70 allowed, so the break falls before number 6.
TEST_F(Roulette, TheBetsTextSplitsOverTwoLines) {
    SampleRouletteTable t;
    t.anMaxPerRound = {2000000, 2000, 0};
    Open(t);
    Click(kPlus10000);
    for (int s = 1; s <= 8; ++s) {
        Click(kSpot0 + s);
    }
    EXPECT_EQ(Info(1), "Bets: 1 x 10,100  2 x 10,100  3 x 10,100  4 x 10,100  5 x 10,100");
    EXPECT_EQ(Info(2), "6 x 10,100  7 x 10,100  8 x 10,100");
}

TEST_F(Roulette, ThePicturesReplaceThePlainColours) {
    // The files are made available only after the window was built in the set-up, so the pictures
    // have to be picked up on opening or later, not while building.
    m_pictures.m_files = {"UI\\Roulette\\wheel.png", "UI\\Roulette\\ball.png", "UI\\Roulette\\chip.png"};
    Open();
    Click(kSpot0 + 9);
    EXPECT_EQ(State().wheel->m_Sprite.m_nPicture, -30410);
    EXPECT_EQ(State().ball->m_Sprite.m_nPicture, -30411);
    EXPECT_EQ(State().chipIcons[9]->m_Sprite.m_nPicture, -30412);
}

// The handlers still return 1 for a dropped message, as the helpers assert, so the untouched state
// is what shows that nothing was taken in.
TEST_F(Roulette, AMessageBeforeTheWindowIsBuiltIsDropped) {
    Scene().m_pRouletteWindow = nullptr;
    Open();
    Result(SampleRouletteRound{});
    EXPECT_EQ(State().enabled[0], 0);
    EXPECT_FALSE(State().resultReceived);
}

TEST_F(Roulette, TheRulesReadTheKeptSettings) {
    SampleRouletteTable t;
    t.nRoundsLeft = 6;
    Open(t);
    // Index 3 is the roulette, the same value the scene reports when its window opens. The
    // settings come from the last state message, with the pays in hundredths and in the order of
    // the spot kinds.
    const CasinoRulesSettings s = ReadCasinoRulesSettings(Scene(), 3);
    EXPECT_EQ(s.maximum[0], 20000);
    EXPECT_EQ(s.pays[2], 3600);
    EXPECT_EQ(s.roundsLeft, 6);
}

} // namespace
