// The Sic Bo round: the buttons, the bet sent on Roll, the table's settings, the result and the dice's
// tumble and staggered stop.
#include <algorithm>
#include <cstring>

#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/gamble_ranking.h"
#include "casino/sic_bo.h"
#include "casino/sic_bo_messages.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_control_container.h"
#include "ui/s_text.h"

namespace {

// Runs a Sic Bo round on the window record shared with the window code. A press on Roll sends the
// bet and starts the dice tumbling; the server's result stores the dice and sets a reveal time;
// the update then stops the dice one after another and writes the outcome. The rolling flag means
// the dice are in motion, and resultReceived tells the update whether it has faces to stop on. The
// settings message fills the limits and pays that the controls depend on, and shows the window.
constexpr uint32_t kErrorColour = 0xFFFF8A7A;
constexpr uint32_t kWinColour = 0xFF8CD46A;
constexpr uint32_t kNoWinColour = 0xFFB0B0B0;
// Indexed by the button's offset from the first step id; offsets 4 and 5 are Min and Max and have
// no entry. The captions in the window code must show the same amounts.
constexpr int32_t kSteps[4] = {-10000, -1000, 1000, 10000};

void SetText(SText* p, const char* szText) {
    if (p != nullptr) {
        p->SetText(szText, 0);
    }
}

// A bet is on offer when its pay entry is above zero; a bet without an entry gives index -1 and
// counts as not offered.
bool Pays(const SicBoWindowState& s, int32_t nKind, int32_t nValue) {
    const int32_t i = GetSicBoPayIndex(nKind, nValue);
    return i >= 0 && i < 20 && s.pays[i] > 0;
}

} // namespace

// Handles a press by control id and returns 1 on every path. Currency and bet are locked while the
// dice roll; the amount is not, since the sent message holds its own copy and the outcome text
// uses the server's stake.
int32_t KXFieldScene::OnSicBoControl(int32_t nId) {
    SicBoWindowState& s = m_SicBoWindowState;
    if (m_pSicBoWindow == nullptr) {
        return 1;
    }
    // Keeps the index inside the three-entry limit arrays.
    const int32_t c = std::clamp(s.currency, 0, 2);
    const uint32_t now = GetUIGameTime();
    if (nId >= kSicBoCurrencyFirstId && nId < kSicBoCurrencyFirstId + 3) {
        const int32_t n = nId - kSicBoCurrencyFirstId;
        if (s.enabled[n] != 0 && !s.rolling) {
            s.currency = n;
            // Each currency has its own limits, so the amount is fitted to the new ones before it
            // is shown.
            ClampSicBoBet();
            RefreshSicBoWindow();
        }
    } else if (nId >= kSicBoStepFirstId && nId < kSicBoStepFirstId + 6) {
        const int32_t nStep = nId - kSicBoStepFirstId;
        if (nStep < 4) {
            // Added in 64 bits and clamped before it is narrowed: an amount near the type's ends never wraps.
            const int64_t n =
                std::min<int64_t>(std::max<int64_t>(int64_t(s.betAmount) + kSteps[nStep], s.minBet[c]), s.maxBet[c]);
            s.betAmount = int32_t(n);
        } else {
            s.betAmount = nStep == 4 ? s.minBet[c] : s.maxBet[c];
        }
        ClampSicBoBet();
        RefreshSicBoWindow();
    } else if (nId >= kSicBoBetFirstId && nId < kSicBoBetFirstId + kSicBoBetButtons) {
        if (!s.rolling) {
            GetSicBoButtonBet(nId - kSicBoBetFirstId, &s.betKind, &s.betValue);
            RefreshSicBoWindow();
        }
    } else if (nId == kSicBoRollId) {
        // A roll closed before its answer leaves rolling false but rollPending true; this holds
        // back another bet until a reply or a settings message arrives, or 5000 ms pass. The
        // unsigned difference stays right when the clock wraps.
        if (s.rolling || (s.rollPending && now - s.rollSentAt < kSicBoUnansweredHoldMs)) {
            return 1;
        }
        MsgSicBoBet msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_SicBoBet;
        msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
        msg.m_nCurrency = s.currency;
        msg.m_nKind = s.betKind;
        msg.m_nValue = s.betValue;
        msg.m_nAmount = s.betAmount;
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
        s.rollPending = true;
        s.rollSentAt = now;
        s.rollStartedAt = now;
        s.rolling = true;
        s.resultReceived = false;
        SetText(s.resultText, "");
        SetText(s.diceText, "");
    } else if (nId == kSicBoCloseId) {
        // With the result already here, closing finishes the round at once: a reveal time of 0
        // makes all three dice due once the clock is past 500 ms, so the update writes the outcome
        // before the window hides.
        if (s.rolling && s.resultReceived) {
            s.revealAt = 0;
            UpdateSicBoWindow(now);
        }
        s.rolling = false;
        m_pSicBoWindow->SetVisible(0);
    } else if (nId == kSicBoRankingId) {
        // The board and currency the ranking window last showed, from its first page.
        SendGambleRankingRequest(g_GambleRankingState.currency, g_GambleRankingState.board, 0);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveSicBoOpen(const uint8_t* pMessage) {
    SicBoWindowState& s = m_SicBoWindowState;
    if (m_pSicBoWindow == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgSicBoState msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    for (int i = 0; i < 3; ++i) {
        s.enabled[i] = msg.m_anEnabled[i];
        s.minBet[i] = msg.m_anMinBet[i];
        s.maxBet[i] = msg.m_anMaxBet[i];
    }
    std::memcpy(s.pays, msg.m_anPays, sizeof(s.pays));
    std::memcpy(s.returns, msg.m_anReturns, sizeof(s.returns));
    s.tripleLoses = msg.m_nTripleLoses;
    s.roundsLeft = msg.m_nRoundsLeft;
    // Keeps the chosen currency while it is enabled, else takes the first enabled one, or 0 if
    // none is.
    if (s.currency < 0 || s.currency > 2 || s.enabled[s.currency] == 0) {
        s.currency = 0;
        for (int i = 0; i < 3; ++i) {
            if (s.enabled[i] != 0) {
                s.currency = i;
                break;
            }
        }
    }
    // Keeps the chosen bet if it still pays, else takes the first paying one in button order,
    // starting with Small. If none pays, the bet stays as it was.
    if (!Pays(s, s.betKind, s.betValue)) {
        for (int b = 0; b < kSicBoBetButtons; ++b) {
            int32_t nKind = 0;
            int32_t nValue = 0;
            if (GetSicBoButtonBet(b, &nKind, &nValue) && Pays(s, nKind, nValue)) {
                s.betKind = nKind;
                s.betValue = nValue;
                break;
            }
        }
    }
    if (s.betAmount <= 0) {
        s.betAmount = s.minBet[s.currency];
    }
    ClampSicBoBet();
    // During a roll the update sets the faces, so a settings message must not put the old dice
    // back.
    if (!s.rolling) {
        for (int d = 0; d < 3; ++d) {
            SetSicBoDie(d, s.lastDice[d]);
        }
        SetText(s.resultText, "");
    }
    s.rollPending = false;
    RefreshSicBoWindow();
    m_pSicBoWindow->SetVisible(1);
    return 1;
}

int32_t KXFieldScene::OnReceiveSicBoResult(const uint8_t* pMessage) {
    SicBoWindowState& s = m_SicBoWindowState;
    // Cleared before the checks below, so a reply ends the hold on Roll even when there is no
    // window to show it in.
    s.rollPending = false;
    if (m_pSicBoWindow == nullptr || s.resultText == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgSicBoResult msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    const uint32_t now = GetUIGameTime();
    if (msg.m_nCode != 0) {
        s.rolling = false;
        // An error brings no dice, so the tumble ends on the faces of the last result.
        for (int d = 0; d < 3; ++d) {
            SetSicBoDie(d, s.lastDice[d]);
        }
        s.resultText->SetTextColor(kErrorColour);
        s.resultText->SetText(GetSicBoErrorText(msg.m_nCode), 0);
        if (msg.m_nCode == 8) {
            s.roundsLeft = 0;
            RefreshSicBoWindow();
        }
        return 1;
    }
    // Only stored here; the update shows each face when its die is due.
    for (int d = 0; d < 3; ++d) {
        s.lastDice[d] = msg.m_anDice[d];
    }
    s.paid = msg.m_nPaid;
    s.stake = msg.m_nStake;
    // Queued now and shown by UpdateSicBoWindow after the last die stops, so the outcome is not
    // given away early.
    QueueCasinoResult(msg.m_nCurrency, msg.m_nStake, int64_t(msg.m_nNet));
    s.roundsLeft = msg.m_nRoundsLeft;
    const uint32_t uPlanned = s.rollStartedAt + kSicBoRevealDelayMs;
    // The dice tumble for at least 1000 ms, and the first stop is at least 200 ms after the
    // result. For a roll started at 10000, a result at 10300 reveals at 11000, one at 10900 at
    // 11100. The signed difference survives a clock wrap. If no roll is running, its start time is
    // stale and only the 200 ms count.
    s.revealAt = s.rolling && int32_t(uPlanned - (now + kSicBoRevealLeadMs)) >= 0 ? uPlanned : now + kSicBoRevealLeadMs;
    // Set again because the roll may have been closed or given up; the late result then still
    // plays out.
    s.rolling = true;
    s.resultReceived = true;
    return 1;
}

void KXFieldScene::UpdateSicBoWindow(uint32_t now) {
    SicBoWindowState& s = m_SicBoWindowState;
    if (!s.rolling || m_pSicBoWindow == nullptr) {
        return;
    }
    int nRevealed = 0;
    for (int d = 0; d < 3; ++d) {
        const uint32_t u = uint32_t(d);
        // The dice stop 250 ms apart: with a reveal time of 11000 they stop at 11000, 11250 and
        // 11500.
        if (s.resultReceived && now >= s.revealAt + kSicBoRevealStepMs * u) {
            SetSicBoDie(d, s.lastDice[d]);
            ++nRevealed;
        } else {
            // A face from 1 to 6 taken from the clock, changing every 80 ms, with an offset and
            // drift per die so they do not turn in step. At 4800 the dice show 1, 4 and 1.
            SetSicBoDie(d, int32_t((now / 80 + 7 * u + u * (now / 240)) % 6 + 1));
        }
    }
    if (!s.resultReceived) {
        // With no answer after 6000 ms the dice return to the last faces and Roll works again.
        if (now - s.rollStartedAt >= kSicBoGiveUpMs) {
            s.rolling = false;
            for (int d = 0; d < 3; ++d) {
                SetSicBoDie(d, s.lastDice[d]);
            }
        }
        return;
    }
    if (nRevealed < 3) {
        return;
    }
    // Cleared once all three dice are down, so the outcome below is written once per roll.
    s.rolling = false;
    WriteLogLine("Sic Bo: the dice show %d %d %d\r\n", static_cast<int>(s.lastDice[0]), static_cast<int>(s.lastDice[1]),
                 static_cast<int>(s.lastDice[2]));
    char szLine[128];
    const int64_t nSum = int64_t(s.lastDice[0]) + s.lastDice[1] + s.lastDice[2];
    FormatStringById(szLine, sizeof(szLine), 2259, "Dice %d %d %d   total %d", s.lastDice[0], s.lastDice[1],
                     s.lastDice[2], int(nSum));
    SetText(s.diceText, szLine);
    if (s.resultText != nullptr) {
        if (s.paid > 0) {
            // The paid amount includes the stake: 300 paid on a stake of 100 is a net of 200.
            FormatCasinoPayout(szLine, sizeof(szLine), GetStringById(2529, "Paid %s (net %s)"), s.paid,
                               int64_t(s.paid) - s.stake);
            s.resultText->SetTextColor(kWinColour);
        } else {
            FormatStringById(szLine, sizeof(szLine), 2130, "No win (-%d)", s.stake);
            s.resultText->SetTextColor(kNoWinColour);
        }
        s.resultText->SetText(szLine, 0);
    }
    ShowQueuedCasinoResult(m_pSicBoWindow);
    RefreshSicBoWindow();
}
