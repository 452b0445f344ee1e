// The blackjack table's play: the player's buttons, the action request, the table and hand messages, and
// the per-frame reveal, countdown and result.
#include <cstdio>
#include <cstring>

#include "casino/blackjack.h"
#include "casino/blackjack_messages.h"
#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/gamble_ranking.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_control.h"
#include "ui/s_text.h"

namespace {

constexpr uint32_t kErrorColour = 0xFFFF8A7A;
constexpr uint32_t kWinColour = 0xFF7CFF7C;
constexpr uint32_t kPushColour = 0xFFFFE070;
constexpr uint32_t kLossColour = 0xFFB0B0B0;
// The one error code that may still bring a hand with it. OnReceiveBlackjackResult reads on after
// this code when the message also says that a hand is in play.
constexpr int32_t kHandInPlayCode = 10;
// Indexed by control id minus kBlackjackStepFirstId, so the order must match the first four step
// captions on the window's buttons.
constexpr int32_t kBetSteps[4] = {-10000, -1000, 1000, 10000};

int32_t ClampCount(int32_t n) {
    // Counts index the hand's fixed arrays: a negative one shows nothing.
    return n < 0 ? 0 : (n > kBlackjackHandCards ? kBlackjackHandCards : n);
}

void ShowErrorCode(SText* pLine, int32_t nCode) {
    SetLabelText(pLine,
                 GetCasinoTableCodeText(nCode, {{10, 2308, "Finish the current hand first"}}, 2307,
                                        "The blackjack table is not open right now"),
                 kErrorColour);
}

} // namespace

// The lower limit is applied first and the upper one last, so the maximum wins if the two ever
// cross: with a minimum of 1000 and a maximum of 500, a bet of 200 becomes 1000 and then 500. An
// invalid currency uses the limits of currency 0.
void KXFieldScene::ClampBlackjackBet() {
    BlackjackWindowState& s = m_Blackjack;
    const int32_t c = s.m_nCurrency >= 0 && s.m_nCurrency < 3 ? s.m_nCurrency : 0;
    if (s.m_nBet < s.m_anMinBet[c]) {
        s.m_nBet = s.m_anMinBet[c];
    }
    if (s.m_nBet > s.m_anMaxBet[c]) {
        s.m_nBet = s.m_anMaxBet[c];
    }
}

// Sends one request and then holds back further ones until a reply clears m_bAwaitingReply or
// kBlackjackRequestHoldMs has passed, so a double click does not act twice and a lost reply does
// not block the table for good. Currency and bet go out with each action, not just with a deal.
void KXFieldScene::SendBlackjackAction(int32_t nAction) {
    BlackjackWindowState& s = m_Blackjack;
    const uint32_t uNow = GetUIGameTime();
    // The unsigned difference stays right when the millisecond clock wraps: sent at 0xFFFFFF00 and
    // asked at 0x00000100 gives 512 ms, which is still within the hold.
    if (s.m_bAwaitingReply != 0 && uNow - s.m_uRequestSentAt < kBlackjackRequestHoldMs) {
        return;
    }
    uint8_t aby[sizeof(MsgBlackjackAction)] = {};
    SetMsgU16(aby, 0, uint16_t(sizeof(aby)));
    SetMsgType(aby, MSG_BlackjackAction);
    SetMsgId(aby, uint16_t(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0));
    SetMsgU32(aby, offsetof(MsgBlackjackAction, m_nAction), uint32_t(nAction));
    SetMsgU32(aby, offsetof(MsgBlackjackAction, m_nCurrency), uint32_t(s.m_nCurrency));
    SetMsgU32(aby, offsetof(MsgBlackjackAction, m_nBet), uint32_t(s.m_nBet));
    SendGameMessage(aby, int(sizeof(aby)));
    s.m_bAwaitingReply = 1;
    s.m_uRequestSentAt = uNow;
}

// Handles a click by control id and returns 1 on every path, whether or not the click had an
// effect. The hand and reveal tests repeat what the button visibility expresses, because a click
// can arrive while a button is still on view; Deal, for one, stays visible during the reveal of a
// settled hand.
int32_t KXFieldScene::OnBlackjackControl(int32_t nControlId) {
    BlackjackWindowState& s = m_Blackjack;
    if (m_pBlackjackWindow == nullptr) {
        return 1;
    }
    const bool bRevealing = IsBlackjackRevealing();
    if (nControlId >= kBlackjackCurrencyFirstId && nControlId < kBlackjackCurrencyFirstId + 3) {
        const int32_t c = nControlId - kBlackjackCurrencyFirstId;
        // The currency is fixed while a hand is in play, since the stake and the result refer to
        // it.
        if (s.m_anCurrencyOpen[c] == 0 || s.m_nHandState == 1) {
            return 1;
        }
        s.m_nCurrency = c;
        // Limits differ per currency, so a bet that was valid before the switch may now be out of
        // range.
        ClampBlackjackBet();
        RefreshBlackjackTexts();
    } else if (nControlId >= kBlackjackStepFirstId && nControlId < kBlackjackStepFirstId + 6) {
        const int32_t nStep = nControlId - kBlackjackStepFirstId;
        const int32_t c = s.m_nCurrency >= 0 && s.m_nCurrency < 3 ? s.m_nCurrency : 0;
        if (nStep < 4) {
            // In 64 bits: a bet near the limits of the type must not wrap before the clamp.
            const int64_t n = int64_t(s.m_nBet) + kBetSteps[nStep];
            s.m_nBet = n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : int32_t(n));
        } else {
            s.m_nBet = nStep == 4 ? s.m_anMinBet[c] : s.m_anMaxBet[c];
        }
        // With a minimum of 100, pressing -1000 at a bet of 500 gives -500 here, which the clamp
        // turns into 100.
        ClampBlackjackBet();
        RefreshBlackjackTexts();
    } else if (nControlId == kBlackjackDealId) {
        if (s.m_nHandState == 1 || bRevealing) {
            return 1;
        }
        if (s.m_pResultLine != nullptr) {
            s.m_pResultLine->SetText("", 0);
        }
        SendBlackjackAction(0);
    } else if (nControlId >= kBlackjackHitId && nControlId <= kBlackjackDoubleId) {
        if (s.m_nHandState != 1 || bRevealing) {
            return 1;
        }
        // The button ids follow Deal in the order of the action numbers: 61531 - 61530 = 1 for
        // hit, then 2 for stand and 3 for double. Renumbering the ids would change what is sent.
        SendBlackjackAction(nControlId - kBlackjackDealId);
    } else if (nControlId == kBlackjackRankingId) {
        // The board and currency the ranking window last showed, from its first page.
        SendGambleRankingRequest(g_GambleRankingState.currency, g_GambleRankingState.board, 0);
    } else if (nControlId == kBlackjackCloseId) {
        // Ends the reveal at once, because UpdateBlackjackWindow does nothing while the window is
        // hidden and the cards would otherwise resume turning on reopening. Closing sends no
        // action to the server.
        s.m_nPlayerCardsShown = s.m_nPlayerCardCount;
        s.m_nDealerCardsShown = s.m_nDealerCardCount;
        m_pBlackjackWindow->SetVisible(0);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveBlackjackOpen(const uint8_t* pMessage) {
    if (m_pBlackjackWindow == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgBlackjackState m;
    // Copies the 68 bytes of the packed message into a local, so pMessage needs no particular
    // alignment but must point to a complete message.
    std::memcpy(&m, pMessage, sizeof(m));
    BlackjackWindowState& s = m_Blackjack;
    for (int i = 0; i < 3; ++i) {
        s.m_anCurrencyOpen[i] = m.m_adwCurrencyOpen[i] != 0 ? 1 : 0;
        s.m_anMinBet[i] = m.m_anMinBet[i];
        s.m_anMaxBet[i] = m.m_anMaxBet[i];
    }
    s.m_nBlackjackPay = m.m_nBlackjackPay;
    s.m_bDealerHitsSoft17 = m.m_dwDealerHitsSoft17 != 0 ? 1 : 0;
    s.m_nReturnRate = m.m_nReturnRate;
    s.m_nRoundsLeft = m.m_nRoundsLeft;
    // Keeps the player's currency while it is open, else takes the first open one: with currency 0
    // chosen and only 1 and 2 open, 1 is selected. If none is open it stays 0, which keeps the
    // index below valid.
    if (s.m_nCurrency < 0 || s.m_nCurrency > 2 || s.m_anCurrencyOpen[s.m_nCurrency] == 0) {
        s.m_nCurrency = 0;
        for (int i = 0; i < 3; ++i) {
            if (s.m_anCurrencyOpen[i] != 0) {
                s.m_nCurrency = i;
                break;
            }
        }
    }
    if (s.m_nBet < 1) {
        s.m_nBet = s.m_anMinBet[s.m_nCurrency];
    }
    ClampBlackjackBet();
    // Opening the table drops a hand marked as in play, which brings the Deal button back. A
    // result message with state 1 puts the hand back, even when it carries code 10.
    if (s.m_nHandState == 1) {
        s.m_nHandState = 0;
    }
    s.m_bAwaitingReply = 0;
    RefreshBlackjackTexts();
    m_pBlackjackWindow->SetVisible(1);
    return 1;
}

int32_t KXFieldScene::OnReceiveBlackjackResult(const uint8_t* pMessage) {
    BlackjackWindowState& s = m_Blackjack;
    // Cleared before any early return, so an error reply also frees the buttons for the next
    // request.
    s.m_bAwaitingReply = 0;
    if (m_pBlackjackWindow == nullptr || s.m_pResultLine == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgBlackjackResult m;
    std::memcpy(&m, pMessage, sizeof(m));
    if (m.m_nResult != 0) {
        ShowErrorCode(s.m_pResultLine, m.m_nResult);
        if (m.m_nResult != kHandInPlayCode || m.m_nHandState != 1) {
            return 1;
        }
    }
    const int32_t nPlayerCount = ClampCount(m.m_nPlayerCardCount);
    const int32_t nDealerCount = ClampCount(m.m_nDealerCardCount);
    // Must be worked out before the state and count below are overwritten. A hand goes on only if
    // one was in play and the player's cards did not become fewer: from 2 cards to 3 is the same
    // hand and only the third is revealed, while from 3 to 2 is a new hand that is revealed from
    // the start.
    const bool bNewHand = m.m_nHandState != 0 && !(s.m_nHandState == 1 && nPlayerCount >= s.m_nPlayerCardCount);
    s.m_nHandState = m.m_nHandState;
    if (m.m_nHandState != 0) {
        s.m_nCurrency = m.m_nCurrency >= 0 && m.m_nCurrency <= 2 ? m.m_nCurrency : 0;
    }
    s.m_nPlayerCardCount = nPlayerCount;
    s.m_nDealerCardCount = nDealerCount;
    for (int j = 0; j < kBlackjackHandCards; ++j) {
        // The filler 0 is itself a valid card, the ace of spades, so only the counts tell which
        // slots are in use.
        s.m_anPlayerCards[j] = j < nPlayerCount ? m.m_anPlayerCards[j] : 0;
        s.m_anDealerCards[j] = j < nDealerCount ? m.m_anDealerCards[j] : 0;
    }
    s.m_nPlayerTotal = m.m_nPlayerTotal;
    s.m_bPlayerSoft = m.m_dwPlayerSoft != 0 ? 1 : 0;
    s.m_bDoubleAllowed = m.m_dwDoubleAllowed != 0 ? 1 : 0;
    s.m_nStake = m.m_nStake;
    s.m_nOutcome = m.m_nOutcome;
    s.m_nPaid = m.m_nPaid;
    s.m_bStoodAutomatically = m.m_dwStoodAutomatically == 1 ? 1 : 0;
    s.m_nRoundsLeft = m.m_nRoundsLeft;
    s.m_nAutoStandSeconds = m.m_nAutoStandSeconds;
    const uint32_t uNow = GetUIGameTime();
    s.m_uHandReceivedAt = uNow;
    if (bNewHand) {
        s.m_nPlayerCardsShown = 0;
        s.m_nDealerCardsShown = 0;
        s.m_pResultLine->SetText("", 0);
    } else {
        // Cards already on view stay on view in a continuing hand. A dealer card that was
        // negative, thus face down, and now has a value turns over at the refresh below.
        if (s.m_nPlayerCardsShown > nPlayerCount) {
            s.m_nPlayerCardsShown = nPlayerCount;
        }
        if (s.m_nDealerCardsShown > nDealerCount) {
            s.m_nDealerCardsShown = nDealerCount;
        }
    }
    s.m_uNextRevealAt = uNow;
    // Lets UpdateBlackjackWindow announce the result once this message's cards are all revealed
    // and the state is 2.
    s.m_bResultShown = 0;
    RefreshBlackjackTexts();
    m_pBlackjackWindow->SetVisible(1);
    return 1;
}

void KXFieldScene::ShowBlackjackResult() {
    BlackjackWindowState& s = m_Blackjack;
    s.m_bResultShown = 1;
    // The payment includes the stake: 1000 staked and 2200 paid is a net win of 1200. The 64-bit
    // subtraction cannot overflow.
    const int64_t nNet = int64_t(s.m_nPaid) - int64_t(s.m_nStake);
    char szText[193];
    uint32_t dwColour = kLossColour;
    switch (s.m_nOutcome) {
    case 1:
        FormatCasinoPayout(szText, sizeof(szText), GetStringById(2529, "Paid %s (net %s)"), s.m_nPaid, nNet);
        dwColour = kWinColour;
        break;
    case 4:
        FormatCasinoPayout(szText, sizeof(szText), GetStringById(2538, "Blackjack! Paid %s (net %s)"), s.m_nPaid, nNet);
        dwColour = kWinColour;
        break;
    case 6:
        FormatCasinoPayout(szText, sizeof(szText), GetStringById(2539, "Dealer busts - paid %s (net %s)"), s.m_nPaid,
                           nNet);
        dwColour = kWinColour;
        break;
    case 3:
        FormatStringById(szText, sizeof(szText), 2297, "Push - your bet %d is returned", s.m_nPaid);
        dwColour = kPushColour;
        break;
    case 5:
        FormatStringById(szText, sizeof(szText), 2299, "Bust (-%d)", s.m_nStake);
        break;
    case 7:
        FormatStringById(szText, sizeof(szText), 2301, "Dealer has blackjack (-%d)", s.m_nStake);
        break;
    default:
        FormatStringById(szText, sizeof(szText), 2130, "No win (-%d)", s.m_nStake);
        break;
    }
    if (s.m_bStoodAutomatically != 0) {
        const size_t uUsed = std::strlen(szText);
        std::snprintf(szText + uUsed, sizeof(szText) - uUsed, "   %s",
                      GetStringById(2306, "Time ran out - the hand was stood automatically"));
    }
    if (s.m_pResultLine != nullptr) {
        s.m_pResultLine->SetTextColor(dwColour);
        s.m_pResultLine->SetText(szText, 0);
    }
    ShowCasinoResult(m_pBlackjackWindow, s.m_nCurrency, s.m_nStake, nNet);
    RefreshBlackjackTexts();
    // The last card and the result show from here on; the log tells when.
    WriteLogLine("Blackjack: the hand is settled\r\n");
}

// Runs each phase in turn: reveal cards, then either count down a hand in play or announce a
// settled one. The argument must come from the same clock as GetUIGameTime, which sets the first
// reveal time.
void KXFieldScene::UpdateBlackjackWindow(uint32_t now) {
    BlackjackWindowState& s = m_Blackjack;
    if (m_pBlackjackWindow == nullptr || m_pBlackjackWindow->IsVisible() == 0) {
        return;
    }
    if (IsBlackjackRevealing()) {
        // The signed view of the difference keeps the comparison right across a clock wrap.
        if (int32_t(now - s.m_uNextRevealAt) < 0) {
            return;
        }
        const bool bPlayerLeft = s.m_nPlayerCardsShown < s.m_nPlayerCardCount;
        const bool bDealerLeft = s.m_nDealerCardsShown < s.m_nDealerCardCount;
        // Deals alternately with the player first. For two cards each, the shown counts go 1/0,
        // 1/1, 2/1, 2/2; once one side has no cards left, the other goes on alone.
        if (bPlayerLeft && (s.m_nPlayerCardsShown <= s.m_nDealerCardsShown || !bDealerLeft)) {
            ++s.m_nPlayerCardsShown;
        } else {
            ++s.m_nDealerCardsShown;
        }
        // Counted from now, not from the planned time, so a long frame delays the reveal but does
        // not turn several cards in a burst.
        s.m_uNextRevealAt = now + kBlackjackRevealMs;
        RefreshBlackjackTexts();
        return;
    }
    if (s.m_nHandState == 1) {
        // The countdown shows whole seconds, so the texts are rebuilt only when the second changes
        // and not on every frame.
        if (now / 1000 != s.m_uLastCountdownSecond) {
            s.m_uLastCountdownSecond = now / 1000;
            RefreshBlackjackTexts();
        }
    } else if (s.m_nHandState == 2 && s.m_bResultShown == 0) {
        ShowBlackjackResult();
    }
}
