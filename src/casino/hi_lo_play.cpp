// The Hi-Lo table's play: the bet, the deal, guess and collect requests, the table and hand messages, the
// per-frame reveal, countdown and step result, and the table's lines in the rules window.
#include <cstdio>
#include <cstring>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/casino_rules.h"
#include "casino/gamble_ranking.h"
#include "casino/hi_lo.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_control.h"
#include "ui/s_text.h"

namespace {

// Turns button presses into requests and replies into the shared record, then lets the frame
// update play the step out. A press changes the bet or sends one message and waits; the reply
// fills the record but holds back the newest card and the result. UpdateHiLoWindow later shows
// that card, and on a following frame the result text and banner, so the outcome does not appear
// before the card. Changes to the record are followed by RefreshHiLoTexts, which redraws from it.
// BuildHiLoWindow must have run first, since without a root the handlers show nothing.
constexpr uint32_t kErrorColour = 0xFFFF8A7A;
constexpr uint32_t kWinColour = 0xFF7CFF7C;
constexpr uint32_t kShortColour = 0xFFFFE070;
constexpr uint32_t kLossColour = 0xFFB0B0B0;
constexpr int32_t kHandInPlayCode = 10;
constexpr int32_t kBetSteps[4] = {-10000, -1000, 1000, 10000};
constexpr size_t kResultChars = 192;

// The result indexes the three-entry limit arrays, so a currency out of range falls back to 0.
int32_t ChosenCurrency(const HiLoTable& t) {
    return t.currency >= 0 && t.currency < 3 ? t.currency : 0;
}

// The maximum is tested last, so it wins should the limits ever cross.
void ClampBet(HiLoTable& t) {
    const int32_t c = ChosenCurrency(t);
    if (t.bet < t.minBet[c]) {
        t.bet = t.minBet[c];
    }
    if (t.bet > t.maxBet[c]) {
        t.bet = t.maxBet[c];
    }
}

// Unlike ClampBet, a bet that is too high also drops to the minimum: with limits 100 and 5000, a
// bet of 9000 becomes 100, not 5000. Used when the currency or its limits change, where the old
// bet has no meaning.
void BetToMinimumWhenOutside(HiLoTable& t) {
    const int32_t c = ChosenCurrency(t);
    if (t.bet < t.minBet[c] || t.bet > t.maxBet[c]) {
        t.bet = t.minBet[c];
    }
}

// True from the arrival of a new card until UpdateHiLoWindow shows it; deal, guesses and collect
// are refused meanwhile.
bool IsRevealing(const HiLoTable& t) {
    return t.cardsShown < t.cardCount;
}

void ShowErrorCode(SText* pLine, int32_t nCode) {
    SetLabelText(
        pLine,
        GetCasinoTableCodeText(nCode, {{9, 2395, "That guess cannot win"}, {10, 2308, "Finish the current hand first"}},
                               2394, "The hi-lo table is not open right now"),
        kErrorColour);
}

// The step's result text and colour; an empty text for a step without a result (the deal).
uint32_t FormatStepResult(const HiLoTable& t, char* szOut, size_t uSize) {
    // Emptied first, because a step without a result writes nothing and the strlen below still
    // needs a terminated text.
    szOut[0] = '\0';
    uint32_t dwColour = kWinColour;
    char szValue[48];
    switch (t.outcome) {
    case 1:
        FormatHiLoMultiplier(szValue, sizeof(szValue), t.multiplier);
        FormatStringById(szOut, uSize, 2385, "Right! x%s", szValue);
        break;
    case 2:
        FormatStringById(szOut, uSize, 2386, "Wrong (-%d)", t.stake);
        dwColour = kLossColour;
        break;
    case 3:
        FormatGroupedNumber(szValue, sizeof(szValue), t.net);
        FormatStringById(szOut, uSize, 2387, "Collected %d (net %s)", t.paid, szValue);
        if (t.net < 0) {
            dwColour = kShortColour;
        }
        break;
    case 4:
        FormatStringById(szOut, uSize, 2388, "Last step reached - collected automatically: %d", t.paid);
        break;
    case 5:
        FormatStringById(szOut, uSize, 2389, "Payout limit reached - collected automatically: %d", t.paid);
        break;
    default:
        break;
    }
    // Added behind the outcome's own text, in whatever space is left; without an outcome it stands
    // alone.
    if (t.timedOut == 1) {
        const size_t uUsed = std::strlen(szOut);
        std::snprintf(szOut + uUsed, uSize - uUsed, "   %s",
                      GetStringById(2393, "Time ran out - collected automatically"));
    }
    return dwColour;
}

} // namespace

int32_t KXFieldScene::OnHiLoControl(int32_t nControlId) {
    HiLoWindowState& s = g_HiLoWindowState;
    if (!s.root) {
        return 1;
    }
    const bool bInPlay = s.handState == 1;
    const bool bRevealing = IsRevealing(s);
    if (nControlId >= kHiLoCurrencyFirstId && nControlId < kHiLoCurrencyFirstId + 3) {
        const int32_t c = nControlId - kHiLoCurrencyFirstId;
        // The currency is fixed while a hand is in play, as its stake was placed in it.
        if (s.currencyOpen[c] == 0 || bInPlay) {
            return 1;
        }
        s.currency = c;
        BetToMinimumWhenOutside(s);
        RefreshHiLoTexts();
    } else if (nControlId >= kHiLoStepFirstId && nControlId < kHiLoStepFirstId + 6) {
        const int32_t nStep = nControlId - kHiLoStepFirstId;
        const int32_t c = ChosenCurrency(s);
        if (nStep < 4) {
            // In 64 bits: a bet near the limits of the type must not wrap before the clamp.
            const int64_t n = int64_t(s.bet) + kBetSteps[nStep];
            s.bet = n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : int32_t(n));
        } else {
            s.bet = nStep == 4 ? s.minBet[c] : s.maxBet[c];
        }
        ClampBet(s);
        RefreshHiLoTexts();
    } else if (nControlId >= kHiLoDealId && nControlId <= kHiLoCollectId) {
        // The control ids run in the order of the message's actions: Lower is 61672, less 61670
        // gives action 2. Reordering the ids would send the wrong action.
        const int32_t nAction = nControlId - kHiLoDealId;
        // A deal needs the table without a hand, the other three need one in play.
        const bool bAllowed = nAction == 0 ? !bInPlay && !bRevealing : bInPlay && !bRevealing;
        const uint32_t uNow = GetUIGameTime();
        // A request without a reply blocks further ones for 3000 ms, then the player may try
        // again. The unsigned difference stays right when the clock wraps.
        if (!bAllowed || (s.awaitingReply != 0 && uNow - s.requestSentAt < kHiLoRequestHoldMs)) {
            return 1;
        }
        uint8_t aby[sizeof(MsgHiLoGuess)] = {};
        SetMsgU16(aby, 0, uint16_t(sizeof(aby)));
        SetMsgType(aby, MSG_HiLoGuess);
        SetMsgId(aby, uint16_t(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0));
        SetMsgU32(aby, offsetof(MsgHiLoGuess, m_nAction), uint32_t(nAction));
        SetMsgU32(aby, offsetof(MsgHiLoGuess, m_nCurrency), uint32_t(s.currency));
        SetMsgU32(aby, offsetof(MsgHiLoGuess, m_nBet), uint32_t(s.bet));
        SendGameMessage(aby, int(sizeof(aby)));
        s.awaitingReply = 1;
        s.requestSentAt = uNow;
        if (nAction == 0 && s.ui.resultLine != nullptr) {
            s.ui.resultLine->SetText("", 0);
        }
    } else if (nControlId == kHiLoCloseId) {
        // UpdateHiLoWindow does nothing while the window is hidden, so the reveal is finished here
        // rather than left hanging.
        s.cardsShown = s.cardCount;
        s.root->SetVisible(0);
    } else if (nControlId == kHiLoRankingId) {
        // The board and currency the ranking window last showed, from its first page.
        SendGambleRankingRequest(g_GambleRankingState.currency, g_GambleRankingState.board, 0);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveHiLoOpen(const uint8_t* pMessage) {
    HiLoWindowState& s = g_HiLoWindowState;
    if (!s.root || pMessage == nullptr) {
        return 1;
    }
    MsgHiLoState m;
    std::memcpy(&m, pMessage, sizeof(m));
    for (int i = 0; i < 3; ++i) {
        s.currencyOpen[i] = m.m_adwCurrencyOpen[i] != 0 ? 1 : 0;
        s.minBet[i] = m.m_anMinBet[i];
        s.maxBet[i] = m.m_anMaxBet[i];
    }
    s.stepEdge = m.m_nStepEdge;
    s.maxSteps = m.m_nMaxSteps;
    s.payoutLimit = m.m_nPayoutLimit;
    s.roundsLeft = m.m_nRoundsLeft;
    // The chosen currency stays if it is still open, else the first open one is taken: with 0
    // chosen and only 1 and 2 open, it becomes 1. With none open it is 0.
    if (s.currency < 0 || s.currency > 2 || s.currencyOpen[s.currency] == 0) {
        s.currency = 0;
        for (int i = 0; i < 3; ++i) {
            if (s.currencyOpen[i] != 0) {
                s.currency = i;
                break;
            }
        }
    }
    // Comes after the choice of currency, whose limits it reads.
    BetToMinimumWhenOutside(s);
    // Opening the table drops a hand still in play from the record. If a hand message follows, it
    // counts as a new hand and restores the cards. The cards of a finished hand stay on show.
    if (s.handState == 1) {
        s.handState = 0;
        s.cardCount = 0;
        s.cardsShown = 0;
    }
    s.awaitingReply = 0;
    RefreshHiLoTexts();
    s.root->SetVisible(1);
    return 1;
}

int32_t KXFieldScene::OnReceiveHiLoResult(const uint8_t* pMessage) {
    HiLoWindowState& s = g_HiLoWindowState;
    // Cleared before the tests below, so that a reply ends the hold even when there is no window
    // to draw in.
    s.awaitingReply = 0;
    if (!s.root || s.ui.resultLine == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgHiLoResult m;
    std::memcpy(&m, pMessage, sizeof(m));
    if (m.m_nResult != 0) {
        ShowErrorCode(s.ui.resultLine, m.m_nResult);
        // Code 10 with a hand in play carries that hand, so it goes on and loads it under the
        // error text. Other errors leave the record as it was.
        if (m.m_nResult != kHandInPlayCode || m.m_nHandState != 1) {
            return 1;
        }
    }
    // The count indexes the hand's 21 cards: a negative one shows none.
    const int32_t nCount = m.m_nCardCount < 0 ? 0 : (m.m_nCardCount > kHiLoHandCards ? kHiLoHandCards : m.m_nCardCount);
    // A hand is new when none was in play or the card count fell. With three cards known, a
    // message with four continues the hand and one with a single card starts another. A message
    // that ends the hand is not new, so its last card is still revealed after the delay.
    const bool bNewHand = m.m_nHandState != 0 && !(s.handState == 1 && nCount >= s.cardCount);
    s.handState = m.m_nHandState;
    if (m.m_nHandState != 0) {
        s.currency = m.m_nCurrency >= 0 && m.m_nCurrency <= 2 ? m.m_nCurrency : 0;
    }
    s.stake = m.m_nStake;
    s.step = m.m_nStep;
    s.multiplier = m.m_nMultiplier;
    for (int i = 0; i < kHiLoHandCards; ++i) {
        s.cards[i] = i < nCount ? m.m_anCards[i] : 0;
    }
    s.cardCount = nCount;
    s.higherMultiplier = m.m_nHigherMultiplier;
    s.lowerMultiplier = m.m_nLowerMultiplier;
    s.outcome = m.m_nOutcome;
    s.paid = m.m_nPaid;
    s.net = m.m_nNet;
    s.roundsLeft = m.m_nRoundsLeft;
    s.autoCollectSeconds = m.m_nAutoCollectSeconds;
    s.timedOut = m.m_dwTimedOut == 1 ? 1 : 0;
    const uint32_t uNow = GetUIGameTime();
    s.handReceivedAt = uNow;
    if (bNewHand) {
        // Holds back just the last card: a hand resumed with five cards shows four at once and the
        // fifth on the next update.
        s.cardsShown = nCount > 0 ? nCount - 1 : 0;
        // On code 10 the error text written above must stay readable.
        if (m.m_nResult == 0) {
            s.ui.resultLine->SetText("", 0);
        }
    }
    // A message may bring fewer cards than are on show without being a new hand, for example an
    // ended hand with none.
    if (s.cardsShown > nCount) {
        s.cardsShown = nCount;
    }
    s.nextRevealAt = bNewHand ? uNow : uNow + kHiLoRevealMs;
    // Arms the result for UpdateHiLoWindow, which shows it once the reveal is over.
    s.resultShown = 0;
    RefreshHiLoTexts();
    s.root->SetVisible(1);
    return 1;
}

void KXFieldScene::UpdateHiLoWindow(uint32_t now) {
    HiLoWindowState& s = g_HiLoWindowState;
    if (!s.root || s.root->IsVisible() == 0) {
        return;
    }
    if (IsRevealing(s)) {
        // The signed difference keeps the order right across a wrap of the clock: with the reveal
        // due at 100 and now just below the wrap, it is negative and the card waits.
        if (int32_t(now - s.nextRevealAt) >= 0) {
            s.cardsShown = s.cardCount;
            RefreshHiLoTexts();
        }
        return;
    }
    if (s.resultShown != 0) {
        // Redraws once a second at most, enough for the auto collect countdown.
        if (s.handState == 1 && now / 1000 != s.lastCountdownSecond) {
            s.lastCountdownSecond = now / 1000;
            RefreshHiLoTexts();
        }
        return;
    }
    // Set before showing, so one message gives one result.
    s.resultShown = 1;
    WriteLogLine("Hi-Lo: the step's result shows\r\n");
    char szText[kResultChars + 1];
    const uint32_t dwColour = FormatStepResult(s, szText, sizeof(szText));
    // A step without text leaves the line alone, which keeps an error text shown with a resumed
    // hand.
    if (szText[0] != '\0' && s.ui.resultLine != nullptr) {
        s.ui.resultLine->SetTextColor(dwColour);
        s.ui.resultLine->SetText(szText, 0);
    }
    // From 2 up the outcomes settle the hand, with a loss or a payment; a deal or a right guess
    // gets no banner.
    if (s.outcome >= 2) {
        ShowCasinoResult(s.root.Get(), s.currency, s.stake, s.net);
    }
    RefreshHiLoTexts();
}

void KXFieldScene::AddHiLoRules(CasinoRulesText& text) {
    const HiLoTable& t = g_HiLoWindowState;
    // The edge is in tenths of a percent: 30 leaves 970, printed as 97.0%. RefreshHiLoTexts does
    // the same sum, so both texts must change together.
    const int64_t nKept = 1000 - int64_t(t.stepEdge);
    text.AddPlainLine(2490, "Bet, then guess whether the next card is higher or lower.");
    text.AddTextLine(2390, "Ace lowest, King highest, the same rank loses. Each step returns %d.%d%%", int(nKept / 10),
                     int(nKept % 10));
    text.AddPlainLine(2491, "Each right guess raises the multiplier; collect at any time.");
    text.AddPlainLine(2492, "A wrong guess loses; collecting before any guess returns the bet.");
    text.AddTextLine(2493, "Multiplier per step = 13 / winning ranks x (1 - %d.%d%%)", t.stepEdge / 10,
                     t.stepEdge % 10);
    char szLimit[48];
    FormatGroupedNumber(szLimit, sizeof(szLimit), t.payoutLimit);
    text.AddTextLine(2391, "Up to %d steps, payout limit %s", t.maxSteps, szLimit);
    AppendCasinoBetLimits(text, t.currencyOpen, t.minBet, t.maxBet);
    AppendCasinoDailyLimit(text, t.roundsLeft);
}
