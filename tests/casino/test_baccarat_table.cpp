// The baccarat table: the card, points, deal-order and odds helpers, and the table on a field scene (the
// build, the table message, the chip and room rules, the deal request and its hold, the hand with its
// reveal every 450 ms, the result line and banner, the error codes, the rules lines and every index of a
// message fed out of range).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "card_tables_fixture.h"
#include "casino/casino_format.h"
#include "core/startup_globals.h"

namespace {

using cardtest::BaccaratHandMsg;
using cardtest::BaccaratTableMsg;
using cardtest::CardTablesTest;
using Sends = std::vector<std::vector<int32_t>>;
constexpr uint32_t kStart = 100000;

// The longest name is three characters, such as 10S, so 16 bytes never cut it.
std::string CardName(int32_t nCard) {
    char sz[16];
    FormatBaccaratCardName(sz, sizeof(sz), nCard);
    return sz;
}

// One card number with its expected name, its points and its picture slot, where -1 means no
// picture.
struct CardCase {
    int32_t nCard;
    const char* szName;
    int32_t nPoints;
    int32_t nPicture;
};
class BaccaratCards : public ::testing::TestWithParam<CardCase> {};

// The three helpers are checked on the same number because they must agree on the deck's layout.
// Card 32 is 2 * 13 + 6: third suit, seventh rank, so 7D with 7 points, and its picture is 200 +
// 32 = 232.
TEST_P(BaccaratCards, NamePointsAndPicture) {
    const CardCase& c = GetParam();
    EXPECT_EQ(CardName(c.nCard), c.szName);
    EXPECT_EQ(GetBaccaratCardPoints(c.nCard), c.nPoints);
    EXPECT_EQ(GetBaccaratCardPicture(c.nCard), c.nPicture);
}

// The cases take the first and last card of the deck and the step from one suit to the next (12 is
// KS, 13 is AH). Tens and kings count 0.
INSTANTIATE_TEST_SUITE_P(Cases, BaccaratCards,
                         ::testing::Values(CardCase{0, "AS", 1, 200}, CardCase{8, "9S", 9, 208},
                                           CardCase{9, "10S", 0, 209}, CardCase{12, "KS", 0, 212},
                                           CardCase{13, "AH", 1, 213}, CardCase{32, "7D", 7, 232},
                                           CardCase{51, "KC", 0, 251},
                                           // Outside the deck: "?", no points, no picture (252 is the card
                                           // back, 299 and above other games' pictures).
                                           CardCase{52, "?", 0, -1}, CardCase{99, "?", 0, -1}, CardCase{-1, "?", 0, -1},
                                           CardCase{INT_MIN, "?", 0, -1}));

// Three bytes leave room for two characters and the terminator, so 10S becomes 10 and the suit is
// lost.
TEST(BaccaratCardName, IsCutToTheBuffer) {
    char sz[3];
    FormatBaccaratCardName(sz, sizeof(sz), 9);
    EXPECT_STREQ(sz, "10");
    // Nothing is compared here: the call passes if it returns without writing through the null
    // buffer.
    FormatBaccaratCardName(nullptr, 4, 1);
}

// The n-th card dealt, counted from 0, with the side (0 player, 1 banker) and the position in that
// side's hand it should get.
struct SlotCase {
    int32_t n;
    int32_t nPlayerCount;
    int32_t nSide;
    int32_t nPosition;
};
class BaccaratDealOrder : public ::testing::TestWithParam<SlotCase> {};

TEST_P(BaccaratDealOrder, GivesSideAndPosition) {
    const SlotCase& c = GetParam();
    // Both start at -1, a value no case expects, so an output the helper leaves unwritten fails
    // the test.
    int32_t nSide = -1;
    int32_t nPosition = -1;
    GetBaccaratDealSlot(c.n, c.nPlayerCount, &nSide, &nPosition);
    EXPECT_EQ(nSide, c.nSide);
    EXPECT_EQ(nPosition, c.nPosition);
}

// The first four cards alternate between the sides: card 3 is side 3 % 2 = 1, position 3 / 2 = 1.
// From the fifth on, the player's card count decides.
INSTANTIATE_TEST_SUITE_P(Cases, BaccaratDealOrder,
                         ::testing::Values(SlotCase{0, 2, 0, 0}, SlotCase{1, 2, 1, 0}, SlotCase{2, 2, 0, 1},
                                           SlotCase{3, 3, 1, 1},
                                           // The fifth card: the player's third when the player holds 3.
                                           SlotCase{4, 3, 0, 2}, SlotCase{4, 2, 1, 2},
                                           // Any later card is the banker's third.
                                           SlotCase{5, 3, 1, 2}, SlotCase{9, 3, 1, 2}));

struct OddsCase {
    int32_t nPay;
    const char* szText;
};
class BaccaratOdds : public ::testing::TestWithParam<OddsCase> {};

// The pay includes the stake, so the text shows the pay less 100, in hundredths: 1205 gives 1105,
// written 11.05:1. Whole numbers lose their decimals, as in 8:1 for 900.
TEST_P(BaccaratOdds, WritesTheWinPerUnit) {
    char sz[32];
    FormatBaccaratOdds(sz, sizeof(sz), GetParam().nPay);
    EXPECT_STREQ(sz, GetParam().szText);
}

// A pay of 100 only returns the stake and reads 0:1. INT_MAX gives 2147483547 hundredths, which
// checks that large pays are written in full.
INSTANTIATE_TEST_SUITE_P(Cases, BaccaratOdds,
                         ::testing::Values(OddsCase{200, "1:1"}, OddsCase{195, "0.95:1"}, OddsCase{900, "8:1"},
                                           OddsCase{1205, "11.05:1"}, OddsCase{100, "0:1"},
                                           OddsCase{INT_MAX, "21474835.47:1"}));

// Five bets of 2147483647 add up to 10737418235, far beyond 32 bits. A sum kept in an int32_t
// would overflow and could pass the round maximum check.
TEST(BaccaratTotal, AddsInSixtyFourBits) {
    BaccaratTable t;
    for (int32_t& n : t.spotBets) {
        n = INT_MAX;
    }
    EXPECT_EQ(GetBaccaratTotalBet(t), 5LL * INT_MAX);
    t.playerCardCount = 3;
    t.bankerCardCount = 2;
    EXPECT_EQ(GetBaccaratCardCount(t), 5);
}

// Covers the build, a repeated build and a build after the container was replaced. The controls
// belong to the container, while bets, chip and currency belong to the global state.
TEST_F(CardTablesTest, BaccaratIsBuiltHiddenWithItsControls) {
    CasinoSharedWindow* pRoot = B().root.Get();
    EXPECT_EQ(pRoot->IsVisible(), 0);
    EXPECT_EQ(m_pScene->m_pControlContainer->FindControl(61610), pRoot);
    EXPECT_EQ(m_pScene->IsBaccaratWindowOpen(), 0);
    // Currencies, chip steps, Deal, Clear, Close, Ranking, the five spots, Rules and History of game 5.
    for (int32_t nId : {61611, 61613, 61614, 61619, 61620, 61621, 61622, 61623, 61624, 61628, 61767, 61575}) {
        EXPECT_NE(m_pScene->m_pControlContainer->FindControl(nId), nullptr) << nId;
    }
    // Places 0 to 2 are the player's cards and 3 to 5 the banker's.
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE(Shown(B().ui.cardPanels[k]));
        EXPECT_FALSE(Shown(B().ui.cardTexts[k]));
    }
    // A second build keeps the window; a new container gets new controls and keeps the table.
    m_pScene->BuildBaccaratWindow();
    EXPECT_EQ(B().root.Get(), pRoot);
    B().chip = 777;
    // Destroying the old container destroys its controls, and the root handle then reads as empty.
    // That is how the next build knows it has to make new ones.
    m_pScene->m_pControlContainer = std::make_unique<SControlContainer>(m_pScene);
    EXPECT_FALSE(B().root) << "the window went with its container";
    m_pScene->BuildBaccaratWindow();
    ASSERT_TRUE(B().root);
    EXPECT_EQ(m_pScene->m_pControlContainer->FindControl(61610), B().root.Get());
    // The chip was set before the container was replaced, so this shows that a rebuild does not
    // start the table's state afresh.
    EXPECT_EQ(B().chip, 777);
}

// The reset drops the root handle, which puts the table in the same state as before any build.
// Each handler must then return normally without touching a control.
TEST_F(CardTablesTest, BaccaratDoesNothingBeforeTheBuild) {
    B().Reset();
    EXPECT_EQ(m_pScene->OnReceiveBaccaratOpen(cardtest::Message(BaccaratTableMsg{}).data()), 1);
    // The wait flag is the one thing a result still changes without a window. If it stayed set,
    // the table would go on waiting for a reply that has already come.
    B().awaitingReply = 1;
    EXPECT_EQ(m_pScene->OnReceiveBaccaratResult(cardtest::Message(BaccaratHandMsg{}).data()), 1);
    EXPECT_EQ(B().awaitingReply, 0);
    EXPECT_EQ(m_pScene->OnBaccaratControl(61620), 1);
    m_pScene->UpdateBaccaratWindow(kStart + 5000);
    m_pScene->RefreshBaccaratTexts();
    // Neither the hand nor the table message was taken over, and the Deal click sent nothing.
    EXPECT_EQ(B().handPresent, 0);
    EXPECT_EQ(B().currencyOpen[0], 0);
    EXPECT_EQ(m_pScene->IsBaccaratWindowOpen(), 0);
    EXPECT_TRUE(SentOf(MSG_BaccaratBet, 36).empty());
}

// The currency and chip held before the table message comes, and the ones expected after it.
struct OpenCase {
    const char* szName;
    BaccaratTableMsg table;
    int32_t nCurrencyBefore;
    int32_t nChipBefore;
    int32_t nCurrency;
    int32_t nChip;
};
class BaccaratOpen : public CardTablesTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(BaccaratOpen, ChoosesAnOpenCurrencyAndKeepsTheChipInRange) {
    const OpenCase& c = GetParam();
    // Written straight into the state, as if left from an earlier visit, because no click could
    // set a currency of 9 or -3.
    B().currency = c.nCurrencyBefore;
    B().chip = c.nChipBefore;
    Open(c.table);
    EXPECT_EQ(B().currency, c.nCurrency);
    EXPECT_EQ(B().chip, c.nChip);
    EXPECT_EQ(m_pScene->IsBaccaratWindowOpen(), 1);
    // Baccarat is game 5 for the shared casino windows such as rules and history.
    EXPECT_EQ(m_pScene->GetCasinoIndex(), 5);
    for (int i = 0; i < 3; ++i) {
        // Any flag other than 0 counts as open; one case sends 7.
        EXPECT_EQ(Shown(B().ui.currencyButtons[i]), c.table.open[i] != 0) << i;
    }
}

// A currency that is closed or out of range gives way to the first open one, or to 0 when none is
// open. The chip is then judged by the new currency's limits: 90000 against 100 to 50000 falls
// back to the minimum of 100, not to the maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaccaratOpen,
    ::testing::Values(OpenCase{"kept", BaccaratTableMsg{}, 1, 300, 1, 300},
                      OpenCase{"first_open", BaccaratTableMsg{.open = {0, 0, 7}}, 0, 0, 2, 1},
                      OpenCase{"none_open_gold", BaccaratTableMsg{.open = {0, 0, 0}}, 2, 0, 0, 100},
                      OpenCase{"currency_out_of_range", BaccaratTableMsg{.open = {0, 1, 0}}, 9, 20, 1, 20},
                      OpenCase{"negative_currency", BaccaratTableMsg{}, -3, 200, 0, 200},
                      OpenCase{"below_min_takes_min", BaccaratTableMsg{}, 0, 50, 0, 100},
                      OpenCase{"above_max_takes_min", BaccaratTableMsg{}, 0, 90000, 0, 100}),
    [](const auto& info) { return std::string(info.param.szName); });

// A spot is offered only while its pay is above 0. The table can change that between two messages,
// so a bet already placed on the spot has to go as well.
TEST_F(CardTablesTest, BaccaratSpotsWithoutPayAreHiddenKeepNoBetAndTakeNoClick) {
    Open(BaccaratTableMsg{});
    B().chip = 500;
    // The spot buttons are numbered from 61624, so 61627 is spot 3, the Player Pair.
    ClickB(61627);
    ASSERT_EQ(B().spotBets[3], 500);
    Open(BaccaratTableMsg{.pays = {200, 195, 900, 0, -5}});
    EXPECT_EQ(B().spotBets[3], 0);
    EXPECT_FALSE(Shown(B().ui.spotButtons[3]));
    EXPECT_FALSE(Shown(B().ui.spotButtons[4]));
    EXPECT_TRUE(Shown(B().ui.spotButtons[2]));
    // Hiding the buttons is not enough, as the handler can still be called with their ids; it has
    // to refuse them itself.
    ClickB(61627);
    ClickB(61628);
    EXPECT_EQ(B().spotBets[3], 0);
    EXPECT_EQ(B().spotBets[4], 0);
    // Pays line: the pairs read the Banker Pair's pay when the Player Pair is not offered.
    Open(BaccaratTableMsg{.pays = {200, 195, 900, 0, 1100}});
    EXPECT_EQ(TextOf(B().ui.lines[2]), "Pays: Player 1:1  Banker 0.95:1  Tie 8:1  Pairs 10:1");
}

// A starting chip, the button clicked, the limits of currency 0 and the chip expected afterwards.
struct StepCase {
    const char* szName;
    int32_t nChip;
    int32_t nId;
    int32_t nMin;
    int32_t nMax;
    int32_t nExpected;
};
class BaccaratChipSteps : public CardTablesTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(BaccaratChipSteps, StepAndClamp) {
    const StepCase& c = GetParam();
    Open(BaccaratTableMsg{.min = {c.nMin, 1, 1}, .max = {c.nMax, 1, 1}});
    // Set after the table message, because opening would replace a chip outside the limits with
    // the minimum.
    B().chip = c.nChip;
    ClickB(c.nId);
    EXPECT_EQ(B().chip, c.nExpected);
    // The line is compared as well, to show that a click refreshes the text and not just the
    // number.
    char szGrouped[48];
    FormatGroupedNumber(szGrouped, sizeof(szGrouped), c.nExpected);
    EXPECT_EQ(TextOf(B().ui.chipLine), std::string("Chip: ") + szGrouped);
}

// 61614 to 61617 step by -10000, -1000, +1000 and +10000; 61618 and 61619 take the minimum and the
// maximum. 800 - 1000 = -200 is raised to 100. With a minimum of 500 above a maximum of 200, the
// maximum wins. The last two cases step past the ends of int32_t, so the sum needs a wider type
// before it is limited.
INSTANTIATE_TEST_SUITE_P(Cases, BaccaratChipSteps,
                         ::testing::Values(StepCase{"minus_10000", 25000, 61614, 100, 50000, 15000},
                                           StepCase{"minus_1000_to_min", 800, 61615, 100, 50000, 100},
                                           StepCase{"plus_1000", 800, 61616, 100, 50000, 1800},
                                           StepCase{"plus_10000_to_max", 45000, 61617, 100, 50000, 50000},
                                           StepCase{"min", 45000, 61618, 100, 50000, 100},
                                           StepCase{"max", 100, 61619, 100, 50000, 50000},
                                           StepCase{"max_below_min", 100, 61618, 500, 200, 200},
                                           StepCase{"top", INT_MAX - 5, 61617, 0, INT_MAX, INT_MAX},
                                           StepCase{"bottom", INT_MIN + 5, 61614, INT_MIN, 0, INT_MIN}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The maximum holds for the sum of all five spots, so a click adds the smaller of the chip and the
// room left.
TEST_F(CardTablesTest, BaccaratSpotClicksStayUnderTheRoundMaximum) {
    Open(BaccaratTableMsg{.max = {10000, 5000, 500}});
    B().chip = 1000;
    for (int i = 0; i < 9; ++i) {
        ClickB(61624);
    }
    // Nine clicks gave 9000. Writing 700 directly brings the total to 9700, which leaves an uneven
    // 300 under the maximum of 10000.
    B().spotBets[1] = 700;
    ASSERT_EQ(GetBaccaratTotalBet(B()), 9700);
    ClickB(61626);
    EXPECT_EQ(B().spotBets[2], 300) << "300 of room left takes 300 of the 1000 chip";
    ClickB(61626);
    EXPECT_EQ(B().spotBets[2], 300) << "no room left";
    EXPECT_EQ(TextOf(B().ui.spotAmounts[0]), "9,000");
    EXPECT_EQ(TextOf(B().ui.lines[0]), "Total bet: 10,000   (min 100 per spot, max 10000 per round)");
    EXPECT_EQ(TextOf(B().ui.spotAmounts[3]), "");
    // A total already above the maximum (the table lowered it) takes nothing either.
    Open(BaccaratTableMsg{.max = {5000, 5000, 500}});
    // The total is still 10000 against a maximum of 5000, so the room is -5000. It must count as
    // none and not be added as a negative stake.
    ClickB(61627);
    EXPECT_EQ(B().spotBets[3], 0);
    // 61621 is Clear, which empties every spot.
    ClickB(61621);
    EXPECT_EQ(GetBaccaratTotalBet(B()), 0);
    EXPECT_EQ(TextOf(B().ui.spotAmounts[0]), "");
    // A table minimum below 1 gives a chip that would take stake off: the click adds nothing.
    Open(BaccaratTableMsg{.min = {-500, 10, 1}, .max = {5000, 5000, 500}});
    // The minimum button copies the table's -500 into the chip, as the limits allow it.
    ClickB(61618);
    ASSERT_EQ(B().chip, -500);
    ClickB(61624);
    EXPECT_EQ(B().spotBets[0], 0);
    // A chip of 0 is the edge of the same rule: only a chip above 0 may change a bet.
    B().chip = 0;
    ClickB(61624);
    EXPECT_EQ(B().spotBets[0], 0);
}

// Follows one request through its states: no bets, sent, held for 3000 ms, sent again, and
// released early by an answer.
TEST_F(CardTablesTest, BaccaratDealAsksForBetsThenSendsAndHolds) {
    Open(BaccaratTableMsg{});
    ClickB(61620);
    EXPECT_EQ(TextOf(B().ui.lines[1]), "Place your bets on the table first");
    // Labels store their colour already dimmed by the brightness setting, so the expected colour
    // goes through the same function.
    EXPECT_EQ(ColourOf(B().ui.lines[1]), DimLabelColor(0xFFFF8A7A, g_nBrightness));
    EXPECT_TRUE(SentOf(MSG_BaccaratBet, 36).empty());
    ClickB(61612);
    // Set after the switch to currency 1, so that the chip does not depend on what the switch does
    // to it. 200 lies within that currency's 10 to 5000.
    B().chip = 200;
    ClickB(61624);
    ClickB(61628);
    ClickB(61628);
    ClickB(61620);
    // The fields are the currency and then the five spots in order. Two clicks on the Banker Pair
    // make the last one 400.
    EXPECT_EQ(SentOf(MSG_BaccaratBet, 36), (Sends{{1, 200, 0, 0, 0, 400}}));
    // One millisecond before the hold ends the click is dropped; at exactly 3000 ms it goes
    // through again.
    SetNow(kStart + 2999);
    ClickB(61620);
    EXPECT_TRUE(SentOf(MSG_BaccaratBet, 36).empty());
    SetNow(kStart + 3000);
    ClickB(61620);
    EXPECT_EQ(SentOf(MSG_BaccaratBet, 36).size(), 1u);
    // An answer ends the hold; the bets stay on the spots.
    Deal(BaccaratHandMsg{.result = 5});
    ClickB(61620);
    EXPECT_EQ(SentOf(MSG_BaccaratBet, 36), (Sends{{1, 200, 0, 0, 0, 400}}));
}

// The hand of the scenario: the player draws a third card, the fifth dealt.
BaccaratHandMsg ThirdPlayerCard() {
    // 7 and 8 make 15, which counts as 5, and the 2 brings the player to 7. The banker has 0 + 6 =
    // 6. The Player spot pays 200 hundredths, so 1000 returns 2000.
    return BaccaratHandMsg{.currency = 1,
                           .player = {6, 20, 1}, // 7S, 8H, 2S
                           .banker = {12, 18},   // KS, 6H
                           .playerPoints = 7,
                           .bankerPoints = 6,
                           .winner = 0,
                           .stake = 1000,
                           .paid = 2000,
                           .net = 1000};
}

// Walks the reveal frame by frame. The side labels count only the cards already turned, so the
// points must not give the result away early.
TEST_F(CardTablesTest, BaccaratRevealsACardEvery450MsInDealingOrder) {
    Open(BaccaratTableMsg{});
    B().chip = 1000;
    ClickB(61624);
    ClickB(61620);
    // Empties the record of the first request, so that the check below sees only what is sent
    // during the reveal.
    Sent();
    Deal(ThirdPlayerCard());
    // The message alone turns no card; the first one comes with the first frame after it.
    EXPECT_EQ(B().cardsRevealed, 0);
    EXPECT_EQ(TextOf(B().ui.sideLabels[0]), "Player");
    // Bets and clears are refused while the cards come.
    ClickB(61625);
    ClickB(61621);
    ClickB(61620);
    EXPECT_EQ(B().spotBets[0], 1000);
    EXPECT_EQ(B().spotBets[1], 0);
    EXPECT_TRUE(SentOf(MSG_BaccaratBet, 36).empty());
    struct Step {
        uint32_t uAt;
        int32_t nRevealed;
        const char* szPlayer;
        const char* szBanker;
    };
    // A card is due at 0, 450, 900, 1350 and 1800 ms, and 449 shows that none comes early. The
    // banker's king makes the label go from no number to 0, and the player's 8 takes 7 to 5, since
    // only the last digit of 15 counts.
    const Step aSteps[] = {
        {kStart, 1, "Player  7", "Banker"},           {kStart + 449, 1, "Player  7", "Banker"},
        {kStart + 450, 2, "Player  7", "Banker  0"},  {kStart + 900, 3, "Player  5", "Banker  0"},
        {kStart + 1350, 4, "Player  5", "Banker  6"}, {kStart + 1800, 5, "Player  7", "Banker  6"},
    };
    for (const Step& st : aSteps) {
        Update(st.uAt);
        EXPECT_EQ(B().cardsRevealed, st.nRevealed) << st.uAt;
        EXPECT_EQ(TextOf(B().ui.sideLabels[0]), st.szPlayer) << st.uAt;
        EXPECT_EQ(TextOf(B().ui.sideLabels[1]), st.szBanker) << st.uAt;
        EXPECT_EQ(TextOf(B().ui.lines[1]), "") << "no result before the last card";
    }
    EXPECT_TRUE(Shown(B().ui.cardPanels[2])) << "the fifth card is the player's third";
    EXPECT_FALSE(Shown(B().ui.cardPanels[5]));
    // No picture slot was filled, so the card is shown by its name.
    EXPECT_EQ(TextOf(B().ui.cardTexts[2]), "2S");
    EXPECT_FALSE(Shown(g_CasinoResultBanner.Window()));
    // The result waits for a frame after the one that turned the last card, here 10 ms later.
    Update(kStart + 1810);
    EXPECT_EQ(TextOf(B().ui.lines[1]), "Player wins  7 : 6   Paid 2000 (net 1,000)");
    EXPECT_EQ(ColourOf(B().ui.lines[1]), DimLabelColor(0xFF8CD46A, g_nBrightness));
    ASSERT_TRUE(Shown(g_CasinoResultBanner.Window()));
    EXPECT_EQ(g_CasinoResultBanner.anchor, B().root.Get());
    // Currency 1 is read from the hand message; the table itself still stands on currency 0.
    EXPECT_STREQ(g_CasinoResultBanner.Text()->GetText(), "WIN +1,000 Cash");
    // Once only; the bets stay for the next deal.
    B().ui.lines[1]->SetText("kept", 0);
    Update(kStart + 3000);
    EXPECT_EQ(TextOf(B().ui.lines[1]), "kept");
    EXPECT_EQ(B().spotBets[0], 1000);
}

// The counterpart of the hand above: with two player cards the fifth card goes to place 5 and the
// player's third place stays hidden.
TEST_F(CardTablesTest, BaccaratWithTwoPlayerCardsGivesTheFifthToTheBanker) {
    Open(BaccaratTableMsg{});
    Deal(BaccaratHandMsg{.player = {6, 7}, .banker = {0, 1, 2}, .playerPoints = 5, .bankerPoints = 6});
    // The fifth card is due at 4 * 450 = 1800 ms, exactly the last frame of this run.
    RunUntil(kStart, kStart + 1800);
    EXPECT_EQ(B().cardsRevealed, 5);
    EXPECT_FALSE(Shown(B().ui.cardPanels[2]));
    EXPECT_TRUE(Shown(B().ui.cardPanels[5]));
    EXPECT_EQ(TextOf(B().ui.sideLabels[0]), "Player  5") << "7 and 8 read 5";
    EXPECT_EQ(TextOf(B().ui.sideLabels[1]), "Banker  6");
}

// A hand with the result line, its colour before dimming and the banner text it should end in.
struct ResultCase {
    const char* szName;
    BaccaratHandMsg hand;
    const char* szLine;
    uint32_t dwColour;
    const char* szBanner;
};
class BaccaratResult : public CardTablesTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(BaccaratResult, WritesTheLineAndShowsTheBanner) {
    const ResultCase& c = GetParam();
    Open(BaccaratTableMsg{});
    Deal(c.hand);
    // Four cards are out after 1350 ms, so 2500 ms leaves ample time for the result that follows.
    RunUntil(kStart, kStart + 2500);
    EXPECT_EQ(TextOf(B().ui.lines[1]), c.szLine);
    EXPECT_EQ(ColourOf(B().ui.lines[1]), DimLabelColor(c.dwColour, g_nBrightness));
    EXPECT_STREQ(g_CasinoResultBanner.Text()->GetText(), c.szBanner);
}

// The colour and banner follow the net amount: green above 0, amber at 0, grey below. Winner and
// points are printed as the message gives them and are not worked out from the cards: the tie
// shows 4 : 4 although its cards make 3 and 7. A winner outside 0 to 2, such as 7, reads as the
// player.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaccaratResult,
    ::testing::Values(
        ResultCase{"banker", BaccaratHandMsg{}, "Banker wins  3 : 7   Paid 1950 (net 950)", 0xFF8CD46A,
                   "WIN +950 Gold"},
        ResultCase{"tie_returns",
                   BaccaratHandMsg{.playerPoints = 4, .bankerPoints = 4, .winner = 2, .paid = 1000, .net = 0},
                   "Tie  4 : 4   Paid 1000 (net 0)", 0xFFF0C878, "PUSH - stake returned"},
        ResultCase{"loss_with_pairs",
                   BaccaratHandMsg{.winner = 0, .playerPair = 1, .bankerPair = 1, .paid = 0, .net = -1000},
                   "Player wins  3 : 7   P Pair B Pair   Paid 0 (net -1,000)", 0xFFB0B0B0, "LOSE -1,000 Gold"},
        ResultCase{"banker_pair_only", BaccaratHandMsg{.winner = 7, .bankerPair = 5, .paid = 0, .net = -1000},
                   "Player wins  3 : 7   B Pair   Paid 0 (net -1,000)", 0xFFB0B0B0, "LOSE -1,000 Gold"},
        ResultCase{"player_pair_only", BaccaratHandMsg{.playerPair = 1, .paid = 13000, .net = 12000},
                   "Banker wins  3 : 7   P Pair    Paid 13000 (net 12,000)", 0xFF8CD46A, "BIG WIN! +12,000 Gold"}),
    [](const auto& info) { return std::string(info.param.szName); });

// An error code from the server and the text the table shows for it.
struct CodeCase {
    int32_t nCode;
    const char* szText;
};
class BaccaratCodes : public CardTablesTest, public ::testing::WithParamInterface<CodeCase> {};

// An error shows its text at once, without a reveal, and leaves no hand behind. The rounds left
// are still taken from it, here 9 becoming 3.
TEST_P(BaccaratCodes, ShowTheirTextAndTakeTheRoundsLeft) {
    Open(BaccaratTableMsg{.roundsLeft = 9});
    Deal(BaccaratHandMsg{.result = GetParam().nCode, .roundsLeft = 3});
    EXPECT_EQ(TextOf(B().ui.lines[1]), GetParam().szText);
    EXPECT_EQ(ColourOf(B().ui.lines[1]), DimLabelColor(0xFFFF8A7A, g_nBrightness));
    EXPECT_EQ(B().handPresent, 0);
    EXPECT_EQ(B().roundsLeft, 3);
    // Searched for and not compared whole, because the rounds follow the deck text on the same
    // line.
    EXPECT_NE(TextOf(B().ui.lines[4]).find("   Rounds left today: 3"), std::string::npos);
    // A negative count of rounds with an error keeps the last one.
    Deal(BaccaratHandMsg{.result = GetParam().nCode, .roundsLeft = -1});
    EXPECT_EQ(B().roundsLeft, 3);
}

// 10 and -1 have no text of their own and share the one for a closed table.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaccaratCodes,
    ::testing::Values(CodeCase{2, "This currency is not available"}, CodeCase{3, "Bet out of range"},
                      CodeCase{4, "Not enough funds"}, CodeCase{5, "Please wait a moment"},
                      CodeCase{6, "Go back to the table and try again"}, CodeCase{7, "Balance would exceed the limit"},
                      CodeCase{8, "No rounds left today"}, CodeCase{9, "This bet is not offered right now"},
                      CodeCase{10, "The baccarat table is not open right now"},
                      CodeCase{-1, "The baccarat table is not open right now"}));

// The lines are written from the table message alone, before any hand. Equal pays on both pairs
// are shown once, as Pairs.
TEST_F(CardTablesTest, BaccaratInformationLines) {
    Open(BaccaratTableMsg{.decks = 6, .roundsLeft = -1});
    EXPECT_EQ(TextOf(B().ui.lines[2]), "Pays: Player 1:1  Banker 0.95:1  Tie 8:1  Pairs 11:1");
    EXPECT_EQ(TextOf(B().ui.lines[3]), "Return: Player 98.8%  Banker 98.9%  Tie 85.6%  Pairs 89.6%");
    EXPECT_EQ(TextOf(B().ui.lines[4]), "6 decks, reshuffled every round; a tie returns the player / banker bets");
    // 0 must be shown, as it tells the player that no round is left; only a negative count leaves
    // the text out.
    Open(BaccaratTableMsg{.roundsLeft = 0});
    EXPECT_EQ(TextOf(B().ui.lines[4]),
              "8 decks, reshuffled every round; a tie returns the player / banker bets   Rounds left today: 0");
}

// Picture slots are shared with other games, so 200 plus a bad card number could land on a real
// picture there.
TEST_F(CardTablesTest, BaccaratCardsOutsideTheDeckAskForNoPicture) {
    Open(BaccaratTableMsg{});
    // 252 is 200 + 52 and 299 is 200 + 99, the slots the bad cards of this hand would reach
    // without a range check. Filling them makes such a mistake visible.
    FillPicture(200);
    FillPicture(252); // the card back
    FillPicture(299); // the wing grid's picture
    FillPicture(260);
    // The counts are set by hand to 9 and INT_MIN while the lists hold two cards each, so card
    // numbers and counts are both out of range in one message.
    Deal(BaccaratHandMsg{.player = {0, 52}, .banker = {99, -1}, .playerCount = 9, .bankerCount = INT_MIN});
    EXPECT_EQ(B().playerCardCount, 2) << "a count outside 2..3 is 2";
    EXPECT_EQ(B().bankerCardCount, 2);
    RunUntil(kStart, kStart + 2000);
    // Sprites name these pictures by negative numbers, -30310 less the slot, so AS in slot 200 is
    // -30510.
    EXPECT_EQ(B().ui.cardPanels[0]->m_Sprite.m_nPicture, -30310 - 200);
    EXPECT_EQ(TextOf(B().ui.cardTexts[0]), "");
    // Places 1, 3 and 4 hold the cards 52, 99 and -1. They still take their turn in the reveal,
    // but show a question mark and no picture (-2).
    for (int k : {1, 3, 4}) {
        EXPECT_EQ(B().ui.cardPanels[k]->m_Sprite.m_nPicture, -2) << k;
        EXPECT_EQ(TextOf(B().ui.cardTexts[k]), "?") << k;
        EXPECT_TRUE(Shown(B().ui.cardPanels[k])) << k;
    }
    // The ace gives 1 and the bad cards add nothing to either side.
    EXPECT_EQ(TextOf(B().ui.sideLabels[0]), "Player  1");
    EXPECT_EQ(TextOf(B().ui.sideLabels[1]), "Banker  0");
}

// Closing in the middle of a reveal turns all cards at once, so the next open does not go on with
// an old animation.
TEST_F(CardTablesTest, BaccaratCloseShowsTheHandWholeOnTheNextOpen) {
    Open(BaccaratTableMsg{});
    Deal(ThirdPlayerCard());
    // Only one of the five cards is out when the window closes.
    Update(kStart);
    ClickB(61622);
    EXPECT_EQ(m_pScene->IsBaccaratWindowOpen(), 0);
    EXPECT_EQ(B().cardsRevealed, 5);
    // Long past the time the result would be due, a hidden window must neither write it nor mark
    // it as shown.
    Update(kStart + 5000);
    EXPECT_EQ(B().resultShown, 0) << "nothing runs while hidden";
    Open(BaccaratTableMsg{});
    EXPECT_TRUE(Shown(B().ui.cardPanels[2]));
    EXPECT_EQ(TextOf(B().ui.sideLabels[0]), "Player  7");
}

TEST_F(CardTablesTest, BaccaratRulesLines) {
    Open(BaccaratTableMsg{.roundsLeft = 4});
    CasinoRulesText text;
    m_pScene->AddBaccaratRules(text);
    // An assert and not an expect, because the checks below read lines up to index 6.
    ASSERT_GE(text.count, 7);
    EXPECT_STREQ(text.lines[0], "Bet on Player, Banker, Tie or the pairs; several spots per round.");
    EXPECT_STREQ(text.lines[3], "Pair: the first two cards of that side have the same rank.");
    char szPays[256];
    // The expected odds come from the shared casino formatter, so this line follows its format and
    // not that of FormatBaccaratOdds.
    char aszOdds[5][32];
    // Has to stay equal to the default pays of BaccaratTableMsg, as the table was opened with
    // them.
    const int32_t anPays[5] = {200, 195, 900, 1200, 1200};
    for (int i = 0; i < 5; ++i) {
        FormatCasinoOdds(aszOdds[i], sizeof(aszOdds[i]), anPays[i]);
    }
    std::snprintf(szPays, sizeof(szPays), "Pays: Player %s  Banker %s  Tie %s  P Pair %s  B Pair %s", aszOdds[0],
                  aszOdds[1], aszOdds[2], aszOdds[3], aszOdds[4]);
    EXPECT_STREQ(text.lines[4], szPays);
    EXPECT_STREQ(text.lines[5], "Return: Player 98.8%  Banker 98.9%  Tie 85.6%  Pairs 89.6%");
    // The table was opened with 4 rounds left, yet the rules give only the deck text; the count
    // belongs to the table's own line.
    EXPECT_STREQ(text.lines[6], "8 decks, reshuffled every round; a tie returns the player / banker bets");
    EXPECT_GE(text.count, 8) << "the bet limits follow";
}

} // namespace
