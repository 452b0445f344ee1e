// The Tui Tong Zi window from scripted messages, clicks and clock steps: the table's settings and the
// currency choice, the bet clamps, the deal holds, tiles, points, results and error codes.
#include "casino/tui_tong_zi.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "casino/tui_tong_zi_messages.h"
#include "casino/tui_tong_zi_pictures.h"
#include "casino_table_fixture.h"
#include "sampledata/sample_ttz_slot.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"

namespace {

using casinotest::CasinoTableTest;
using sampledata::SampleTuiTongZiRound;
using sampledata::SampleTuiTongZiTable;

// Currency ids are kGold plus the currency index, so kGold + 1 is cash and kHonor is index 2. The
// six bet buttons follow the order of stepButtons, which makes kMin index 4. All lie within
// 61100..61140, clear of the slot machine's range.
constexpr int32_t kGold = 61111;
constexpr int32_t kHonor = 61113;
constexpr int32_t kMinus1000 = 61121;
constexpr int32_t kMinus100 = 61122;
constexpr int32_t kPlus100 = 61123;
constexpr int32_t kPlus1000 = 61124;
constexpr int32_t kMin = 61125;
constexpr int32_t kMax = 61126;
constexpr int32_t kDeal = 61131;
constexpr int32_t kClose = 61132;

// A test opens the table with a state message, clicks by control id and feeds in a result, then
// reads the labels, panels and banner. The window has no frame update here: the clock matters only
// at the moment of a click or a result.
class TuiTongZi : public CasinoTableTest {
protected:
    void SetUp() override {
        CasinoTableTest::SetUp();
        Scene().BuildTuiTongZiWindow();
    }
    // A reference to the live state, which tests also write to: an earlier bet, currency or status
    // text is preset this way.
    TuiTongZiState& State() { return Scene().m_TuiTongZi; }
    void Open(const SampleTuiTongZiTable& t) {
        ASSERT_EQ(Scene().OnReceiveTuiTongZiOpen(sampledata::BuildTuiTongZiStateMessage(t).data()), 1);
    }
    void Result(const SampleTuiTongZiRound& r) {
        ASSERT_EQ(Scene().OnReceiveTuiTongZiResult(sampledata::BuildTuiTongZiResultMessage(r).data()), 1);
    }
    // The hook answers 1 even when the click is refused or has no button behind it, so a test must
    // check the state or the sends to see the effect.
    void Click(int32_t nId) { ASSERT_EQ(Scene().OnTuiTongZiControl(nId), 1); }
    // Offers currency 0 alone, so the given range is the one that every step is clamped to.
    static SampleTuiTongZiTable Table(int32_t nMin, int32_t nMax) {
        SampleTuiTongZiTable t;
        t.anOffered = {1, 0, 0};
        t.anMinBet = {nMin, 0, 0};
        t.anMaxBet = {nMax, 0, 0};
        return t;
    }
};

TEST_F(TuiTongZi, IsBuiltHiddenAsAFixedTopWindowWithItsControls) {
    SControl* pRoot = Scene().m_pTuiTongZiWindow;
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot, Scene().m_pControlContainer->FindControl(kTuiTongZiWindowId));
    EXPECT_EQ(pRoot->IsVisible(), 0);
    EXPECT_FLOAT_EQ(pRoot->m_fWidth, 420.0f);
    EXPECT_FLOAT_EQ(pRoot->m_fHeight, 330.0f);
    EXPECT_FLOAT_EQ(pRoot->m_fX, (GetRenderWidth() - 420.0f) / 2.0f);
    EXPECT_FLOAT_EQ(pRoot->m_fY, GetRenderHeight() * 0.18f);
    // m_bDraggable belongs to SPanel, not to the base control, so the root has to be cast first.
    EXPECT_EQ(dynamic_cast<SPanel*>(pRoot)->m_bDraggable, 0);
    EXPECT_EQ(State().dealButton->GetControlId(), kDeal);
    EXPECT_EQ(State().closeButton->GetControlId(), kClose);
    // Other tests use these panels without checking them, so a null one should fail here, where
    // the cause is plain.
    for (SPanel* p : State().tilePanels) {
        ASSERT_NE(p, nullptr);
    }
}

TEST(TuiTongZiControls, IdRange) {
    EXPECT_FALSE(KXFieldScene::IsTuiTongZiControl(61099));
    EXPECT_TRUE(KXFieldScene::IsTuiTongZiControl(61100));
    EXPECT_TRUE(KXFieldScene::IsTuiTongZiControl(61140));
    EXPECT_FALSE(KXFieldScene::IsTuiTongZiControl(61141));
}

// nChosenBefore is the currency left from an earlier open, nChosen the one expected after the
// message, and anShown the expected visibility of each currency button.
struct CurrencyCase {
    const char* szName;
    std::array<int32_t, 3> anOffered;
    int32_t nChosenBefore;
    int32_t nChosen;
    std::array<int, 3> anShown;
};

class TuiTongZiCurrency : public TuiTongZi, public ::testing::WithParamInterface<CurrencyCase> {};

// The currency chosen before stays if it is still offered; otherwise the first offered one is
// taken, or 0 if there is none. With {1, 0, 1} and 1 chosen before, the choice goes to 0.
TEST_P(TuiTongZiCurrency, ChoosesTheFirstOfferedUnlessTheChosenOneStillIs) {
    const CurrencyCase& c = GetParam();
    State().currency = c.nChosenBefore;
    SampleTuiTongZiTable t;
    t.anOffered = c.anOffered;
    t.anMinBet = {100, 200, 300};
    t.anMaxBet = {1000, 2000, 3000};
    Open(t);
    EXPECT_EQ(State().currency, c.nChosen);
    for (int i = 0; i < 3; ++i) {
        // Visibility and selection are separate. With nothing offered, all three buttons are
        // hidden, yet button 0 is still marked as selected.
        EXPECT_EQ(State().currencyButtons[i]->IsVisible(), c.anShown[size_t(i)]) << i;
        EXPECT_EQ(State().currencyButtons[i]->m_bSelected, i == c.nChosen ? 1 : 0) << i;
    }
    // The bet starts at the chosen currency's minimum.
    EXPECT_EQ(State().bet, 100 * (c.nChosen + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, TuiTongZiCurrency,
                         ::testing::Values(CurrencyCase{"only_cash", {0, 1, 0}, 0, 1, {0, 1, 0}},
                                           CurrencyCase{"none_offered", {0, 0, 0}, 2, 0, {0, 0, 0}},
                                           CurrencyCase{"chosen_still_offered", {1, 1, 1}, 2, 2, {1, 1, 1}},
                                           CurrencyCase{"chosen_withdrawn", {1, 0, 1}, 1, 0, {1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(TuiTongZi, OpenShowsTheWindowFaceDownTilesAndTheTexts) {
    // Leaves text from a former round in the label, so that the empty status expected below proves
    // the open cleared it.
    State().statusLabel->SetText("old", 0);
    SampleTuiTongZiTable t;
    t.nFeePercent = 5;
    // The threshold counts half points, so 15 means 7.5.
    t.nFeeThreshold = 15;
    Open(t);
    EXPECT_EQ(Scene().m_pTuiTongZiWindow->IsVisible(), 1);
    EXPECT_EQ(TextOf(State().betLabel), "Bet: 100   (min 100, max 5000)");
    // Whole points: the threshold of 7.5 reads 7.
    EXPECT_EQ(TextOf(State().feeLabel), "Fee: 5% on wins of 7 points or more");
    EXPECT_EQ(TextOf(State().pointsLabels[0]), "Player");
    EXPECT_EQ(TextOf(State().pointsLabels[1]), "Banker");
    EXPECT_EQ(TextOf(State().statusLabel), "");
    for (int i = 0; i < 4; ++i) {
        // -2 is the panel without a picture. With no picture files present and no text, a
        // face-down tile is a plain panel.
        EXPECT_EQ(State().tilePanels[i]->m_Sprite.m_nPicture, -2) << i;
        EXPECT_EQ(TextOf(State().tileTexts[i]), "") << i;
    }
    // No background picture: the plain colour.
    EXPECT_EQ(dynamic_cast<SPanel*>(Scene().m_pTuiTongZiWindow)->m_Sprite.m_nPicture, -2);
    EXPECT_EQ(TextOf(State().stepButtons[4]->m_pCaption.get()), "Min");
}

// The bet outlives an open message. 700 lies within 100..5000 and stays; the second open lowers
// the maximum to 500 and pulls it down.
TEST_F(TuiTongZi, OpenKeepsAValidBetAndClampsAnOldOne) {
    State().bet = 700;
    Open(Table(100, 5000));
    EXPECT_EQ(State().bet, 700);
    Open(Table(100, 500));
    EXPECT_EQ(State().bet, 500);
}

struct StepCase {
    const char* szName;
    int32_t nMin;
    int32_t nMax;
    std::vector<int32_t> vClicks;
    std::vector<int32_t> vBets; // after each click
};

class TuiTongZiSteps : public TuiTongZi, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TuiTongZiSteps, ClampEveryStepToTheCurrencysRange) {
    const StepCase& c = GetParam();
    Open(Table(c.nMin, c.nMax));
    // Stops the test on lists of unequal length before the loop can read past the end of vBets.
    ASSERT_EQ(c.vClicks.size(), c.vBets.size());
    for (size_t i = 0; i < c.vClicks.size(); ++i) {
        Click(c.vClicks[i]);
        EXPECT_EQ(State().bet, c.vBets[i]) << "click " << i;
    }
    // The label prints the limits just as the message gave them, so in the case with 500 and 300
    // it reads min 500, max 300 beside a bet of 300.
    EXPECT_EQ(TextOf(State().betLabel), "Bet: " + std::to_string(c.vBets.back()) + "   (min " + std::to_string(c.nMin) +
                                            ", max " + std::to_string(c.nMax) + ")");
}

// In the first case 3100 goes to 5000 by the Max button, where a further +1000 changes nothing,
// and -1000 then counts from 5000. With the minimum above the maximum, the maximum wins for every
// button, Min included. The bottom case mirrors the top one: INT_MIN - 1000 must stay at INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Cases, TuiTongZiSteps,
    ::testing::Values(
        StepCase{"range_100_5000",
                 100,
                 5000,
                 {kMinus100, kPlus1000, kPlus1000, kPlus1000, kMax, kPlus1000, kMinus1000, kPlus100, kMin},
                 {100, 1100, 2100, 3100, 5000, 5000, 4000, 4100, 100}},
        StepCase{"minimum_above_maximum", 500, 300, {kPlus100, kMinus1000, kMin, kMax}, {300, 300, 300, 300}},
        // A bet at the top of the 32-bit range: the step never wraps round to a negative bet.
        StepCase{"top_of_the_range", 0, INT_MAX, {kMax, kPlus1000, kMinus100}, {INT_MAX, INT_MAX, INT_MAX - 100}},
        StepCase{"bottom_of_the_range", INT_MIN, 0, {kMin, kMinus1000, kPlus100}, {INT_MIN, INT_MIN, INT_MIN + 100}}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(TuiTongZi, CurrencyButtonsTakeOnlyOfferedCurrencies) {
    SampleTuiTongZiTable t;
    t.anOffered = {1, 0, 1};
    t.anMinBet = {100, 10, 2000};
    t.anMaxBet = {5000, 500, 9000};
    Open(t);
    // Cash is not offered, so the click is answered but the currency stays at 0.
    Click(kGold + 1);
    EXPECT_EQ(State().currency, 0);
    Click(kHonor);
    EXPECT_EQ(State().currency, 2);
    // The old bet of 100 is below the new currency's minimum, so the change lifts it to 2000 at
    // once, without a click on a bet button.
    EXPECT_EQ(State().bet, 2000);
    EXPECT_EQ(State().currencyButtons[2]->m_bSelected, 1);
    EXPECT_EQ(State().currencyButtons[0]->m_bSelected, 0);
}

// Each step: the clock, then a click on Deal (true) or a result arriving (false); the sends so far.
struct DealStep {
    // The clock in milliseconds; only the distance to the last send matters for the holds.
    uint32_t uAt;
    bool bClick;
    // The total since the test began, not the sends of this step alone.
    int nSentAfter;
};
struct DealCase {
    const char* szName;
    std::vector<DealStep> vSteps;
};

class TuiTongZiDeal : public TuiTongZi, public ::testing::WithParamInterface<DealCase> {};

// Two holds count from the send. An unanswered deal blocks the next for 5000 ms: 204999 is refused
// and 205000 goes. An answer lifts that hold, but 1000 ms must still have passed: answered at
// 200300, the next deal waits until 201000. Answered at 203000, the second is already over, so
// 203001 goes.
TEST_P(TuiTongZiDeal, HoldsOneSecondAfterADealAndFiveWithoutAnAnswer) {
    Open(Table(100, 5000));
    int nSent = 0;
    for (const DealStep& s : GetParam().vSteps) {
        SetClock(s.uAt);
        if (s.bClick) {
            Click(kDeal);
        } else {
            Result(SampleTuiTongZiRound{});
        }
        // Sent() hands over the messages since its last call, so its sizes have to be added up to
        // compare with the running total.
        nSent += int(Sent().size());
        EXPECT_EQ(nSent, s.nSentAfter) << "at " << s.uAt;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TuiTongZiDeal,
    ::testing::Values(
        DealCase{"no_answer",
                 {{200000, true, 1}, {200500, true, 1}, {201200, true, 1}, {204999, true, 1}, {205000, true, 2}}},
        DealCase{"answered", {{200000, true, 1}, {200300, false, 1}, {200999, true, 1}, {201000, true, 2}}},
        DealCase{"answered_late", {{200000, true, 1}, {203000, false, 1}, {203001, true, 2}}}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(TuiTongZi, DealSendsTheCurrencyAndBetWithTheOwnId) {
    SampleTuiTongZiTable t;
    t.anOffered = {0, 1, 0};
    Open(t);
    // Cash starts at its minimum of 10, so one step makes 110. A bet that differs from the minimum
    // shows that the message carries the current bet.
    Click(kPlus100);
    SetClock(300000);
    Click(kDeal);
    const std::vector<casinotest::Bytes> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 20u);
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_TuiTongZiBet);
    EXPECT_EQ(GetMsgId(v[0].data()), 0x0102);
    // Offset 12 holds the currency index and offset 16 the bet, the same layout as the slot
    // machine's spin.
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), 110u);
    // These two fields carry the holds: roundOpen says that an answer is due, and sentAt is the
    // time both holds count from.
    EXPECT_TRUE(State().roundOpen);
    EXPECT_EQ(State().sentAt, 300000u);
}

TEST_F(TuiTongZi, CloseHidesAndOtherIdsDoNothing) {
    Open(Table(100, 5000));
    // The two ends of the id range pass the range check but have no button behind them, so they
    // must change neither the bet nor the visibility.
    Click(61140);
    Click(61100);
    EXPECT_EQ(Scene().m_pTuiTongZiWindow->IsVisible(), 1);
    EXPECT_EQ(State().bet, 100);
    Click(kClose);
    EXPECT_EQ(Scene().m_pTuiTongZiWindow->IsVisible(), 0);
}

// Outcome 1 is a win and 0 a loss; both 2 and -1 are treated as a push. nNet is the change after
// the stake, with the fee already taken off.
struct OutcomeCase {
    const char* szName;
    int32_t nOutcome;
    int32_t nStake;
    int32_t nNet;
    int32_t nFee;
    const char* szStatus;
    uint32_t dwColour;
    const char* szBanner;
};

class TuiTongZiOutcome : public TuiTongZi, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(TuiTongZiOutcome, ShowsTheStatusInItsColourAndTheBanner) {
    const OutcomeCase& c = GetParam();
    Open(Table(100, 5000));
    SampleTuiTongZiRound r;
    r.nOutcome = c.nOutcome;
    r.nStake = c.nStake;
    r.nNet = c.nNet;
    r.nFee = c.nFee;
    Result(r);
    EXPECT_EQ(TextOf(State().statusLabel), c.szStatus);
    EXPECT_EQ(ColourOf(State().statusLabel), c.dwColour);
    EXPECT_STREQ(BannerText(), c.szBanner);
}

// A win pays stake + net: 1000 + 950 = 1950, with the fee of 50 only reported, not subtracted
// again. The largest case gives 2 * 2,147,483,647 = 4,294,967,294, too much for a signed 32-bit
// sum. The loss line prints its amount without separators, while the banner groups it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TuiTongZiOutcome,
    ::testing::Values(
        OutcomeCase{"win", 1, 1000, 950, 50, "Paid 1,950 (net +950, fee 50)", 0xFF8CD46A, "WIN +950 Gold"},
        OutcomeCase{"loss", 0, 1000, -1000, 0, "You lose 1000", 0xFFFF8A7A, "LOSE -1,000 Gold"},
        OutcomeCase{"push", 2, 1000, 0, 0, "Push - bet returned", 0xFFF0C878, "PUSH - stake returned"},
        OutcomeCase{"push_of_minus_one", -1, 500, 0, 0, "Push - bet returned", 0xFFF0C878, "PUSH - stake returned"},
        // Paid is stake + net in 64 bits: no wrap at the top of the range.
        OutcomeCase{"largest_win", 1, INT_MAX, INT_MAX, 0, "Paid 4,294,967,294 (net +2,147,483,647, fee 0)", 0xFF8CD46A,
                    "WIN +2,147,483,647 Gold"}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(TuiTongZi, TilesAndHalfPointsWithoutPictures) {
    Open(Table(100, 5000));
    SampleTuiTongZiRound r;
    // Tile 0 is named "White", 1 to 9 are named by their dots and -1 stays face down without text.
    // Panels 0 and 1 are the player's, 2 and 3 the banker's.
    r.anPlayerTiles = {6, 0};
    r.anBankerTiles = {9, -1};
    // Points arrive in halves so that the message needs no fractions: 13 reads 6.5 and 18 reads
    // 9.0.
    r.nPlayerPoints = 13;
    r.nBankerPoints = 18;
    Result(r);
    EXPECT_EQ(TextOf(State().tileTexts[0]), "6 Dots");
    EXPECT_EQ(TextOf(State().tileTexts[1]), "White");
    EXPECT_EQ(TextOf(State().tileTexts[2]), "9 Dots");
    EXPECT_EQ(TextOf(State().tileTexts[3]), "");
    for (SPanel* p : State().tilePanels) {
        EXPECT_EQ(p->m_Sprite.m_nPicture, -2);
    }
    EXPECT_EQ(TextOf(State().pointsLabels[0]), "Player: 6.5 pts");
    EXPECT_EQ(TextOf(State().pointsLabels[1]), "Banker: 9.0 pts");
}

// Tile values from the message, in range and out of it, with every picture present: the panel's code.
struct TileCase {
    int32_t nValue;
    int32_t nPicture;
};

class TuiTongZiTile : public TuiTongZi, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TuiTongZiTile, ShowsItsPicture) {
    // All twelve files must be in place before the open, since the open loads the background. The
    // indexes are the background at 0, tile values 0 to 9 at 1 to 10, and the tile back at 11.
    for (int i = 0; i < 12; ++i) {
        char szName[16];
        ASSERT_TRUE(GetTuiTongZiPictureName(i, szName, sizeof(szName)));
        m_pictures.m_files.insert(std::string("UI\\TuiTongZi\\") + szName + ".png");
    }
    Open(Table(100, 5000));
    SampleTuiTongZiRound r;
    r.anPlayerTiles = {GetParam().nValue, GetParam().nValue};
    Result(r);
    // The panel holds a picture as -30000 minus its index, so tile 9 becomes -30010 and the back
    // -30011.
    EXPECT_EQ(State().tilePanels[0]->m_Sprite.m_nPicture, -30000 - GetParam().nPicture);
    EXPECT_EQ(TextOf(State().tileTexts[0]), "");
    // The background came with the open.
    EXPECT_EQ(dynamic_cast<SPanel*>(Scene().m_pTuiTongZiWindow)->m_Sprite.m_nPicture, -30000);
}

// Every value outside 0..9 shows the back. INT_MAX is among them because adding 1 to it before the
// range check would overflow.
INSTANTIATE_TEST_SUITE_P(Values, TuiTongZiTile,
                         ::testing::Values(TileCase{0, 1}, TileCase{1, 2}, TileCase{9, 10}, TileCase{10, 11},
                                           TileCase{-1, 11}, TileCase{-7, 11}, TileCase{INT_MAX, 11},
                                           TileCase{INT_MIN, 11}));

struct ErrorCase {
    int32_t nCode;
    const char* szText;
};

class TuiTongZiError : public TuiTongZi, public ::testing::WithParamInterface<ErrorCase> {};

// An error ends the round, so the unanswered hold is lifted, but the tiles and points in the
// message are ignored. Unlike at the slot machine, the text keeps whatever colour the label had.
TEST_P(TuiTongZiError, ShowsTheCodesTextAndTouchesNothingElse) {
    Open(Table(100, 5000));
    SetClock(200000);
    Click(kDeal);
    // A colour that no outcome uses, so that any change of colour by the error would show.
    State().statusLabel->SetTextColor(0xFF123456);
    SampleTuiTongZiRound r;
    r.nCode = GetParam().nCode;
    r.anPlayerTiles = {5, 5};
    r.nPlayerPoints = 10;
    Result(r);
    EXPECT_FALSE(State().roundOpen);
    EXPECT_EQ(TextOf(State().statusLabel), GetParam().szText);
    EXPECT_EQ(ColourOf(State().statusLabel), 0xFF123456u);
    EXPECT_EQ(TextOf(State().pointsLabels[0]), "Player");
    EXPECT_EQ(TextOf(State().tileTexts[0]), "");
    EXPECT_STREQ(BannerText(), "(hidden)");
}

INSTANTIATE_TEST_SUITE_P(Codes, TuiTongZiError,
                         ::testing::Values(ErrorCase{2, "This currency is not available"},
                                           ErrorCase{3, "Bet out of range"}, ErrorCase{4, "Not enough funds"},
                                           ErrorCase{5, "Please wait a moment"},
                                           ErrorCase{6, "Go back to the dealer and try again"},
                                           ErrorCase{7, "Balance would exceed the limit"},
                                           // No daily limit at this table: 8 is one of the others.
                                           ErrorCase{8, "Not open right now"}, ErrorCase{9, "Not open right now"},
                                           ErrorCase{-1, "Not open right now"}));

// The index 7 must not be used to read the list of three currency names. The banner then keeps the
// space before the missing name.
TEST_F(TuiTongZi, AResultForACurrencyOutOfRangeShowsAnEmptyName) {
    Open(Table(100, 5000));
    SampleTuiTongZiRound r;
    r.nCurrency = 7;
    r.nOutcome = 0;
    r.nNet = -1000;
    Result(r);
    EXPECT_STREQ(BannerText(), "LOSE -1,000 ");
}

TEST(TuiTongZiPoints, HalfPointsAndAnEmptyName) {
    char sz[64];
    FormatTuiTongZiPoints(sz, sizeof(sz), "Player", 0);
    EXPECT_STREQ(sz, "Player: 0.0 pts");
    // A null name is allowed and prints as nothing, leaving the colon in front.
    FormatTuiTongZiPoints(sz, sizeof(sz), nullptr, 19);
    EXPECT_STREQ(sz, ": 9.5 pts");
    // Eight bytes hold seven characters and the terminator, so the text is cut after "Player:" and
    // still ends properly.
    char szShort[8];
    FormatTuiTongZiPoints(szShort, sizeof(szShort), "Player", 13);
    EXPECT_STREQ(szShort, "Player:");
}

class TuiTongZiUnbuilt : public CasinoTableTest {};

// Without a window the open stores no settings, so offered[0] stays 0, but a result still clears
// roundOpen. The click on Deal is answered and sends nothing. The last two calls only have to
// return without reaching for panels or labels that don't exist.
TEST_F(TuiTongZiUnbuilt, EveryHookAnswersAndDoesNothing) {
    KXFieldScene& r = Scene();
    r.m_TuiTongZi.roundOpen = true;
    EXPECT_EQ(r.OnReceiveTuiTongZiOpen(sampledata::BuildTuiTongZiStateMessage({}).data()), 1);
    EXPECT_EQ(r.OnReceiveTuiTongZiResult(sampledata::BuildTuiTongZiResultMessage({}).data()), 1);
    EXPECT_FALSE(r.m_TuiTongZi.roundOpen);
    EXPECT_EQ(r.OnTuiTongZiControl(kDeal), 1);
    EXPECT_EQ(r.m_TuiTongZi.offered[0], 0);
    EXPECT_TRUE(Sent().empty());
    r.SetTuiTongZiTile(0, 3);
    r.RefreshTuiTongZiWindow();
}

struct NameCase {
    int32_t nPicture;
    const char* szName; // null: none
};

class TuiTongZiPictureName : public ::testing::TestWithParam<NameCase> {};

TEST_P(TuiTongZiPictureName, NamesThePicture) {
    // Filled beforehand, so that a failed lookup has to write the empty string itself.
    char sz[16] = "untouched";
    EXPECT_EQ(GetTuiTongZiPictureName(GetParam().nPicture, sz, sizeof(sz)), GetParam().szName != nullptr);
    EXPECT_STREQ(sz, GetParam().szName != nullptr ? GetParam().szName : "");
}

INSTANTIATE_TEST_SUITE_P(Pictures, TuiTongZiPictureName,
                         ::testing::Values(NameCase{0, "bg"}, NameCase{1, "tile_0"}, NameCase{10, "tile_9"},
                                           NameCase{11, "tile_back"}, NameCase{12, nullptr}, NameCase{-1, nullptr}));

// The window is already built, yet the list holds just these five probes, so building it looks for
// no picture. The failure is not remembered: once the file exists, the next call finds it.
TEST_F(TuiTongZi, PicturesLoadInExtensionOrderOnceAndRetryAfterAFailure) {
    EXPECT_FALSE(LoadTuiTongZiPicture(11));
    EXPECT_EQ(m_pictures.m_vProbed,
              (std::vector<std::string>{"UI\\TuiTongZi\\tile_back.png", "UI\\TuiTongZi\\tile_back.jpg",
                                        "UI\\TuiTongZi\\tile_back.jpeg", "UI\\TuiTongZi\\tile_back.bmp",
                                        "UI\\TuiTongZi\\tile_back.tga"}));
    EXPECT_EQ(GetTuiTongZiPicture(11, nullptr, nullptr), nullptr);
    m_pictures.m_files.insert("UI\\TuiTongZi\\tile_back.bmp");
    m_pictures.m_vProbed.clear();
    EXPECT_TRUE(LoadTuiTongZiPicture(11));
    // The search stops at the first hit, and .bmp is fourth in the order, so .tga is no longer
    // tried.
    EXPECT_EQ(m_pictures.m_vProbed.size(), 4u);
    int32_t w = 0;
    int32_t h = 0;
    EXPECT_NE(GetTuiTongZiPicture(11, &w, &h), nullptr);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 40);
    m_pictures.m_vProbed.clear();
    EXPECT_TRUE(LoadTuiTongZiPicture(11));
    // A loaded picture is answered from memory without another probe.
    EXPECT_TRUE(m_pictures.m_vProbed.empty());
    EXPECT_FALSE(LoadTuiTongZiPicture(12));
    EXPECT_FALSE(LoadTuiTongZiPicture(-1));
    w = 7;
    EXPECT_EQ(GetTuiTongZiPicture(12, &w, &h), nullptr);
    // For an index out of range the size outputs are left as they were, so a caller must test the
    // returned pointer before using them.
    EXPECT_EQ(w, 7);
}

} // namespace
