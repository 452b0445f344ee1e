// The Hi-Lo table: the card, multiplier and collect helpers, and the table on a field scene (the build,
// the table message, the bet clamp, the deal, guess and collect requests and their hold, the hand with
// its reveal 350 ms after each answer, the 13-card row, the countdown, the step results and banner, the
// error codes, the rules lines and every index of a message fed out of range).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "card_tables_fixture.h"
#include "casino/gamble_ranking.h"
#include "core/startup_globals.h"

namespace {

using cardtest::CardTablesTest;
using cardtest::HiLoHandMsg;
using cardtest::HiLoTableMsg;
using Sends = std::vector<std::vector<int32_t>>;
// Base of the scripted clock in milliseconds. Times in this file are written as offsets from it,
// so kStart + 1350 reads as 350 ms after an answer taken at kStart + 1000.
constexpr uint32_t kStart = 100000;

// A multiplier as the table stores it, in ten-thousandths (10000 is x1.00), with the text expected
// for it.
struct MultiplierCase {
    int32_t nValue;
    const char* szText;
};
class HiLoMultiplier : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(HiLoMultiplier, ReadsTwoDecimals) {
    char sz[24];
    FormatHiLoMultiplier(sz, sizeof(sz), GetParam().nValue);
    EXPECT_STREQ(sz, GetParam().szText);
}

// The digits after the second decimal are cut, not rounded: 12345 is 1.2345 and reads 1.23, and
// 10099 is 1.0099 and reads 1.00. INT_MAX gives 214748.3647, which shows that the whole part has
// no narrower limit of its own.
INSTANTIATE_TEST_SUITE_P(Cases, HiLoMultiplier,
                         ::testing::Values(MultiplierCase{10000, "1.00"}, MultiplierCase{12345, "1.23"},
                                           MultiplierCase{10099, "1.00"}, MultiplierCase{125000, "12.50"},
                                           MultiplierCase{0, "0.00"}, MultiplierCase{INT_MAX, "214748.36"}));

// Stake, multiplier in ten-thousandths and payout limit, with the amount a collect would pay.
// nAmount is 64-bit because the product of two large int32 values does not fit in 32 bits.
struct CollectCase {
    const char* szName;
    int32_t nStake;
    int32_t nMultiplier;
    int32_t nLimit;
    int64_t nAmount;
};
class HiLoCollect : public ::testing::TestWithParam<CollectCase> {};

// The three fields set here are the whole input of the calculation, so it can be checked on a bare
// HiLoTable without a scene or a window.
TEST_P(HiLoCollect, IsStakeTimesMultiplierUnderTheLimit) {
    const CollectCase& c = GetParam();
    HiLoTable t;
    t.stake = c.nStake;
    t.multiplier = c.nMultiplier;
    t.payoutLimit = c.nLimit;
    EXPECT_EQ(GetHiLoCollectAmount(t), c.nAmount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HiLoCollect,
    ::testing::Values(CollectCase{"even", 1000, 10000, 0, 1000}, CollectCase{"rounded_down", 333, 15000, 0, 499},
                      CollectCase{"no_limit_uncapped", 100000, 500000, 0, 5000000},
                      CollectCase{"negative_limit_uncapped", 1000, 30000, -1, 3000},
                      CollectCase{"capped", 100000, 500000, 200000, 200000},
                      CollectCase{"limit_above", 1000, 20000, 5000, 2000},
                      CollectCase{"sixty_four_bits", INT_MAX, INT_MAX, 0, int64_t(INT_MAX) * INT_MAX / 10000}),
    [](const auto& info) { return std::string(info.param.szName); });

// A card number is suit x 13 + rank, with the ace as rank 0. 22 is 13 + 9, the ten of the second
// suit (10H), and 51 is 39 + 12, the king of the fourth (KC). Numbers outside 0..51 read "?".
TEST(HiLoCards, NamesAndPictures) {
    char sz[16];
    const std::pair<int32_t, const char*> aCases[] = {{0, "AS"}, {12, "KS"}, {22, "10H"}, {51, "KC"},
                                                      {52, "?"}, {-1, "?"},  {99, "?"}};
    for (const auto& [nCard, szName] : aCases) {
        FormatHiLoCardName(sz, sizeof(sz), nCard);
        EXPECT_STREQ(sz, szName) << nCard;
        // The deck's pictures take indices 200..251 in card order. -1 stands for no picture, so a
        // bad card number must not be turned into an index next to that range.
        EXPECT_EQ(GetHiLoCardPicture(nCard), nCard >= 0 && nCard <= 51 ? 200 + nCard : -1) << nCard;
    }
}

TEST_F(CardTablesTest, HiLoIsBuiltHiddenWithItsControls) {
    CasinoSharedWindow* pRoot = H().root.Get();
    EXPECT_EQ(pRoot->IsVisible(), 0);
    EXPECT_EQ(m_pScene->m_pControlContainer->FindControl(61660), pRoot);
    for (int32_t nId : {61661, 61663, 61664, 61669, 61670, 61671, 61672, 61673, 61674, 61675, 61768, 61576}) {
        EXPECT_NE(m_pScene->m_pControlContainer->FindControl(nId), nullptr) << nId;
    }
    for (int i = 0; i < 13; ++i) {
        EXPECT_FALSE(Shown(H().ui.cardPanels[i]));
    }
    // A second build while the window exists must leave it alone. The same root pointer shows that
    // no second window was made.
    m_pScene->BuildHiLoWindow();
    EXPECT_EQ(H().root.Get(), pRoot);
}

// Reset takes the window handle away. The handlers must still return 1 and must not touch the
// missing controls.
TEST_F(CardTablesTest, HiLoDoesNothingBeforeTheBuild) {
    H().Reset();
    EXPECT_EQ(m_pScene->OnReceiveHiLoOpen(cardtest::Message(HiLoTableMsg{}).data()), 1);
    // The hold is released by the result message even when there is no window to show it in;
    // otherwise a request sent earlier would go on blocking the buttons.
    H().awaitingReply = 1;
    EXPECT_EQ(m_pScene->OnReceiveHiLoResult(cardtest::Message(HiLoHandMsg{}).data()), 1);
    EXPECT_EQ(H().awaitingReply, 0);
    EXPECT_EQ(m_pScene->OnHiLoControl(61670), 1);
    m_pScene->UpdateHiLoWindow(kStart + 5000);
    m_pScene->RefreshHiLoTexts();
    EXPECT_EQ(H().handState, 0);
    EXPECT_EQ(m_pScene->IsHiLoWindowOpen(), 0);
    EXPECT_TRUE(SentOf(MSG_HiLoGuess, 24).empty());
}

// The open message starts the table afresh: it replaces a currency that is not offered, brings the
// bet back into range and forgets a hand in play together with its pending request.
TEST_F(CardTablesTest, HiLoOpenChoosesACurrencyAndDropsAHandInPlay) {
    // Values left from an earlier visit: currency 1 is switched off by the message below, and
    // 90000 is above the maximum of 50000.
    H().currency = 1;
    H().bet = 90000;
    Open(HiLoTableMsg{.open = {1, 0, 1}});
    EXPECT_EQ(H().currency, 0);
    EXPECT_EQ(H().bet, 100) << "outside the range: the minimum";
    EXPECT_EQ(m_pScene->IsHiLoWindowOpen(), 1);
    EXPECT_EQ(m_pScene->GetCasinoIndex(), 6);
    EXPECT_FALSE(Shown(H().ui.currencyButtons[1]));
    // Three cards in the first message of a hand: the first two count as shown at once and the
    // third comes with the next update, so one Update is enough for panel 2.
    Deal(HiLoHandMsg{.cards = {5, 6, 7}});
    Update(kStart);
    ASSERT_TRUE(Shown(H().ui.cardPanels[2]));
    ASSERT_FALSE(Shown(H().ui.dealButton));
    // Set by hand to stand for a request whose answer has not come when the table is opened again.
    H().awaitingReply = 1;
    Open(HiLoTableMsg{});
    EXPECT_EQ(H().handState, 0);
    EXPECT_EQ(H().cardCount, 0);
    EXPECT_EQ(H().awaitingReply, 0);
    EXPECT_FALSE(Shown(H().ui.cardPanels[0]));
    EXPECT_TRUE(Shown(H().ui.dealButton));
    EXPECT_FALSE(Shown(H().ui.higherButton));
    EXPECT_EQ(TextOf(H().ui.stepLine), "");
}

struct StepCase {
    const char* szName;
    int32_t nBet;
    int32_t nId;
    int32_t nExpected;
};
// Runs the bet buttons from a given bet against the default limits of 100 and 50000.
class HiLoBetSteps : public CardTablesTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(HiLoBetSteps, StepAndClamp) {
    const StepCase& c = GetParam();
    Open(HiLoTableMsg{});
    // Set after Open, because opening the table replaces a bet outside the range and would hide
    // the case under test.
    H().bet = c.nBet;
    ClickH(c.nId);
    EXPECT_EQ(H().bet, c.nExpected);
    EXPECT_EQ(TextOf(H().ui.betLine), "Bet: " + std::to_string(c.nExpected) + "   (min 100, max 50000)");
}

// The step is applied first and the result clamped: 800 - 1000 is -200 and becomes 100, 45000 +
// 10000 becomes 50000. In no_wrap the subtraction goes below INT_MIN, so it must be done wider
// than 32 bits or it would come out as a large positive bet and clamp to the maximum.
INSTANTIATE_TEST_SUITE_P(Cases, HiLoBetSteps,
                         ::testing::Values(StepCase{"minus_10000", 25000, 61664, 15000},
                                           StepCase{"minus_1000_to_min", 800, 61665, 100},
                                           StepCase{"plus_1000", 800, 61666, 1800},
                                           StepCase{"plus_10000_to_max", 45000, 61667, 50000},
                                           StepCase{"min", 45000, 61668, 100}, StepCase{"max", 100, 61669, 50000},
                                           StepCase{"no_wrap", INT_MIN + 5, 61664, 100}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Follows one hand through its requests. SentOf hands out the matching messages and removes them,
// so each check sees what was sent since the previous one. The three words of a request are the
// action, the currency and the bet.
TEST_F(CardTablesTest, HiLoActionsSendInTheirStateAndHoldForThreeSeconds) {
    Open(HiLoTableMsg{});
    ClickH(61662);
    H().bet = 700;
    ClickH(61671);
    ClickH(61673);
    EXPECT_TRUE(SentOf(MSG_HiLoGuess, 24).empty()) << "no hand in play";
    // A leftover text, to show that a new deal request clears the result of the hand before.
    H().ui.resultLine->SetText("old", 0);
    ClickH(61670);
    EXPECT_EQ(SentOf(MSG_HiLoGuess, 24), (Sends{{0, 1, 700}}));
    EXPECT_EQ(TextOf(H().ui.resultLine), "");
    // One millisecond short of three seconds after the deal request and with no answer yet, so the
    // second click is swallowed.
    SetNow(kStart + 2999);
    ClickH(61670);
    EXPECT_TRUE(SentOf(MSG_HiLoGuess, 24).empty());
    SetNow(kStart + 3000);
    // The answer ends the hold. Guesses still wait until the first card has been shown, which
    // takes the Update below.
    Deal(HiLoHandMsg{.currency = 1, .stake = 700, .cards = {5}});
    ClickH(61671);
    EXPECT_TRUE(SentOf(MSG_HiLoGuess, 24).empty()) << "the first card is still coming";
    Update(kStart + 3000);
    // Neither the deal button nor the other currency does anything during a hand. The next SentOf
    // would list an extra message if this click had sent one.
    ClickH(61670);
    ClickH(61661);
    EXPECT_EQ(H().currency, 1) << "no currency change in play";
    ClickH(61672);
    EXPECT_EQ(SentOf(MSG_HiLoGuess, 24), (Sends{{2, 1, 700}}));
    // One second after the guess of kStart + 3000, with no answer in between. The hold ends at
    // kStart + 6000, and the click made exactly then is sent.
    SetNow(kStart + 4000);
    ClickH(61673);
    EXPECT_TRUE(SentOf(MSG_HiLoGuess, 24).empty()) << "held";
    SetNow(kStart + 6000);
    ClickH(61673);
    EXPECT_EQ(SentOf(MSG_HiLoGuess, 24), (Sends{{3, 1, 700}}));
}

TEST_F(CardTablesTest, HiLoShowsEachNewCard350MsAfterTheAnswer) {
    Open(HiLoTableMsg{});
    // The first message of a hand. Its 15000 for higher becomes the x1.50 in the button's caption,
    // and the 0 for lower takes that button away.
    Deal(HiLoHandMsg{.stake = 1000, .cards = {5}, .higher = 15000, .lower = 0, .autoCollect = 20});
    EXPECT_EQ(H().cardsShown, 0);
    Update(kStart);
    EXPECT_EQ(H().cardsShown, 1) << "a new hand's first card comes at once";
    EXPECT_EQ(TextOf(H().ui.cardTexts[0]), "6S");
    EXPECT_TRUE(Shown(H().ui.higherButton));
    EXPECT_FALSE(Shown(H().ui.lowerButton)) << "a multiplier of 0 hides the guess";
    EXPECT_TRUE(Shown(H().ui.collectButton));
    EXPECT_EQ(H().ui.higherButton->m_pCaption ? std::string(H().ui.higherButton->m_pCaption->GetText()) : "",
              "Higher x1.50");
    // Before the first guess the multiplier is 10000, so collecting gives 1000 x 10000 / 10000,
    // the stake itself.
    EXPECT_EQ(TextOf(H().ui.stepLine), "Step 0/10   Multiplier x1.00   Collect now: 1,000");
    // The answer to the guess arrives at kStart + 1000, which makes its card due at kStart + 1350.
    SetNow(kStart + 1000);
    Deal(HiLoHandMsg{.stake = 1000,
                     .step = 1,
                     .multiplier = 15000,
                     .cards = {5, 9},
                     .higher = 30000,
                     .lower = 0,
                     .outcome = 1,
                     .autoCollect = 20});
    // Until the new card is shown, the step line and the collect button stay away, since the new
    // multiplier would give the outcome away before the card does.
    EXPECT_EQ(H().cardsShown, 1) << "the guess's card waits";
    EXPECT_EQ(TextOf(H().ui.stepLine), "");
    EXPECT_FALSE(Shown(H().ui.collectButton));
    // The two updates stand on either side of the due time: at 1349 the card is still hidden, at
    // 1350 it is there.
    Update(kStart + 1349);
    EXPECT_EQ(H().cardsShown, 1);
    Update(kStart + 1350);
    EXPECT_EQ(H().cardsShown, 2);
    EXPECT_EQ(TextOf(H().ui.resultLine), "") << "the result comes the frame after the card";
    // One more update writes the outcome and brings the step line back with the new amount: 1000 x
    // 15000 / 10000 is 1,500.
    Update(kStart + 1360);
    EXPECT_EQ(TextOf(H().ui.resultLine), "Right! x1.50");
    // Label colours are dimmed by the global brightness, so the expected colour goes through the
    // same function instead of being compared raw.
    EXPECT_EQ(ColourOf(H().ui.resultLine), DimLabelColor(0xFF7CFF7C, g_nBrightness));
    EXPECT_EQ(TextOf(H().ui.stepLine), "Step 1/10   Multiplier x1.50   Collect now: 1,500");
    EXPECT_FALSE(Shown(g_CasinoResultBanner.Window())) << "a right guess shows no banner";
}

// While a hand is in play the end of the limits line changes from the rounds left to the seconds
// until the automatic collect.
TEST_F(CardTablesTest, HiLoCountsDownToTheAutomaticCollect) {
    Open(HiLoTableMsg{.roundsLeft = 5});
    EXPECT_EQ(TextOf(H().ui.limitsLine), "Up to 10 steps, payout limit 0   Rounds left today: 5");
    SetNow(kStart + 200);
    // Three seconds counted from kStart + 200 put the end at kStart + 3200.
    Deal(HiLoHandMsg{.autoCollect = 3});
    RunUntil(kStart + 200, kStart + 220);
    EXPECT_EQ(TextOf(H().ui.limitsLine), "Up to 10 steps, payout limit 0   Auto collect in 3 s");
    struct Step {
        uint32_t uAt;
        const char* szLine;
    };
    // Seconds are rounded up: at kStart + 1000 there are 2200 ms left and the line says 3, at
    // kStart + 2000 there are 1200 ms and it says 2. After the end it stays at 0 and does not go
    // negative.
    const Step aSteps[] = {{kStart + 999, "Up to 10 steps, payout limit 0   Auto collect in 3 s"},
                           {kStart + 1000, "Up to 10 steps, payout limit 0   Auto collect in 3 s"},
                           {kStart + 2000, "Up to 10 steps, payout limit 0   Auto collect in 2 s"},
                           {kStart + 3300, "Up to 10 steps, payout limit 0   Auto collect in 0 s"},
                           {kStart + 9000, "Up to 10 steps, payout limit 0   Auto collect in 0 s"}};
    for (const Step& st : aSteps) {
        Update(st.uAt);
        EXPECT_EQ(TextOf(H().ui.limitsLine), st.szLine) << st.uAt;
    }
}

// The answer that ends or continues a hand, with the result line, its colour before dimming and
// the banner text expected from it.
struct ResultCase {
    const char* szName;
    HiLoHandMsg hand;
    const char* szLine;
    uint32_t dwColour;
    const char* szBanner; // null: no banner
};
class HiLoResult : public CardTablesTest, public ::testing::WithParamInterface<ResultCase> {};

// A hand is dealt and shown first, so that the answer under test is taken as the next step of a
// hand in play and not as a new one.
TEST_P(HiLoResult, WritesTheStepResultAndTheBanner) {
    const ResultCase& c = GetParam();
    Open(HiLoTableMsg{});
    Deal(HiLoHandMsg{.cards = {5}});
    Update(kStart);
    SetNow(kStart + 100);
    Deal(c.hand);
    // The answer comes at kStart + 100, its card is due at kStart + 450 and the result follows a
    // frame later; running to kStart + 600 covers both.
    RunUntil(kStart + 100, kStart + 600);
    EXPECT_EQ(TextOf(H().ui.resultLine), c.szLine);
    EXPECT_EQ(ColourOf(H().ui.resultLine), DimLabelColor(c.dwColour, g_nBrightness));
    if (c.szBanner != nullptr) {
        ASSERT_TRUE(Shown(g_CasinoResultBanner.Window()));
        // The banner is shared by the casino tables, so it must be tied to this table's window.
        EXPECT_EQ(g_CasinoResultBanner.anchor, H().root.Get());
        EXPECT_STREQ(g_CasinoResultBanner.Text()->GetText(), c.szBanner);
        EXPECT_TRUE(Shown(H().ui.dealButton));
    } else {
        EXPECT_FALSE(Shown(g_CasinoResultBanner.Window()));
    }
}

// The sign of the net amount, not the outcome, picks the banner: collecting 900 at a net of -100
// is a LOSE, and a net of 0 is a PUSH. 18750 shows as x1.87 because the third decimal is cut. The
// result line writes plain digits while the banner groups them, and a timeout adds its sentence to
// the usual collect text.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiLoResult,
    ::testing::Values(
        ResultCase{"right", HiLoHandMsg{.multiplier = 18750, .cards = {5, 9}, .outcome = 1}, "Right! x1.87", 0xFF7CFF7C,
                   nullptr},
        ResultCase{"wrong", HiLoHandMsg{.state = 0, .stake = 1000, .cards = {5, 1}, .outcome = 2, .net = -1000},
                   "Wrong (-1000)", 0xFFB0B0B0, "LOSE -1,000 Gold"},
        ResultCase{"collected_net_zero", HiLoHandMsg{.state = 0, .cards = {5}, .outcome = 3, .paid = 1000, .net = 0},
                   "Collected 1000 (net 0)", 0xFF7CFF7C, "PUSH - stake returned"},
        ResultCase{"collected_short", HiLoHandMsg{.state = 0, .cards = {5}, .outcome = 3, .paid = 900, .net = -100},
                   "Collected 900 (net -100)", 0xFFFFE070, "LOSE -100 Gold"},
        ResultCase{"last_step", HiLoHandMsg{.state = 0, .cards = {5, 9}, .outcome = 4, .paid = 5000, .net = 4000},
                   "Last step reached - collected automatically: 5000", 0xFF7CFF7C, "WIN +4,000 Gold"},
        ResultCase{"payout_limit",
                   HiLoHandMsg{.state = 0, .cards = {5, 9}, .outcome = 5, .paid = 200000, .net = 199000},
                   "Payout limit reached - collected automatically: 200000", 0xFF7CFF7C, "BIG WIN! +199,000 Gold"},
        ResultCase{
            "timed_out", HiLoHandMsg{.state = 0, .cards = {5}, .outcome = 3, .paid = 1000, .net = 0, .timedOut = 1},
            "Collected 1000 (net 0)   Time ran out - collected automatically", 0xFF7CFF7C, "PUSH - stake returned"}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CardTablesTest, HiLoRowShowsTheLast13CardsAndCutsAt21) {
    Open(HiLoTableMsg{});
    std::vector<int32_t> v;
    // The card numbers equal their positions, so the text in a panel tells which index of the hand
    // it shows.
    for (int i = 0; i < 15; ++i) {
        v.push_back(i);
    }
    Deal(HiLoHandMsg{.cards = v});
    Update(kStart);
    ASSERT_EQ(H().cardsShown, 15);
    // Cards 3 to 15 (indices 2..14).
    EXPECT_EQ(TextOf(H().ui.cardTexts[0]), "3S");
    // Index 14 holds card 14, which is 13 + 1, the two of the second suit.
    EXPECT_EQ(TextOf(H().ui.cardTexts[12]), "2H");
    for (int i = 0; i < 13; ++i) {
        EXPECT_TRUE(Shown(H().ui.cardPanels[i])) << i;
    }
    // The message claims 40 cards but the hand holds 21 at most. The count must be cut before it
    // is used as a bound, or the copy would run past the array.
    std::vector<int32_t> vMany(21, 7);
    Deal(HiLoHandMsg{.cards = vMany, .count = 40});
    EXPECT_EQ(H().cardCount, 21);
    Update(kStart + 400);
    EXPECT_EQ(H().cardsShown, 21);
    // A negative count is treated as an empty hand, which also hides the panels left from the hand
    // before.
    Deal(HiLoHandMsg{.state = 0, .cards = {1}, .count = INT_MIN});
    EXPECT_EQ(H().cardCount, 0);
    EXPECT_EQ(H().cardsShown, 0);
    EXPECT_FALSE(Shown(H().ui.cardPanels[0]));
    Deal(HiLoHandMsg{.currency = 9, .cards = {1}});
    EXPECT_EQ(H().currency, 0) << "a currency outside 0..2 is Gold";
}

TEST_F(CardTablesTest, HiLoCardsOutsideTheDeckAskForNoPicture) {
    Open(HiLoTableMsg{});
    // Picture 205 belongs to card 5. 252 and 299 are what 200 + card would give for 52 and 99, and
    // they are filled so that a missing range check would show up as a picture instead of going
    // unnoticed.
    FillPicture(205);
    FillPicture(252);
    FillPicture(299);
    Deal(HiLoHandMsg{.cards = {5, 52, 99, -1}});
    Update(kStart);
    // A panel showing extra picture n carries -30310 - n in its sprite. The text stays empty
    // because the picture already names the card.
    EXPECT_EQ(H().ui.cardPanels[0]->m_Sprite.m_nPicture, -30310 - 205);
    EXPECT_EQ(TextOf(H().ui.cardTexts[0]), "");
    for (int i : {1, 2, 3}) {
        // -2 is the sprite value of a panel without a picture. These cards fall back to the text,
        // which is "?" for a number outside the deck.
        EXPECT_EQ(H().ui.cardPanels[i]->m_Sprite.m_nPicture, -2) << i;
        EXPECT_EQ(TextOf(H().ui.cardTexts[i]), "?") << i;
    }
}

struct CodeCase {
    int32_t nCode;
    const char* szText;
};
class HiLoCodes : public CardTablesTest, public ::testing::WithParamInterface<CodeCase> {};

// The message carries two cards on purpose: with an error code the hand in it must be ignored and
// only the text shown.
TEST_P(HiLoCodes, ShowTheirTextAndTakeNoHand) {
    Open(HiLoTableMsg{});
    Deal(HiLoHandMsg{.result = GetParam().nCode, .cards = {5, 6}});
    EXPECT_EQ(TextOf(H().ui.resultLine), GetParam().szText);
    EXPECT_EQ(ColourOf(H().ui.resultLine), DimLabelColor(0xFFFF8A7A, g_nBrightness));
    EXPECT_EQ(H().handState, 0);
    EXPECT_EQ(H().cardCount, 0);
}

// Codes without a text of their own, here 11 and -7, share the closed-table text. Code 10 is left
// out because it can bring a hand with it and has its own test.
INSTANTIATE_TEST_SUITE_P(Cases, HiLoCodes,
                         ::testing::Values(CodeCase{2, "This currency is not available"},
                                           CodeCase{3, "Bet out of range"}, CodeCase{4, "Not enough funds"},
                                           CodeCase{5, "Please wait a moment"},
                                           CodeCase{6, "Go back to the table and try again"},
                                           CodeCase{7, "Balance would exceed the limit"},
                                           CodeCase{8, "No rounds left today"}, CodeCase{9, "That guess cannot win"},
                                           CodeCase{11, "The hi-lo table is not open right now"},
                                           CodeCase{-7, "The hi-lo table is not open right now"}));

// Code 10 refuses a new deal because a hand is still open, and it carries that hand so the client
// can carry on with it. With state 0 there is nothing to take over.
TEST_F(CardTablesTest, HiLoHandInPlayComesWithCodeTen) {
    Open(HiLoTableMsg{});
    Deal(HiLoHandMsg{.result = 10, .state = 0, .cards = {5}});
    EXPECT_EQ(H().handState, 0) << "code 10 without a hand in play";
    Deal(HiLoHandMsg{.result = 10, .state = 1, .stake = 2500, .cards = {5, 6}});
    EXPECT_EQ(H().handState, 1);
    EXPECT_EQ(H().cardCount, 2);
    // For a hand that is new to the client all cards but the last are shown at once, so one of the
    // two is there before the first update.
    EXPECT_EQ(H().cardsShown, 1);
    EXPECT_EQ(TextOf(H().ui.resultLine), "Finish the current hand first") << "kept by the new hand";
    Update(kStart);
    EXPECT_EQ(TextOf(H().ui.betLine), "Bet: 2500   (min 100, max 50000)") << "the stake while in play";
}

TEST_F(CardTablesTest, HiLoRulesLinesAndTheRulesLine) {
    // The edge is in thousandths: 25 is 2.5%, which leaves the 97.5% named in the lines. The
    // window's rules line and the rules text must both follow the values of the message.
    Open(HiLoTableMsg{.stepEdge = 25, .maxSteps = 12, .payoutLimit = 1500000, .roundsLeft = 2});
    EXPECT_EQ(TextOf(H().ui.rulesLine), "Ace lowest, King highest, the same rank loses. Each step returns 97.5%");
    CasinoRulesText text;
    m_pScene->AddHiLoRules(text);
    ASSERT_GE(text.count, 7);
    EXPECT_STREQ(text.lines[0], "Bet, then guess whether the next card is higher or lower.");
    EXPECT_STREQ(text.lines[1], "Ace lowest, King highest, the same rank loses. Each step returns 97.5%");
    EXPECT_STREQ(text.lines[3], "A wrong guess loses; collecting before any guess returns the bet.");
    EXPECT_STREQ(text.lines[4], "Multiplier per step = 13 / winning ranks x (1 - 2.5%)");
    EXPECT_STREQ(text.lines[5], "Up to 12 steps, payout limit 1,500,000");
}

// Closing in the middle of a reveal finishes it: without an update two of the three cards are
// shown, and the close button brings the count to three.
TEST_F(CardTablesTest, HiLoCloseShowsEveryCard) {
    Open(HiLoTableMsg{});
    Deal(HiLoHandMsg{.cards = {5, 6, 7}});
    ClickH(61674);
    EXPECT_EQ(H().cardsShown, 3);
    EXPECT_EQ(m_pScene->IsHiLoWindowOpen(), 0);
    EXPECT_EQ(m_pScene->GetCasinoIndex(), -1);
}

} // namespace

namespace {

// Numbered texts used as formats keep their default's conversions: a data text with others is not used.
class NumberedFormats : public cardtest::CardTablesTest {
protected:
    // Saves the current text and puts another in its place. Use an id once per test: the texts are
    // restored in the order they were saved, so a second save of the same id would bring back its
    // replacement.
    void Set(int nId, const char* szText) {
        m_vSaved.emplace_back(nId, g_aStringTable[nId]);
        std::snprintf(g_aStringTable[nId], sizeof(g_aStringTable[nId]), "%s", szText);
    }
    // The string table is global and outlives the test, so the saved texts go back before the
    // fixture is taken down.
    void TearDown() override {
        for (const auto& [nId, strText] : m_vSaved) {
            std::snprintf(g_aStringTable[nId], sizeof(g_aStringTable[nId]), "%s", strText.c_str());
        }
        CardTablesTest::TearDown();
    }
    std::vector<std::pair<int, std::string>> m_vSaved;
};

// Four of the texts ask for other conversions than the code passes, such as %s where a number is
// given or %n, which writes through a pointer. Using one as a format would be undefined behaviour,
// so the defaults must appear. Text 2280 takes the same arguments as its default and is used.
TEST_F(NumberedFormats, FallBackToTheirDefaults) {
    Set(2279, "Chip %d %s %s");
    Set(2384, "Step %s/%d   x%s   now: %s");
    Set(2366, "%s %s wins");
    Set(2385, "Right %n");
    Set(2280, "Bet: %s (%d/%d)");
    Open(cardtest::BaccaratTableMsg{});
    B().chip = 1000;
    m_pScene->RefreshBaccaratTexts();
    EXPECT_EQ(TextOf(B().ui.chipLine), "Chip: 1,000");
    EXPECT_EQ(TextOf(B().ui.lines[0]), "Bet: 0 (100/50000)") << "a data text of the same conversions is used";
    Deal(cardtest::BaccaratHandMsg{});
    RunUntil(kStart, kStart + 2500);
    EXPECT_EQ(TextOf(B().ui.lines[1]), "Banker wins  3 : 7   Paid 1950 (net 950)");
    Open(cardtest::HiLoTableMsg{});
    Deal(cardtest::HiLoHandMsg{.cards = {5}});
    Update(kStart + 3000);
    SetNow(kStart + 3100);
    Deal(cardtest::HiLoHandMsg{.step = 1, .multiplier = 15000, .cards = {5, 9}, .outcome = 1});
    // The answer at kStart + 3100 makes its card due at kStart + 3450, so the result line is
    // written before this run ends.
    RunUntil(kStart + 3100, kStart + 3600);
    EXPECT_EQ(TextOf(H().ui.stepLine), "Step 1/10   Multiplier x1.50   Collect now: 1,500");
    EXPECT_EQ(TextOf(H().ui.resultLine), "Right! x1.50");
}

} // namespace

namespace {

using cardtest::CardTablesTest;

TEST_F(CardTablesTest, RankingButtonsAskForTheLastShownBoardFromItsFirstPage) {
    g_GambleRankingState.Reset();
    // A board and currency chosen earlier. Both tables must ask for these, with page 0 as the last
    // word.
    g_GambleRankingState.currency = 2;
    g_GambleRankingState.board = 1;
    Open(cardtest::BaccaratTableMsg{});
    ClickB(kBaccaratRankingId);
    EXPECT_EQ(SentOf(3936, 24), (std::vector<std::vector<int32_t>>{{2, 1, 0}}));
    // No ranking reply arrives in this test, so the pending mark is cleared by hand before the
    // second table asks.
    g_GambleRankingState.pending = false;
    Open(cardtest::HiLoTableMsg{});
    ClickH(kHiLoRankingId);
    EXPECT_EQ(SentOf(3936, 24), (std::vector<std::vector<int32_t>>{{2, 1, 0}}));
    g_GambleRankingState.Reset();
}

TEST_F(CardTablesTest, HiLoRebuiltInANewContainerKeepsTheTable) {
    Open(cardtest::HiLoTableMsg{.maxSteps = 7});
    // The assignment destroys the old container and the controls it owns. The root handle has to
    // notice this and turn empty, since the table state lives longer than the container.
    m_pScene->m_pControlContainer = std::make_unique<SControlContainer>(m_pScene);
    EXPECT_FALSE(H().root) << "the window went with its container";
    EXPECT_EQ(m_pScene->IsHiLoWindowOpen(), 0);
    EXPECT_EQ(m_pScene->OnHiLoControl(kHiLoDealId), 1);
    m_pScene->BuildHiLoWindow();
    ASSERT_TRUE(H().root);
    EXPECT_EQ(m_pScene->m_pControlContainer->FindControl(kHiLoWindowId), H().root.Get());
    // The control pointers must be taken again from the new container, because the old ones point
    // at destroyed controls.
    EXPECT_EQ(H().ui.dealButton, m_pScene->m_pControlContainer->FindControl(kHiLoDealId));
    // What the server sent is not part of the window and survives the rebuild.
    EXPECT_EQ(H().maxSteps, 7);
    EXPECT_EQ(H().ui.limitsLine->GetText(), std::string()) << "texts come with the next refresh";
}

} // namespace
