// The blackjack table on a field scene: the build, the table message, the bet clamp, the action requests
// and their hold, the hand messages with their reveal, countdown, results and codes, and every index of a
// message fed out of range.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "blackjack_fixture.h"
#include "core/startup_globals.h"
#include "rules/client_log.h"
#include "rules/string_table.h"
#include "world/kx_font2.h"

namespace {

using bjtest::BlackjackTest;
using bjtest::Hand;
using bjtest::Table;
using Actions = std::vector<std::vector<int32_t>>;

// Base time in milliseconds for the tests that move the clock; times below are written as offsets
// from it, so +900 in a note means kStart + 900.
constexpr uint32_t kStart = 100000;

// Reads the colour of the first label, so the text must own at least one. The result line is
// checked this way even when its text is empty, as in the code 10 case that takes the hand.
uint32_t ColourOf(const SText* p) {
    return p->m_aLabels[0].m_dwTextColor;
}

TEST_F(BlackjackTest, IsBuiltHiddenWithItsControls) {
    SControl* pRoot = m_pScene->m_pBlackjackWindow;
    EXPECT_EQ(pRoot->IsVisible(), 0);
    EXPECT_EQ(pRoot->GetControlId(), 61520);
    EXPECT_EQ(m_pScene->m_pControlContainer->FindControl(61520), pRoot);
    // Currencies, steps, actions, ranking, and the rules and history buttons of game 4.
    for (int32_t nId : {61521, 61523, 61524, 61529, 61530, 61534, 61535, 61766, 61574}) {
        EXPECT_NE(m_pScene->m_pControlContainer->FindControl(nId), nullptr) << nId;
    }
    // Each hand has twelve card slots, built up front and hidden. A longer count in a message has
    // to be cut to this number, which IndicesFromTheMessageOutOfRange checks.
    for (int j = 0; j < 12; ++j) {
        ASSERT_NE(S().m_apPlayerCardPanels[j], nullptr);
        EXPECT_EQ(S().m_apPlayerCardPanels[j]->IsVisible(), 0);
        EXPECT_EQ(S().m_apDealerCardTexts[j]->IsVisible(), 0);
    }
    // A second build keeps the first window.
    m_pScene->BuildBlackjackWindow();
    EXPECT_EQ(m_pScene->m_pBlackjackWindow, pRoot);
    // A new control container (the scene rebuilt) gets a window of its own, and the old state is gone.
    m_pScene->m_Blackjack.m_nBet = 777;
    // The window is looked up by id in the new container below, and the 777 set above is a marker:
    // if the rebuild kept the old state, the bet would still hold it.
    m_pScene->m_pControlContainer = std::make_unique<SControlContainer>(m_pScene);
    m_pScene->BuildBlackjackWindow();
    ASSERT_NE(m_pScene->m_pBlackjackWindow, nullptr);
    EXPECT_EQ(m_pScene->m_pControlContainer->FindControl(61520), m_pScene->m_pBlackjackWindow);
    EXPECT_EQ(m_pScene->m_Blackjack.m_nBet, 0);
    // The cached button pointers must be renewed together with the window, or they would go on
    // naming controls of the container just replaced.
    EXPECT_EQ(S().m_pDealButton, m_pScene->m_pControlContainer->FindControl(61530));
}

// Uses a scene of its own on which the build is never called, so the window and its texts are
// absent. Both message handlers and the control handler must still return 1, leave the state at
// zero and send no action.
TEST_F(BlackjackTest, NothingHappensBeforeTheBuild) {
    KXFieldScene scene;
    EXPECT_EQ(scene.OnReceiveBlackjackOpen(bjtest::TableMessage(Table{}).data()), 1);
    EXPECT_EQ(scene.OnReceiveBlackjackResult(bjtest::HandMessage(Hand{.player = {1}}).data()), 1);
    EXPECT_EQ(scene.OnBlackjackControl(61530), 1);
    scene.UpdateBlackjackWindow(5000);
    scene.RefreshBlackjackTexts();
    EXPECT_EQ(scene.m_Blackjack.m_nHandState, 0);
    EXPECT_EQ(scene.m_Blackjack.m_anCurrencyOpen[0], 0);
    EXPECT_TRUE(SentActions().empty());
}

// The two "Before" values are written into the state ahead of the table message; the last two are
// what must be left after it.
struct OpenCase {
    const char* szName;
    Table table;
    int32_t nCurrencyBefore;
    int32_t nBetBefore;
    int32_t nCurrency;
    int32_t nBet;
};
class BlackjackOpen : public BlackjackTest, public ::testing::WithParamInterface<OpenCase> {};

// The currency is settled first, since the limits are those of the chosen currency. With
// first_open, currency 0 is closed, index 2 is the first open one, and a bet of 0 rises to that
// currency's minimum of 1. An index outside 0 to 2 is replaced in the same way: 9 becomes 1 when
// only 1 is open. With nothing open the choice falls back to 0.
TEST_P(BlackjackOpen, ChoosesAnOpenCurrencyAndClampsTheBet) {
    const OpenCase& c = GetParam();
    S().m_nCurrency = c.nCurrencyBefore;
    S().m_nBet = c.nBetBefore;
    Open(c.table);
    EXPECT_EQ(S().m_nCurrency, c.nCurrency);
    EXPECT_EQ(S().m_nBet, c.nBet);
    EXPECT_EQ(m_pScene->m_pBlackjackWindow->IsVisible(), 1);
    for (int i = 0; i < 3; ++i) {
        // A non-zero flag counts as open, so the 7 in first_open shows its button just as a 1
        // would.
        EXPECT_EQ(Shown(S().m_apCurrencyButtons[i]), c.table.open[i] != 0) << i;
    }
}

// The maximum is applied after the minimum: in max_below_min_wins a bet of 0 is raised to 500 and
// then cut to 200. The names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BlackjackOpen,
                         ::testing::Values(OpenCase{"kept", Table{}, 1, 300, 1, 300},
                                           OpenCase{"first_open", Table{.open = {0, 0, 7}}, 0, 0, 2, 1},
                                           OpenCase{"none_open_gold", Table{.open = {0, 0, 0}}, 2, 0, 0, 100},
                                           OpenCase{"currency_out_of_range", Table{.open = {0, 1, 0}}, 9, 20, 1, 20},
                                           OpenCase{"negative_currency", Table{}, -3, 20, 0, 100},
                                           OpenCase{"bet_below_one_takes_min", Table{}, 0, 0, 0, 100},
                                           OpenCase{"bet_over_max", Table{}, 0, 90000, 0, 50000},
                                           OpenCase{"max_below_min_wins", Table{.min = {500, 0, 0}, .max = {200, 0, 0}},
                                                    0, 0, 0, 200}),
                         [](const auto& info) { return std::string(info.param.szName); });

// A table message is a fresh start: it drops a hand in the player's turn and also ends a wait for
// a reply. The flag is set by hand here so that the clearing can be seen without sending an
// action.
TEST_F(BlackjackTest, OpeningDuringTheTurnDropsTheHand) {
    Open();
    Deal(Hand{.player = {1, 2}, .dealer = {3, -1}});
    RunUntil(kStart, kStart + 1000);
    S().m_bAwaitingReply = 1;
    ASSERT_FALSE(Shown(S().m_pDealButton));
    Open();
    EXPECT_EQ(S().m_nHandState, 0);
    EXPECT_EQ(S().m_bAwaitingReply, 0);
    EXPECT_TRUE(Shown(S().m_pDealButton));
    EXPECT_FALSE(Shown(S().m_pHitButton));
}

// nId is the button clicked; nMin and nMax are the limits of currency 0, the one in use here.
struct StepCase {
    const char* szName;
    int32_t nBet;
    int32_t nId;
    int32_t nMin;
    int32_t nMax;
    int32_t nExpected;
};
class BlackjackSteps : public BlackjackTest, public ::testing::WithParamInterface<StepCase> {};

// The bet is written after Open, because the table message clamps it and would change the starting
// value. The click then has to step and clamp by itself: 800 - 1000 gives -200, which is raised to
// the minimum of 100.
TEST_P(BlackjackSteps, StepAndClamp) {
    const StepCase& c = GetParam();
    Open(Table{.min = {c.nMin, 1, 1}, .max = {c.nMax, 1, 1}});
    S().m_nBet = c.nBet;
    Click(c.nId);
    EXPECT_EQ(S().m_nBet, c.nExpected);
    char szLine[96];
    // The bet line prints plain numbers without thousands separators, unlike the paid amounts in
    // the result line. Three numbers of at most 11 characters and 20 of fixed text fit well within
    // the 96 bytes.
    std::snprintf(szLine, sizeof(szLine), "Bet: %d   (min %d, max %d)", c.nExpected, c.nMin, c.nMax);
    EXPECT_EQ(TextOf(S().m_pBetLine), szLine);
}

// In max_below_min the button for the minimum asks for 500 but the maximum of 200 still wins. The
// last two cases step by 10000 from 5 below INT_MAX and 5 above INT_MIN, where a plain 32-bit sum
// would overflow before the clamp could act.
INSTANTIATE_TEST_SUITE_P(Cases, BlackjackSteps,
                         ::testing::Values(StepCase{"minus_10000", 25000, 61524, 100, 50000, 15000},
                                           StepCase{"minus_1000_to_min", 800, 61525, 100, 50000, 100},
                                           StepCase{"plus_1000", 800, 61526, 100, 50000, 1800},
                                           StepCase{"plus_10000_to_max", 45000, 61527, 100, 50000, 50000},
                                           StepCase{"min", 45000, 61528, 100, 50000, 100},
                                           StepCase{"max", 100, 61529, 100, 50000, 50000},
                                           StepCase{"max_below_min", 100, 61528, 500, 200, 200},
                                           // No wrap at the ends of the type.
                                           StepCase{"top", INT_MAX - 5, 61527, 0, INT_MAX, INT_MAX},
                                           StepCase{"bottom", INT_MIN + 5, 61524, INT_MIN, 0, INT_MIN}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Changing the currency clamps the bet again: 20000 fits currency 0 but is cut to 9000, the
// maximum of currency 2. During the turn the switch is refused and the buttons are hidden, so the
// stake in play and the currency on screen stay together.
TEST_F(BlackjackTest, CurrencyButtonsTakeOnlyOpenCurrenciesOutsideTheTurn) {
    Open(Table{.open = {1, 0, 1}, .min = {100, 10, 5000}, .max = {50000, 5000, 9000}});
    S().m_nBet = 20000;
    Click(61522);
    EXPECT_EQ(S().m_nCurrency, 0) << "Cash is closed";
    Click(61523);
    EXPECT_EQ(S().m_nCurrency, 2);
    EXPECT_EQ(S().m_nBet, 9000);
    EXPECT_EQ(S().m_apCurrencyButtons[2]->m_bSelected, 1);
    EXPECT_EQ(S().m_apCurrencyButtons[0]->m_bSelected, 0);
    Deal(Hand{.currency = 2, .player = {1, 2}, .dealer = {3}});
    Click(61521);
    EXPECT_EQ(S().m_nCurrency, 2) << "the player's turn";
    EXPECT_FALSE(Shown(S().m_apCurrencyButtons[0]));
}

// An action is sent as three numbers: the action, the currency and the bet. After a send, further
// clicks are dropped for 3000 ms unless an answer arrives; the edge is tested at 2999 and 3000.
TEST_F(BlackjackTest, DealSendsTheActionAndHoldsForThreeSeconds) {
    Open();
    S().m_nBet = 2500;
    SetNow(kStart);
    S().m_pResultLine->SetText("old", 0);
    Click(61530);
    // Reading the sent actions also empties the list, which is why the next check can expect none.
    // The old result text is cleared by the click itself and does not wait for the answer.
    EXPECT_EQ(SentActions(), (Actions{{0, 0, 2500}}));
    EXPECT_EQ(TextOf(S().m_pResultLine), "");
    SetNow(kStart + 2999);
    Click(61530);
    EXPECT_TRUE(SentActions().empty());
    SetNow(kStart + 3000);
    Click(61530);
    EXPECT_EQ(SentActions(), (Actions{{0, 0, 2500}}));
    // An answer ends the hold at once.
    m_pScene->OnReceiveBlackjackResult(bjtest::HandMessage(Hand{.result = 5}).data());
    // The second deal went out at +3000 and would hold until +6000. The answer, although a refusal
    // with code 5, lifts the hold, so a click 1 ms later is sent.
    SetNow(kStart + 3001);
    Click(61530);
    EXPECT_EQ(SentActions().size(), 1u);
}

// nState is the hand state in the message, 1 for the player's turn and 2 for a settled hand.
// bRevealed tells whether the cards are run out before the click, and an empty list in sent means
// that the click must be ignored.
struct ActionCase {
    const char* szName;
    int32_t nId;
    int32_t nState;
    bool bRevealed;
    Actions sent;
};
class BlackjackActions : public BlackjackTest, public ::testing::WithParamInterface<ActionCase> {};

// Both conditions must hold for a send: the state fits the action and the reveal is over. Hit,
// stand and double need state 1; a deal is refused in state 1 and, while cards are still coming,
// in state 2 as well. The currency 1 in the expected actions comes from the hand message.
TEST_P(BlackjackActions, SendOnlyInTheirStateAfterTheReveal) {
    const ActionCase& c = GetParam();
    Open();
    S().m_nBet = 700;
    SetNow(kStart);
    Deal(Hand{.state = c.nState, .currency = 1, .stake = 700, .player = {1, 2}, .dealer = {3, -1}, .doubleAllowed = 1});
    if (c.bRevealed) {
        // Four cards come at +0, +300, +600 and +900, so +1200 lies past the last one.
        RunUntil(kStart, kStart + 1200);
    }
    // Discards what was sent before the click, so that the check below sees the click alone.
    Sent();
    Click(c.nId);
    EXPECT_EQ(SentActions(), c.sent);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlackjackActions,
                         ::testing::Values(ActionCase{"hit", 61531, 1, true, {{1, 1, 700}}},
                                           ActionCase{"stand", 61532, 1, true, {{2, 1, 700}}},
                                           ActionCase{"double", 61533, 1, true, {{3, 1, 700}}},
                                           ActionCase{"hit_while_revealing", 61531, 1, false, {}},
                                           ActionCase{"stand_when_settled", 61532, 2, true, {}},
                                           ActionCase{"deal_in_turn", 61530, 1, true, {}},
                                           ActionCase{"deal_while_revealing", 61530, 2, false, {}},
                                           ActionCase{"deal_when_settled", 61530, 2, true, {{0, 1, 700}}}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Cards appear 300 ms apart in the order player, dealer, player, dealer; the rest of one hand after the
// other's are all out.
struct RevealCase {
    const char* szName;
    int32_t nPlayer;
    int32_t nDealer;
    // Each pair holds the player's and the dealer's shown counts. For four and one, the order is
    // player, dealer, player, player, player, since the dealer has nothing left after the second
    // step.
    std::vector<std::pair<int32_t, int32_t>> vShownAfterEachStep; // after now, +300, +600 ...
};
class BlackjackReveal : public BlackjackTest, public ::testing::WithParamInterface<RevealCase> {};

// The message alone shows no card; the first one comes with the first update, even at the same
// time as the message. After that, each step is tried 1 ms early and then exactly on time.
TEST_P(BlackjackReveal, RevealsOneCardEvery300Ms) {
    const RevealCase& c = GetParam();
    Open();
    SetNow(kStart);
    Hand h;
    h.player.assign(size_t(c.nPlayer), 5);
    h.dealer.assign(size_t(c.nDealer), 6);
    Deal(h);
    EXPECT_EQ(S().m_nPlayerCardsShown, 0);
    for (size_t i = 0; i < c.vShownAfterEachStep.size(); ++i) {
        const uint32_t t = kStart + 300 * uint32_t(i);
        if (i > 0) {
            Update(t - 1);
            // The first card comes at step 0, so just before step i there are i cards out: at +599
            // these are the cards of +0 and +300.
            EXPECT_EQ(S().m_nPlayerCardsShown + S().m_nDealerCardsShown, int32_t(i)) << "1 ms early, step " << i;
        }
        Update(t);
        EXPECT_EQ(S().m_nPlayerCardsShown, c.vShownAfterEachStep[i].first) << i;
        EXPECT_EQ(S().m_nDealerCardsShown, c.vShownAfterEachStep[i].second) << i;
    }
    // A late update must not push the counts past the size of the hands.
    Update(kStart + 300 * uint32_t(c.vShownAfterEachStep.size()) + 5000);
    EXPECT_EQ(S().m_nPlayerCardsShown, c.nPlayer);
    EXPECT_EQ(S().m_nDealerCardsShown, c.nDealer);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlackjackReveal,
                         ::testing::Values(RevealCase{"two_and_two", 2, 2, {{1, 0}, {1, 1}, {2, 1}, {2, 2}}},
                                           RevealCase{
                                               "player_has_more", 4, 1, {{1, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
                                           RevealCase{"dealer_has_more", 1, 3, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
                                           RevealCase{"dealer_only", 0, 2, {{0, 1}, {0, 2}}}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The dealer's number follows the cards turned so far: one ace is 11, two are 11 + 1 = 12, and the
// face-down -1 adds nothing. The player's number waits for the end of the reveal. A soft 17 reads
// "7/17", the total less 10 and the total, while a soft 21 reads just "21".
TEST_F(BlackjackTest, HandLinesFollowTheReveal) {
    Open();
    SetNow(kStart);
    // Player: ace of spades and six of hearts (soft 17); dealer: ace, ace face up, then one face down.
    Deal(Hand{.player = {0, 18}, .dealer = {13, 26, -1}, .total = 17, .soft = 1, .doubleAllowed = 1});
    EXPECT_EQ(TextOf(S().m_pDealerLine), "Dealer  0") << "no dealer card out yet";
    EXPECT_EQ(TextOf(S().m_pPlayerLine), "You  ");
    Update(kStart);       // player 1
    Update(kStart + 300); // dealer 1
    EXPECT_EQ(TextOf(S().m_pDealerLine), "Dealer  11");
    EXPECT_EQ(TextOf(S().m_pPlayerLine), "You  ") << "still revealing";
    EXPECT_FALSE(Shown(S().m_pHitButton));
    Update(kStart + 600); // player 2
    Update(kStart + 900); // dealer 2: two aces
    EXPECT_EQ(TextOf(S().m_pDealerLine), "Dealer  12");
    Update(kStart + 1200); // dealer 3, face down
    EXPECT_EQ(TextOf(S().m_pDealerLine), "Dealer  12");
    EXPECT_EQ(TextOf(S().m_pPlayerLine), "You  7/17");
    EXPECT_TRUE(Shown(S().m_pHitButton));
    EXPECT_TRUE(Shown(S().m_pStandButton));
    EXPECT_TRUE(Shown(S().m_pDoubleButton));
    EXPECT_FALSE(Shown(S().m_pDealButton));
    // A hit: the hand grows, the shown cards stay, the new card reveals.
    Deal(Hand{.player = {0, 18, 3}, .dealer = {13, 26, -1}, .total = 21, .soft = 1});
    EXPECT_EQ(S().m_nPlayerCardsShown, 2);
    EXPECT_EQ(S().m_nDealerCardsShown, 3);
    // Only 100 ms have passed since the last card, yet the new one is out: the reveal of a new
    // message starts with the next update and does not wait out the old 300 ms step.
    Update(kStart + 1300);
    EXPECT_EQ(TextOf(S().m_pPlayerLine), "You  21");
    EXPECT_FALSE(Shown(S().m_pDoubleButton)) << "double no longer allowed";
}

// A card's picture is at 200 plus its index, and the back is at 252; the sprite number is -30310
// less that slot, or -2 for no picture. Card 60 would land on slot 260, which is filled on
// purpose: the card must be refused by its own range and shown as "?". Card 7 is valid but has no
// picture, so its name "8S" stands in.
TEST_F(BlackjackTest, CardsShowPicturesOrTheirNames) {
    Open();
    FillPicture(200 + 5);
    FillPicture(252);
    FillPicture(260); // another picture past the deck: never used for a card
    SetNow(kStart);
    Deal(Hand{.player = {5, 60}, .dealer = {-1, 7}, .total = 12});
    RunUntil(kStart, kStart + 1000);
    EXPECT_EQ(S().m_apPlayerCardPanels[0]->m_Sprite.m_nPicture, -30310 - 205);
    EXPECT_EQ(TextOf(S().m_apPlayerCardTexts[0]), "");
    EXPECT_EQ(S().m_apPlayerCardPanels[1]->m_Sprite.m_nPicture, -2);
    EXPECT_EQ(TextOf(S().m_apPlayerCardTexts[1]), "?");
    EXPECT_EQ(S().m_apDealerCardPanels[0]->m_Sprite.m_nPicture, -30310 - 252);
    EXPECT_EQ(S().m_apDealerCardPanels[1]->m_Sprite.m_nPicture, -2) << "no picture loaded";
    EXPECT_EQ(TextOf(S().m_apDealerCardTexts[1]), "8S");
    EXPECT_TRUE(Shown(S().m_apDealerCardTexts[1]));
    EXPECT_FALSE(Shown(S().m_apPlayerCardPanels[2]));
}

// Counts are clamped to 0 and 12 before they are used as loop bounds or indices, so 40 and INT_MAX
// give 12, and -3 and INT_MIN give 0. A currency outside 0 to 2 leaves 0 in place, while the valid
// 2 at the end is taken.
TEST_F(BlackjackTest, IndicesFromTheMessageOutOfRange) {
    Open();
    SetNow(kStart);
    std::vector<int32_t> vMany(12, 1);
    Deal(Hand{.currency = 7, .player = vMany, .dealer = vMany, .playerCount = 40, .dealerCount = INT_MAX});
    EXPECT_EQ(S().m_nCurrency, 0);
    EXPECT_EQ(S().m_nPlayerCardCount, 12);
    EXPECT_EQ(S().m_nDealerCardCount, 12);
    // The 24th card comes at +6900, that is 23 steps of 300 ms, so the run to +7200 covers the
    // whole reveal.
    RunUntil(kStart, kStart + 24 * 300);
    EXPECT_EQ(S().m_nPlayerCardsShown, 12);
    EXPECT_TRUE(Shown(S().m_apPlayerCardPanels[11]));
    Deal(Hand{.state = 2, .currency = -4, .player = {1}, .dealer = {2}, .playerCount = -3, .dealerCount = INT_MIN});
    EXPECT_EQ(S().m_nCurrency, 0);
    EXPECT_EQ(S().m_nPlayerCardCount, 0);
    EXPECT_EQ(S().m_nDealerCardCount, 0);
    // With no dealer cards the number is left out, unlike the "Dealer  0" of a hand whose cards
    // are still to come.
    EXPECT_EQ(TextOf(S().m_pDealerLine), "Dealer  ");
    EXPECT_FALSE(Shown(S().m_apPlayerCardPanels[0]));
    Deal(Hand{.currency = 2, .player = {1}, .dealer = {2}});
    EXPECT_EQ(S().m_nCurrency, 2);
}

// The hand arrives at +250 with 3 seconds. At +1249, 999 ms later, the line still says 3; the
// update at +2000 brings it to 2.
TEST_F(BlackjackTest, CountdownMovesOncePerSecondAndStopsAtZero) {
    Open(Table{.roundsLeft = 4});
    SetNow(kStart + 250);
    Deal(Hand{.player = {1, 2}, .dealer = {3}, .autoStand = 3});
    RunUntil(kStart + 250, kStart + 1000);
    const std::string strInfo = TextOf(S().m_pInfoLine);
    EXPECT_NE(strInfo.find("   Auto stand in 3 s"), std::string::npos) << strInfo;
    // The table has 4 rounds left, but during the turn the countdown is shown without them.
    EXPECT_EQ(strInfo.find("Rounds left"), std::string::npos);
    Update(kStart + 1249);
    EXPECT_NE(TextOf(S().m_pInfoLine).find("Auto stand in 3 s"), std::string::npos);
    Update(kStart + 2000);
    EXPECT_NE(TextOf(S().m_pInfoLine).find("Auto stand in 2 s"), std::string::npos) << TextOf(S().m_pInfoLine);
    // The text moves only when the second changes.
    S().m_pInfoLine->SetText("kept", 0);
    // This is 990 ms after the update that last moved the countdown, so the line must not be
    // written again and the marker text stays.
    Update(kStart + 2990);
    EXPECT_EQ(TextOf(S().m_pInfoLine), "kept");
    // One long gap uses up more seconds than are left; the countdown stops at 0 and does not go
    // negative.
    Update(kStart + 9000);
    EXPECT_NE(TextOf(S().m_pInfoLine).find("Auto stand in 0 s"), std::string::npos) << TextOf(S().m_pInfoLine);
}

struct InfoCase {
    const char* szName;
    Table table;
    const char* szInfo;
};
class BlackjackInfo : public BlackjackTest, public ::testing::WithParamInterface<InfoCase> {};

// The pay is in hundredths of the stake and includes the stake: 220 returns 2.2 times the bet, a
// win of 1.2, hence 6:5. The return is in tenths of a percent, so 975 reads 97.5% and 5 reads
// 0.5%.
TEST_P(BlackjackInfo, ShowsThePayTheRuleTheReturnAndTheRounds) {
    Open(GetParam().table);
    EXPECT_EQ(TextOf(S().m_pInfoLine), GetParam().szInfo);
}

// A pay of 221 reads 3:2, the text used when the pay is not 220. A soft 17 flag of 9 counts as
// set. Zero rounds left are still printed, whereas the first case, which leaves the rounds at
// their default, has no such part.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlackjackInfo,
    ::testing::Values(InfoCase{"six_to_five", Table{.pay = 220, .soft17 = 1, .returnRate = 975},
                               "Blackjack pays 6:5   dealer hits soft 17   return 97.5%"},
                      InfoCase{"three_to_two", Table{.pay = 250, .returnRate = 1000, .roundsLeft = 0},
                               "Blackjack pays 3:2   dealer stands soft 17   return 100.0%   Rounds left today: 0"},
                      InfoCase{"other_pay", Table{.pay = 221, .soft17 = 9, .returnRate = 5, .roundsLeft = 12},
                               "Blackjack pays 3:2   dealer hits soft 17   return 0.5%   Rounds left today: 12"}),
    [](const auto& info) { return std::string(info.param.szName); });

// nPaid is the whole sum paid back, stake included, so the net shown is nPaid - nStake. dwColour
// is the colour before the brightness is applied.
struct ResultCase {
    const char* szName;
    int32_t nOutcome;
    int32_t nStake;
    int32_t nPaid;
    uint32_t bStood;
    const char* szText;
    uint32_t dwColour;
    const char* szBanner;
};
class BlackjackResult : public BlackjackTest, public ::testing::WithParamInterface<ResultCase> {};

// The log sink below is a lambda without captures, so it needs a string outside the test to write
// to.
std::string g_strBlackjackLog;

TEST_F(BlackjackTest, TheSettledHandIsLoggedOnceWhenItsResultShows) {
    g_strBlackjackLog.clear();
    SetClientLogLineSink([](const char* pText, size_t uLength) { g_strBlackjackLog.append(pText, uLength); });
    Open();
    SetNow(kStart);
    Deal(Hand{.state = 1, .currency = 1, .stake = 100, .player = {1, 2}, .dealer = {3}});
    RunUntil(kStart, kStart + 1500);
    EXPECT_EQ(g_strBlackjackLog.find("Blackjack:"), std::string::npos) << "a hand in play is not settled";
    m_pScene->OnReceiveBlackjackResult(
        bjtest::HandMessage(Hand{.state = 2, .currency = 1, .stake = 100, .player = {1, 2}, .dealer = {3, 4}}).data());
    // The settled message adds one dealer card. The result waits until the cards are out and then
    // for a later frame, so this update turns the card and logs nothing.
    Update(kStart + 1500);
    EXPECT_EQ(g_strBlackjackLog.find("Blackjack:"), std::string::npos) << "this frame turns the dealer's card";
    RunUntil(kStart + 1510, kStart + 4000);
    // The sink is removed before the last check, so that later tests do not go on writing to this
    // string.
    SetClientLogLineSink(nullptr);
    // Compares the whole log, so a second line from one of the many later frames would fail the
    // test.
    EXPECT_EQ(g_strBlackjackLog, "Blackjack: the hand is settled\r\n");
}

// The settled state arrives at once, but the line, its colour and the banner are held back until
// the fourth card is out at +900. Showing the line early would give away the dealer's hand.
TEST_P(BlackjackResult, ShowsTheLineAndTheBannerAfterTheReveal) {
    const ResultCase& c = GetParam();
    Open();
    SetNow(kStart);
    Deal(Hand{.state = 2,
              .currency = 1,
              .stake = c.nStake,
              .player = {1, 2},
              .dealer = {3, 4},
              .outcome = c.nOutcome,
              .paid = c.nPaid,
              .stoodAutomatically = c.bStood});
    RunUntil(kStart, kStart + 890);
    EXPECT_EQ(TextOf(S().m_pResultLine), "") << "the last card comes at +900";
    EXPECT_EQ(S().m_bResultShown, 0);
    RunUntil(kStart + 900, kStart + 1500);
    EXPECT_EQ(TextOf(S().m_pResultLine), c.szText);
    // Label colours are dimmed by the current brightness when set, so the expected colour goes
    // through the same function.
    EXPECT_EQ(ColourOf(S().m_pResultLine), DimLabelColor(c.dwColour, g_nBrightness));
    EXPECT_EQ(S().m_nHandState, 2);
    ASSERT_NE(g_CasinoResultBanner.Window(), nullptr);
    EXPECT_EQ(g_CasinoResultBanner.Window()->IsVisible(), 1);
    EXPECT_EQ(g_CasinoResultBanner.anchor, m_pScene->m_pBlackjackWindow);
    EXPECT_STREQ(g_CasinoResultBanner.Text()->GetText(), c.szBanner);
    EXPECT_TRUE(Shown(S().m_pDealButton));
    // Once only.
    S().m_pResultLine->SetText("kept", 0);
    // The marker text survives another update, which proves that the result is not written a
    // second time.
    Update(kStart + 3000);
    EXPECT_EQ(TextOf(S().m_pResultLine), "kept");
}

// The net is paid less stake: 2500 - 1000 gives +1,500 for a blackjack. An outcome without a text
// of its own, such as 99, reads as a loss. In extreme_net the net is 2147483647 + 2147483648 =
// 4294967295, which does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlackjackResult,
    ::testing::Values(
        ResultCase{"win", 1, 1000, 2000, 0, "Paid 2,000 (net +1,000)", 0xFF7CFF7C, "WIN +1,000 Cash"},
        ResultCase{"blackjack", 4, 1000, 2500, 0, "Blackjack! Paid 2,500 (net +1,500)", 0xFF7CFF7C, "WIN +1,500 Cash"},
        ResultCase{"dealer_busts", 6, 10, 20, 0, "Dealer busts - paid 20 (net +10)", 0xFF7CFF7C, "WIN +10 Cash"},
        ResultCase{"push", 3, 1000, 1000, 0, "Push - your bet 1000 is returned", 0xFFFFE070, "PUSH - stake returned"},
        ResultCase{"bust", 5, 1000, 0, 0, "Bust (-1000)", 0xFFB0B0B0, "LOSE -1,000 Cash"},
        ResultCase{"dealer_blackjack", 7, 500, 0, 0, "Dealer has blackjack (-500)", 0xFFB0B0B0, "LOSE -500 Cash"},
        ResultCase{"lose", 2, 500, 0, 0, "No win (-500)", 0xFFB0B0B0, "LOSE -500 Cash"},
        ResultCase{"unknown_outcome", 99, 500, 0, 0, "No win (-500)", 0xFFB0B0B0, "LOSE -500 Cash"},
        ResultCase{"stood_on_time_out", 2, 500, 0, 1, "No win (-500)   Time ran out - the hand was stood automatically",
                   0xFFB0B0B0, "LOSE -500 Cash"},
        // The net in 64 bits: paid and stake at the ends of the type.
        ResultCase{"extreme_net", 1, INT_MIN, INT_MAX, 0, "Paid 2,147,483,647 (net +4,294,967,295)", 0xFF7CFF7C,
                   "WIN +4,294,967,295 Cash"}),
    [](const auto& info) { return std::string(info.param.szName); });

// nCode is the result code of the hand message and nState the hand state sent with it. bTaken
// tells whether the cards in the message must replace the hand on screen.
struct CodeCase {
    const char* szName;
    int32_t nCode;
    int32_t nState;
    const char* szText;
    bool bTaken;
};
class BlackjackCodes : public BlackjackTest, public ::testing::WithParamInterface<CodeCase> {};

// The window is hidden first, so it can be seen that a refusal does not bring it back while a hand
// that is taken does. Each message carries cards, even with a refusal, and these must be ignored
// unless the code is 10 and the state is 1. The wait for a reply ends in both cases.
TEST_P(BlackjackCodes, ShowTheirTextAndLeaveTheHand) {
    const CodeCase& c = GetParam();
    Open();
    m_pScene->m_pBlackjackWindow->SetVisible(0);
    S().m_bAwaitingReply = 1;
    Deal(Hand{.result = c.nCode, .state = c.nState, .player = {1, 2, 3}, .dealer = {4}});
    EXPECT_EQ(S().m_bAwaitingReply, 0);
    EXPECT_EQ(S().m_nPlayerCardCount, c.bTaken ? 3 : 0);
    EXPECT_EQ(S().m_nHandState, c.bTaken ? 1 : 0);
    EXPECT_EQ(m_pScene->m_pBlackjackWindow->IsVisible(), c.bTaken ? 1 : 0);
    EXPECT_EQ(ColourOf(S().m_pResultLine), DimLabelColor(0xFFFF8A7A, g_nBrightness));
    EXPECT_EQ(TextOf(S().m_pResultLine), c.bTaken ? "" : c.szText);
}

// An unknown code such as -77 falls back to the text of code 9, and its state of 1 is not enough
// for the hand to be taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlackjackCodes,
    ::testing::Values(CodeCase{"currency", 2, 1, "This currency is not available", false},
                      CodeCase{"range", 3, 0, "Bet out of range", false},
                      CodeCase{"funds", 4, 0, "Not enough funds", false},
                      CodeCase{"wait", 5, 0, "Please wait a moment", false},
                      CodeCase{"go_back", 6, 0, "Go back to the table and try again", false},
                      CodeCase{"limit", 7, 0, "Balance would exceed the limit", false},
                      CodeCase{"rounds", 8, 0, "No rounds left today", false},
                      CodeCase{"closed", 9, 0, "The blackjack table is not open right now", false},
                      CodeCase{"unknown", -77, 1, "The blackjack table is not open right now", false},
                      CodeCase{"hand_in_play_settled", 10, 2, "Finish the current hand first", false},
                      // The hand in play comes with the code and is a new hand here, so its line starts empty.
                      CodeCase{"hand_in_play_taken", 10, 1, "", true}),
    [](const auto& info) { return std::string(info.param.szName); });

// The second message repeats the cards already on the table, so it is not treated as a new hand
// and the line with the refusal is not emptied. This is the counterpart of hand_in_play_taken
// above.
TEST_F(BlackjackTest, HandInPlayCodeKeepsItsTextForTheSameHand) {
    Open();
    SetNow(kStart);
    Deal(Hand{.player = {1, 2}, .dealer = {3}});
    Deal(Hand{.result = 10, .player = {1, 2}, .dealer = {3}});
    EXPECT_EQ(TextOf(S().m_pResultLine), "Finish the current hand first");
    EXPECT_EQ(S().m_nPlayerCardCount, 2);
}

// One of five cards is out when the window is closed. Closing completes the reveal at once, so no
// cards are left to turn when the window returns, but the result is kept for the first update with
// the window visible.
TEST_F(BlackjackTest, CloseMidRevealShowsEverythingWhenShownAgain) {
    Open();
    SetNow(kStart);
    Deal(Hand{.state = 2, .player = {1, 2, 3}, .dealer = {4, 5}, .outcome = 5});
    Update(kStart);
    Click(61534);
    EXPECT_EQ(m_pScene->m_pBlackjackWindow->IsVisible(), 0);
    EXPECT_EQ(S().m_nHandState, 2);
    EXPECT_EQ(S().m_nPlayerCardsShown, 3);
    EXPECT_EQ(S().m_nDealerCardsShown, 2);
    Update(kStart + 5000);
    EXPECT_EQ(S().m_bResultShown, 0) << "hidden: no update";
    m_pScene->m_pBlackjackWindow->SetVisible(1);
    Update(kStart + 5010);
    EXPECT_EQ(S().m_bResultShown, 1);
    EXPECT_EQ(TextOf(S().m_pResultLine), "Bust (-1000)");
}

// A text from the string table is used as a format only if its conversions match the arguments.
// The bet line passes three integers, so "%s" would take a number for a pointer, and "%n" would
// write through one. Both must give way to the built-in English text.
TEST_F(BlackjackTest, DataTextsThatDoNotFitTheirArgumentsFallBack) {
    SetStringTableEntry(2122, "Bet %s %s");
    SetStringTableEntry(2299, "Bust %d %d %n");
    // The entries are replaced before this call because opening the table already writes the bet
    // line.
    Open();
    EXPECT_EQ(TextOf(S().m_pBetLine), "Bet: 100   (min 100, max 50000)");
    SetNow(kStart);
    Deal(Hand{.state = 2, .stake = 40, .player = {1}, .dealer = {2}, .outcome = 5});
    RunUntil(kStart, kStart + 700);
    EXPECT_EQ(TextOf(S().m_pResultLine), "Bust (-40)");
    // The string table is shared by the tests of the program, so the two bad formats are
    // overwritten here and do not reach later ones.
    SetStringTableEntry(2122, "");
    SetStringTableEntry(2299, "");
}

} // namespace
