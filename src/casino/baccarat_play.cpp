// The baccarat table's play: the chips and spots, the deal request, the table and hand messages, the
// per-frame reveal and result, and the table's lines in the rules window.
#include <cstdio>
#include <cstring>

#include "casino/baccarat.h"
#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/casino_rules.h"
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
constexpr uint32_t kWinColour = 0xFF8CD46A;
constexpr uint32_t kEvenColour = 0xFFF0C878;
constexpr uint32_t kLossColour = 0xFFB0B0B0;
// In the order of the control ids from kBaccaratStepFirstId; the two ids after these four are Min
// and Max.
constexpr int32_t kChipSteps[4] = {-10000, -1000, 1000, 10000};

// Any count but 2 or 3 becomes 2, so a hand has four to six cards and the reveal never counts past
// the six slots of the cards array.
int32_t ClampSideCount(int32_t n) {
    return n == 2 || n == 3 ? n : 2;
}

// Gives an index that fits the three-entry limit arrays, falling back to 0 when the stored
// currency is out of range.
int32_t ChosenCurrency(const BaccaratTable& t) {
    return t.currency >= 0 && t.currency < 3 ? t.currency : 0;
}

// The chip inside the chosen currency's range (the maximum wins over a higher minimum).
void ClampChip(BaccaratTable& t) {
    const int32_t c = ChosenCurrency(t);
    if (t.chip < t.minPerSpot[c]) {
        t.chip = t.minPerSpot[c];
    }
    if (t.chip > t.maxPerRound[c]) {
        t.chip = t.maxPerRound[c];
    }
}

// Unlike ClampChip, a chip above the maximum drops to the minimum. With limits 1000 and 50000, a
// chip of 80000 becomes 1000 here but 50000 there.
void ChipToMinimumWhenOutside(BaccaratTable& t) {
    const int32_t c = ChosenCurrency(t);
    if (t.chip < t.minPerSpot[c] || t.chip > t.maxPerRound[c]) {
        t.chip = t.minPerSpot[c];
    }
}

// True from the arrival of a hand until its last card is turned: with five cards, while
// cardsRevealed is 0..4. Spots, Clear and Deal are ignored during that time.
bool IsRevealing(const BaccaratTable& t) {
    return t.handPresent != 0 && t.cardsRevealed < GetBaccaratCardCount(t);
}

void ShowErrorCode(SText* pLine, int32_t nCode) {
    SetLabelText(pLine,
                 GetCasinoTableCodeText(nCode, {{9, 2266, "This bet is not offered right now"}}, 2372,
                                        "The baccarat table is not open right now"),
                 kErrorColour);
}

void SendBaccaratBet(BaccaratTable& t, uint32_t uNow) {
    // Zeroed first, so a header byte that none of the setters writes goes out as 0.
    uint8_t aby[sizeof(MsgBaccaratBet)] = {};
    SetMsgU16(aby, 0, uint16_t(sizeof(aby)));
    SetMsgType(aby, MSG_BaccaratBet);
    SetMsgId(aby, uint16_t(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0));
    SetMsgU32(aby, offsetof(MsgBaccaratBet, m_nCurrency), uint32_t(t.currency));
    for (int i = 0; i < kBaccaratSpotCount; ++i) {
        SetMsgU32(aby, offsetof(MsgBaccaratBet, m_anBets) + 4 * size_t(i), uint32_t(t.spotBets[i]));
    }
    SendGameMessage(aby, int(sizeof(aby)));
    // Starts the wait that the Deal button checks. A table or hand message ends it, and otherwise
    // it lapses after kBaccaratRequestHoldMs.
    t.awaitingReply = 1;
    t.dealSentAt = uNow;
}

// The settled hand's line: winner, points, pairs, paid and net (at most 255 characters).
uint32_t FormatResultLine(const BaccaratTable& t, char* szOut, size_t uSize) {
    size_t uUsed = 0;
    // Advances the write position by what snprintf reports, which is the full length even when the
    // text was cut. The cap at uSize - 1 keeps the next write inside the buffer: at 250 of 256, a
    // reported 20 gives 255, leaving room for the terminator alone. A negative report adds
    // nothing. uSize must be at least 1.
    auto Used = [&](int n) {
        uUsed += n > 0 ? size_t(n) : 0;
        uUsed = uUsed < uSize ? uUsed : uSize - 1;
    };
    if (t.winner == 2) {
        Used(std::snprintf(szOut, uSize, "%s", GetStringById(2367, "Tie")));
    } else {
        // A winner other than 1 or 2 reads as Player.
        Used(FormatStringById(szOut, uSize, 2366, "%s wins", GetBaccaratSpotName(t.winner == 1 ? 1 : 0)));
    }
    Used(std::snprintf(szOut + uUsed, uSize - uUsed, "  %d : %d", t.playerPoints, t.bankerPoints));
    if (t.playerPair != 0 || t.bankerPair != 0) {
        Used(std::snprintf(szOut + uUsed, uSize - uUsed, "   "));
        if (t.playerPair != 0) {
            Used(std::snprintf(szOut + uUsed, uSize - uUsed, "%s ", GetBaccaratSpotName(3)));
        }
        if (t.bankerPair != 0) {
            Used(std::snprintf(szOut + uUsed, uSize - uUsed, "%s", GetBaccaratSpotName(4)));
        }
    }
    char szNet[48];
    FormatGroupedNumber(szNet, sizeof(szNet), t.net);
    FormatStringById(szOut + uUsed, uSize - uUsed, 2373, "   Paid %d (net %s)", t.paid, szNet);
    // The net decides the colour, not the amount paid: a hand that only returns the stake has net
    // 0 and takes the even colour.
    return t.net > 0 ? kWinColour : (t.net == 0 ? kEvenColour : kLossColour);
}

} // namespace

// Each group of buttons has consecutive ids, so the index is the id less the group's first id. The
// return value is 1 on every path, whether or not the press had an effect. Deal leaves the spot
// bets in place, so a later Deal can send the same bets again.
int32_t KXFieldScene::OnBaccaratControl(int32_t nControlId) {
    BaccaratWindowState& s = g_BaccaratWindowState;
    if (!s.root) {
        return 1;
    }
    const bool bRevealing = IsRevealing(s);
    if (nControlId >= kBaccaratCurrencyFirstId && nControlId < kBaccaratCurrencyFirstId + 3) {
        const int32_t c = nControlId - kBaccaratCurrencyFirstId;
        if (s.currencyOpen[c] == 0) {
            return 1;
        }
        s.currency = c;
        ChipToMinimumWhenOutside(s);
        RefreshBaccaratTexts();
    } else if (nControlId >= kBaccaratStepFirstId && nControlId < kBaccaratStepFirstId + 6) {
        const int32_t nStep = nControlId - kBaccaratStepFirstId;
        const int32_t c = ChosenCurrency(s);
        if (nStep < 4) {
            // In 64 bits: a chip near the limits of the type must not wrap before the clamp.
            const int64_t n = int64_t(s.chip) + kChipSteps[nStep];
            s.chip = n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : int32_t(n));
        } else {
            s.chip = nStep == 4 ? s.minPerSpot[c] : s.maxPerRound[c];
        }
        // With a minimum of 1000, a chip of 5000 stepped by -10000 reaches -5000 and is brought
        // back to 1000.
        ClampChip(s);
        RefreshBaccaratTexts();
    } else if (nControlId >= kBaccaratSpotFirstId && nControlId < kBaccaratSpotFirstId + kBaccaratSpotCount) {
        const int32_t nSpot = nControlId - kBaccaratSpotFirstId;
        // A spot without a positive pay is not offered, and bets stay fixed while cards are still
        // being turned.
        if (s.spotPays[nSpot] <= 0 || bRevealing) {
            return 1;
        }
        const int64_t nRoom = int64_t(s.maxPerRound[ChosenCurrency(s)]) - GetBaccaratTotalBet(s);
        if (nRoom <= 0) {
            return 1;
        }
        // The last chip is cut to fit: with a round maximum of 50000 and 45000 already placed, a
        // chip of 10000 adds only 5000.
        const int64_t nAdd = int64_t(s.chip) < nRoom ? int64_t(s.chip) : nRoom;
        if (nAdd <= 0) {
            // A chip of 0 or less (a table minimum below 1) would take stake off a spot.
            return 1;
        }
        // The room keeps the total within the 32-bit maximum, so one spot cannot pass it either.
        s.spotBets[nSpot] = int32_t(int64_t(s.spotBets[nSpot]) + nAdd);
        RefreshBaccaratTexts();
    } else if (nControlId == kBaccaratClearId) {
        if (bRevealing) {
            return 1;
        }
        for (int32_t& nBet : s.spotBets) {
            nBet = 0;
        }
        RefreshBaccaratTexts();
    } else if (nControlId == kBaccaratDealId) {
        const uint32_t uNow = GetUIGameTime();
        // The unsigned difference stays right when the clock wraps: sent at 0xFFFFFF00 and checked
        // at 0x00000100 gives 512 ms. The time limit lets Deal work again when no reply comes.
        if (bRevealing || (s.awaitingReply != 0 && uNow - s.dealSentAt < kBaccaratRequestHoldMs)) {
            return 1;
        }
        if (GetBaccaratTotalBet(s) <= 0) {
            SetLabelText(s.ui.lines[1], GetStringById(2285, "Place your bets on the table first"), kErrorColour);
            return 1;
        }
        SendBaccaratBet(s, uNow);
    } else if (nControlId == kBaccaratCloseId) {
        // Counts the whole hand as turned, so it does not resume card by card on reopening. If the
        // result line was still due, UpdateBaccaratWindow writes it once the window is visible
        // again, because it does nothing while hidden.
        s.cardsRevealed = GetBaccaratCardCount(s);
        s.root->SetVisible(0);
    } else if (nControlId == kBaccaratRankingId) {
        // The board and currency the ranking window last showed, from its first page.
        SendGambleRankingRequest(g_GambleRankingState.currency, g_GambleRankingState.board, 0);
    }
    return 1;
}

// Takes over the table's terms and shows the window. The order matters: the limits come first,
// then a currency that is open, then the chip, which is checked against that currency's limits.
int32_t KXFieldScene::OnReceiveBaccaratOpen(const uint8_t* pMessage) {
    BaccaratWindowState& s = g_BaccaratWindowState;
    if (!s.root || pMessage == nullptr) {
        return 1;
    }
    MsgBaccaratState m;
    // Copied out because a byte pointer need not be aligned for the struct. The message must hold
    // all 96 bytes.
    std::memcpy(&m, pMessage, sizeof(m));
    for (int i = 0; i < 3; ++i) {
        s.currencyOpen[i] = m.m_adwCurrencyOpen[i] != 0 ? 1 : 0;
        s.minPerSpot[i] = m.m_anMinBet[i];
        s.maxPerRound[i] = m.m_anMaxBet[i];
    }
    for (int i = 0; i < kBaccaratSpotCount; ++i) {
        s.spotPays[i] = m.m_anSpotPays[i];
        s.spotReturns[i] = m.m_anSpotReturns[i];
        // A spot that is no longer offered loses its bet, which would otherwise still count in the
        // total and be sent with the next deal.
        if (s.spotPays[i] <= 0) {
            s.spotBets[i] = 0;
        }
    }
    s.decks = m.m_nDecks;
    s.roundsLeft = m.m_nRoundsLeft;
    // Keeps the player's choice while it is open, else takes the first open currency, or 0 when
    // none is.
    if (s.currency < 0 || s.currency > 2 || s.currencyOpen[s.currency] == 0) {
        s.currency = 0;
        for (int i = 0; i < 3; ++i) {
            if (s.currencyOpen[i] != 0) {
                s.currency = i;
                break;
            }
        }
    }
    ChipToMinimumWhenOutside(s);
    s.awaitingReply = 0;
    // A hand left from before appears complete. Without one the card count is 0.
    s.cardsRevealed = GetBaccaratCardCount(s);
    RefreshBaccaratTexts();
    s.root->SetVisible(1);
    return 1;
}

// Stores the settled hand but keeps its outcome back: UpdateBaccaratWindow turns the cards and
// then writes the result line. An error reply leaves the previous hand as it was.
int32_t KXFieldScene::OnReceiveBaccaratResult(const uint8_t* pMessage) {
    BaccaratWindowState& s = g_BaccaratWindowState;
    // Cleared ahead of the checks, so an error reply, or one that finds no window, also ends the
    // wait.
    s.awaitingReply = 0;
    if (!s.root || s.ui.lines[1] == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgBaccaratResult m;
    std::memcpy(&m, pMessage, sizeof(m));
    if (m.m_nResult != 0) {
        ShowErrorCode(s.ui.lines[1], m.m_nResult);
        // In an error reply a negative value does not replace the known count; in a settled hand
        // it is stored as it comes and means no daily limit.
        if (m.m_nRoundsLeft >= 0) {
            s.roundsLeft = m.m_nRoundsLeft;
        }
        RefreshBaccaratTexts();
        return 1;
    }
    s.handPresent = 1;
    s.playerCardCount = ClampSideCount(m.m_nPlayerCardCount);
    s.bankerCardCount = ClampSideCount(m.m_nBankerCardCount);
    for (int j = 0; j < kBaccaratSideCards; ++j) {
        s.cards[j] = m.m_anPlayerCards[j];
        // Banker cards start at index 3 even when the Player holds two, so a slot's index does not
        // depend on the counts.
        s.cards[kBaccaratSideCards + j] = m.m_anBankerCards[j];
    }
    s.playerPoints = m.m_nPlayerPoints;
    s.bankerPoints = m.m_nBankerPoints;
    s.winner = m.m_nWinner;
    s.playerPair = m.m_dwPlayerPair != 0 ? 1 : 0;
    s.bankerPair = m.m_dwBankerPair != 0 ? 1 : 0;
    s.stake = m.m_nStake;
    s.paid = m.m_nPaid;
    s.net = m.m_nNet;
    s.roundsLeft = m.m_nRoundsLeft;
    // Handed over with the currency of the message, since the one chosen in the window may have
    // changed after the deal. ShowQueuedCasinoResult is called only when every card is turned.
    QueueCasinoResult(m.m_nCurrency, s.stake, s.net);
    s.cardsRevealed = 0;
    s.resultShown = 0;
    // Makes the first card due at once. Five cards then turn at about 0, 450, 900, 1350 and 1800
    // ms.
    s.nextRevealAt = GetUIGameTime();
    s.ui.lines[1]->SetText("", 0);
    RefreshBaccaratTexts();
    // Brings the window back if it was closed while the reply was on its way.
    s.root->SetVisible(1);
    return 1;
}

// Does one step per call: turns a card that is due, or, on a call after the last card, writes the
// result. It relies on being called repeatedly and on the same clock as GetUIGameTime, which set
// the first reveal time.
void KXFieldScene::UpdateBaccaratWindow(uint32_t now) {
    BaccaratWindowState& s = g_BaccaratWindowState;
    if (!s.root || s.root->IsVisible() == 0 || s.handPresent == 0) {
        return;
    }
    if (s.cardsRevealed < GetBaccaratCardCount(s)) {
        // The signed difference keeps the comparison right across a wrap of the clock, where now <
        // nextRevealAt would fail.
        if (int32_t(now - s.nextRevealAt) < 0) {
            return;
        }
        ++s.cardsRevealed;
        // Counted from now, not from the planned time, so a long frame delays the remaining cards
        // instead of turning several in quick succession.
        s.nextRevealAt = now + kBaccaratRevealMs;
        RefreshBaccaratTexts();
        return;
    }
    if (s.resultShown != 0) {
        return;
    }
    // Set before the output, so the line and the banner come once per hand. Only the next settled
    // hand sets it back to 0.
    s.resultShown = 1;
    WriteLogLine("Baccarat: the hand is settled\r\n");
    char szLine[256];
    const uint32_t dwColour = FormatResultLine(s, szLine, sizeof(szLine));
    if (s.ui.lines[1] != nullptr) {
        s.ui.lines[1]->SetTextColor(dwColour);
        s.ui.lines[1]->SetText(szLine, 0);
    }
    ShowQueuedCasinoResult(s.root.Get());
}

void KXFieldScene::AddBaccaratRules(CasinoRulesText& text) {
    // Reads the stored table only, so the rules can be written without the baccarat window's
    // controls. Until a table message arrives these are the defaults, such as 8 decks.
    const BaccaratTable& t = g_BaccaratWindowState;
    text.AddPlainLine(2480, "Bet on Player, Banker, Tie or the pairs; several spots per round.");
    text.AddPlainLine(2481, "A = 1, 2-9 face value, 10/J/Q/K = 0; only the units digit counts.");
    text.AddPlainLine(2482, "Third cards follow the standard rules; the side closer to 9 wins.");
    text.AddPlainLine(2483, "Pair: the first two cards of that side have the same rank.");
    char aszOdds[5][32];
    for (int i = 0; i < kBaccaratSpotCount; ++i) {
        FormatCasinoOdds(aszOdds[i], sizeof(aszOdds[i]), t.spotPays[i]);
    }
    text.AddTextLine(2484, "Pays: Player %s  Banker %s  Tie %s  P Pair %s  B Pair %s", aszOdds[0], aszOdds[1],
                     aszOdds[2], aszOdds[3], aszOdds[4]);
    const int32_t* r = t.spotReturns;
    // Returns are in tenths of a percent, so 987 reads 98.7%. The figure for Pairs is the Player
    // Pair spot's.
    text.AddTextLine(2370, "Return: Player %d.%d%%  Banker %d.%d%%  Tie %d.%d%%  Pairs %d.%d%%", r[0] / 10, r[0] % 10,
                     r[1] / 10, r[1] % 10, r[2] / 10, r[2] % 10, r[3] / 10, r[3] % 10);
    text.AddTextLine(2371, "%d decks, reshuffled every round; a tie returns the player / banker bets", t.decks);
    AppendCasinoBetLimits(text, t.currencyOpen, t.minPerSpot, t.maxPerRound);
    AppendCasinoDailyLimit(text, t.roundsLeft);
}
