// The roulette table's play: the buttons, the board request, the settings and result messages, and the
// ball's run and settle.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/extra_picture_load.h"
#include "casino/gamble_ranking.h"
#include "casino/roulette_messages.h"
#include "casino/roulette_state.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Carries a roulette round from clicks on the board to the ball at rest. Clicks change the chip,
// the currency and the bets; a spin sends the whole board in one message and starts the ball
// running at constant speed. The server's answer fixes the number and turns that run into a timed
// settle, which UpdateRouletteWindow plays out before the outcome is shown. All steps share
// m_RouletteWindowState: spinning means the ball moves, resultReceived chooses between run and
// settle, and spinPending marks a request without an answer. The settings message comes first, as
// it fills the limits and shows the window.
constexpr int32_t kCurrencyFirstId = 61461;
constexpr int32_t kStepFirstId = 61464;
constexpr int32_t kMinId = 61468;
constexpr int32_t kMaxId = 61469;
constexpr int32_t kSpinId = 61470;
constexpr int32_t kClearId = 61471;
constexpr int32_t kCloseId = 61472;
constexpr int32_t kRankingId = 61473;
constexpr int32_t kSpotFirstId = 61474;
// Indexed by control id minus kStepFirstId, so the order must match the first four step captions
// in roulette_window.cpp.
constexpr int32_t kChipSteps[4] = {-10000, -1000, 1000, 10000};
constexpr uint32_t kErrorColour = 0xFFFF8A7A;
constexpr uint32_t kPaidColour = 0xFF8CD46A;
constexpr uint32_t kLossColour = 0xFFB0B0B0;
constexpr uint32_t kGreenColour = 0xFF60E090;
constexpr uint32_t kRedColour = 0xFFFF6060;
// Matters when spinPending outlives spinning, as after a close before the answer: a new spin is
// refused for 5 s from the send. The give-up time is longer, so a run that was given up no longer
// blocks the next one.
constexpr uint32_t kSpinHoldMs = 5000;
constexpr uint32_t kSpinGiveUpMs = 6000;
constexpr float kDegreesPerMs = 0.5f;
// Radii are fractions of the wheel's half width of 100 units, so the ball runs 86 units from the
// centre and rests at 69.5. RestRouletteBall repeats the resting value, and the fall in
// UpdateRouletteWindow has the difference, 0.165, written out.
constexpr float kRunRadius = 0.86f;
constexpr float kRestRadius = 0.695f;
constexpr int32_t kWheelPicture = 100;
constexpr int32_t kBallPicture = 101;
constexpr int32_t kPlainPicture = -2;

void SetLine(SText* p, const char* szText, uint32_t dwColour) {
    if (p != nullptr) {
        p->SetTextColor(dwColour);
        p->SetText(szText, 0);
    }
}

// Codes without a case of their own, 1 among them, fall to the "not open" text, so an unknown code
// still shows a message.
const char* CodeText(int32_t nCode) {
    switch (nCode) {
    case 2:
        return GetStringById(2132, "This currency is not available");
    case 3:
        return GetStringById(2133, "Bet out of range");
    case 4:
        return GetStringById(2134, "Not enough funds");
    case 5:
        return GetStringById(2287, "Please wait for the wheel to stop");
    case 6:
        return GetStringById(2262, "Go back to the table and try again");
    case 7:
        return GetStringById(2137, "Balance would exceed the limit");
    case 8:
        return GetStringById(2264, "No rounds left today");
    case 9:
        return GetStringById(2266, "This bet is not offered");
    default:
        return GetStringById(2286, "The roulette table is not open right now");
    }
}

int32_t ChosenCurrency(const RouletteWindowState& s) {
    return s.currency >= 0 && s.currency < 3 ? s.currency : 0;
}

void ClearBets(RouletteWindowState& s) {
    for (int32_t& n : s.bets) {
        n = 0;
    }
}

} // namespace

// Finds the button by id range and returns 1 on every path, also for ignored clicks. The currency,
// the bets and Clear are locked while the ball moves, so the board stays as it was sent; the chip
// may still change.
int32_t KXFieldScene::OnRouletteControl(int32_t nControlId) {
    RouletteWindowState& s = m_RouletteWindowState;
    if (m_pRouletteWindow == nullptr) {
        return 1;
    }
    const int32_t c = ChosenCurrency(s);
    const uint32_t uNow = GetUIGameTime();
    if (nControlId >= kCurrencyFirstId && nControlId < kCurrencyFirstId + 3) {
        const int32_t n = nControlId - kCurrencyFirstId;
        if (s.enabled[n] == 0 || s.spinning || n == s.currency) {
            return 1;
        }
        // Bets and chip were checked against the old currency's limits, so the board is emptied
        // and the chip clamped before the refresh shows them.
        s.currency = n;
        ClearBets(s);
        ClampRouletteChip();
        RefreshRouletteWindow();
    } else if (nControlId >= kStepFirstId && nControlId <= kMaxId) {
        if (nControlId < kMinId) {
            // In 64 bits: a chip near the type's limits must not wrap before the clamp.
            const int64_t n = int64_t(s.chip) + kChipSteps[nControlId - kStepFirstId];
            s.chip = n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : int32_t(n));
        } else {
            s.chip = nControlId == kMinId ? s.minPerSpot[c] : s.maxPerRound[c];
        }
        ClampRouletteChip();
        RefreshRouletteWindow();
    } else if (nControlId >= kSpotFirstId && nControlId < kSpotFirstId + kRouletteSpots) {
        if (s.spinning) {
            return 1;
        }
        const int32_t nSpot = nControlId - kSpotFirstId;
        // A chip of 0 or less (the server's minimum below 1) would take stake off a spot and pass every
        // check on the total.
        if (s.chip > 0 && GetRouletteBetTotal() + s.chip <= int64_t(s.maxPerRound[c])) {
            // The cast loses nothing: no bet is negative, so a spot is at most the total, which
            // was just held to maxPerRound. With 3000 on the board, a chip of 1000 and a limit of
            // 3500, the click is refused.
            s.bets[nSpot] = int32_t(int64_t(s.bets[nSpot]) + s.chip);
            SetLine(s.resultText, "", kCasinoGold);
            RefreshRouletteWindow();
        } else {
            SetLine(s.resultText, GetStringById(2133, "Bet out of range"), kErrorColour);
        }
    } else if (nControlId == kClearId) {
        if (!s.spinning) {
            ClearBets(s);
            RefreshRouletteWindow();
        }
    } else if (nControlId == kSpinId) {
        if (s.spinning || (s.spinPending && uNow - s.spinSentAt < kSpinHoldMs)) {
            return 1;
        }
        if (GetRouletteBetTotal() <= 0) {
            SetLine(s.resultText, GetStringById(2285, "Place your bets on the board first"), kErrorColour);
            return 1;
        }
        // Fields are written by offset: the currency at 12, spot 0 at 16 and spot 45 at 196, which
        // ends exactly at 200 bytes. kRouletteSpots must therefore stay equal to
        // kRouletteSpotCount.
        uint8_t aby[sizeof(MsgRouletteBet)] = {};
        SetMsgU16(aby, 0, uint16_t(sizeof(aby)));
        SetMsgType(aby, MSG_RouletteBet);
        SetMsgId(aby, uint16_t(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0));
        SetMsgU32(aby, offsetof(MsgRouletteBet, m_nCurrency), uint32_t(s.currency));
        for (int i = 0; i < kRouletteSpots; ++i) {
            SetMsgU32(aby, offsetof(MsgRouletteBet, m_anBets) + 4 * size_t(i), uint32_t(s.bets[i]));
        }
        SendGameMessage(aby, int(sizeof(aby)));
        s.spinPending = true;
        s.spinSentAt = uNow;
        s.spinStartedAt = uNow;
        // The ball leaves from the pocket it last rested in, or from the top before the first
        // round.
        s.startAngle = s.historyCount > 0 ? GetPocketAngle(s.history[0]) : 0.0f;
        s.spinning = true;
        s.resultReceived = false;
        SetLine(s.resultText, "", kCasinoGold);
        SetLine(s.numberText, "", kCasinoLight);
    } else if (nControlId == kCloseId) {
        if (s.spinning && s.resultReceived) {
            // The settling run ends at once: the round completes as if the ball had come to rest.
            s.settleStartedAt = 0;
            s.settleDuration = 0;
            UpdateRouletteWindow(uNow);
        }
        // A spin still without an answer is only dropped from view. spinPending stays set, and a
        // late result is still taken and settled with the window hidden.
        s.spinning = false;
        m_pRouletteWindow->SetVisible(0);
    } else if (nControlId == kRankingId) {
        SendGambleRankingRequest(g_GambleRankingState.currency, g_GambleRankingState.board, 0);
    }
    return 1;
}

// Takes new settings, then makes the kept currency, board and chip fit them before showing the
// window. pMessage must point to at least 76 readable bytes, since no length is passed in.
int32_t KXFieldScene::OnReceiveRouletteOpen(const uint8_t* pMessage) {
    RouletteWindowState& s = m_RouletteWindowState;
    if (m_pRouletteWindow == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgRouletteState m;
    std::memcpy(&m, pMessage, sizeof(m));
    for (int i = 0; i < 3; ++i) {
        s.enabled[i] = m.m_anEnabled[i];
        s.minPerSpot[i] = m.m_anMinPerSpot[i];
        s.maxPerRound[i] = m.m_anMaxPerRound[i];
        s.pays[i] = m.m_anPays[i];
        s.returns[i] = m.m_anReturns[i];
    }
    s.roundsLeft = m.m_nRoundsLeft;
    // A currency that is still enabled stays chosen; otherwise the first enabled one is taken, or
    // 0 when there is none.
    if (s.enabled[ChosenCurrency(s)] == 0) {
        s.currency = 0;
        for (int i = 0; i < 3; ++i) {
            if (s.enabled[i] != 0) {
                s.currency = i;
                break;
            }
        }
    }
    const int32_t c = ChosenCurrency(s);
    for (int nSpot = 0; nSpot < kRouletteSpots; ++nSpot) {
        int32_t& rBet = s.bets[nSpot];
        // Bets survive from the last visit only if their kind still pays and they reach the
        // minimum: 500 on a spot goes when the minimum is now 1000.
        if (s.pays[GetRouletteSpotKind(nSpot)] < 1 || (rBet > 0 && rBet < s.minPerSpot[c])) {
            rBet = 0;
        }
    }
    if (GetRouletteBetTotal() > int64_t(s.maxPerRound[c])) {
        ClearBets(s);
    }
    if (s.chip <= 0) {
        s.chip = s.minPerSpot[c];
    }
    ClampRouletteChip();
    if (s.wheel != nullptr) {
        s.wheel->SetPicture(LoadExtraPicture(kWheelPicture) ? kExtraPictureCodeBase - kWheelPicture : kPlainPicture);
    }
    if (s.ball != nullptr) {
        s.ball->SetPicture(LoadExtraPicture(kBallPicture) ? kExtraPictureCodeBase - kBallPicture : kPlainPicture);
    }
    // During a spin the ball and the result line belong to the running round and are left alone.
    if (!s.spinning) {
        if (s.historyCount > 0) {
            PlaceRouletteBall(GetPocketAngle(s.history[0]), kRestRadius);
        }
        SetLine(s.resultText, "", kCasinoGold);
    }
    s.spinPending = false;
    RefreshRouletteWindow();
    m_pRouletteWindow->SetVisible(1);
    return 1;
}

int32_t KXFieldScene::OnReceiveRouletteResult(const uint8_t* pMessage) {
    RouletteWindowState& s = m_RouletteWindowState;
    // Cleared before the checks, so any answer, even an error or one that finds no window, lifts
    // the hold on the next spin.
    s.spinPending = false;
    if (m_pRouletteWindow == nullptr || s.resultText == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgRouletteResult m;
    std::memcpy(&m, pMessage, sizeof(m));
    if (m.m_nCode != 0) {
        s.spinning = false;
        RestRouletteBall();
        SetLine(s.resultText, CodeText(m.m_nCode), kErrorColour);
        if (m.m_nCode == 8) {
            s.roundsLeft = 0;
            RefreshRouletteWindow();
        }
        return 1;
    }
    // Dropped without touching spinning, so a run still waiting for its result ends through the
    // give-up time.
    if (m.m_nNumber < 0 || m.m_nNumber > 36) {
        return 1;
    }
    s.winningNumber = m.m_nNumber;
    s.paid = m.m_nPaid;
    s.stake = m.m_nStake;
    // Only queued here; it is shown when the ball rests, so the banner doesn't give the number
    // away early.
    QueueCasinoResult(m.m_nCurrency, int64_t(m.m_nStake), int64_t(m.m_nNet));
    s.roundsLeft = m.m_nRoundsLeft;
    const uint32_t uNow = GetUIGameTime();
    // Works out where the running ball is now, so the settle starts without a jump. From 0 degrees
    // after 1000 ms it is at -500; fmod keeps the sign and gives -140, which becomes 220.
    float a = s.startAngle - float(uNow - s.spinStartedAt) * kDegreesPerMs;
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) {
        a += 360.0f;
    }
    float d = a - GetPocketAngle(s.winningNumber);
    while (d < 0.0f) {
        d += 360.0f;
    }
    // Two full turns are added to the way down to the pocket, so the travel is about 720 to 1080
    // degrees. From 220 degrees to number 0 it is 220 + 720 = 940.
    d += 720.0f;
    s.settleFromAngle = a;
    s.settleTravel = d;
    s.settleStartedAt = uNow;
    // The settle slows evenly to a stop, so its mean speed is half its starting speed. Twice the
    // time at full speed makes it start at exactly the run's speed: 940 degrees take 3760 ms.
    s.settleDuration = int32_t(2.0f * d / kDegreesPerMs);
    s.resultReceived = true;
    s.spinning = true;
    return 1;
}

void KXFieldScene::UpdateRouletteWindow(uint32_t now) {
    RouletteWindowState& s = m_RouletteWindowState;
    if (!s.spinning || m_pRouletteWindow == nullptr) {
        return;
    }
    if (!s.resultReceived) {
        if (now - s.spinStartedAt >= kSpinGiveUpMs) {
            s.spinning = false;
            RestRouletteBall();
            return;
        }
        PlaceRouletteBall(s.startAngle - kDegreesPerMs * float(now - s.spinStartedAt), kRunRadius);
        return;
    }
    float x = 1.0f;
    if (s.settleDuration != 0) {
        // Signed, so a time slightly before the settle's start counts as 0 instead of a huge
        // elapsed time.
        const int32_t nElapsed = int32_t(now - s.settleStartedAt);
        x = nElapsed < 0 ? 0.0f : float(nElapsed) / float(s.settleDuration);
    }
    if (x < 1.0f) {
        // Quadratic ease-out: at half time three quarters of the travel are done, 705 of 940
        // degrees. The radius holds until 60% of the time, then falls evenly to the resting one at
        // 85%.
        const float fAngle = s.settleFromAngle - s.settleTravel * (1.0f - (1.0f - x) * (1.0f - x));
        float fRadius = kRestRadius;
        if (x <= 0.6f) {
            fRadius = kRunRadius;
        } else if (x <= 0.85f) {
            fRadius = (x - 0.6f) * -0.165f / 0.25f + kRunRadius;
        }
        PlaceRouletteBall(fAngle, fRadius);
        return;
    }
    s.spinning = false;
    const int32_t n = s.winningNumber;
    WriteLogLine("Roulette: the ball rests on %d\r\n", static_cast<int>(n));
    PlaceRouletteBall(GetPocketAngle(n), kRestRadius);
    // Shifted from the end so that no entry is overwritten before it is copied; once ten are held,
    // the oldest drops out.
    for (int i = kRouletteHistorySize - 1; i > 0; --i) {
        s.history[i] = s.history[i - 1];
    }
    s.history[0] = n;
    if (s.historyCount < kRouletteHistorySize) {
        ++s.historyCount;
    }
    const char* szColour = nullptr;
    uint32_t dwColour = kCasinoLight;
    if (n == 0) {
        szColour = GetStringById(2288, "Green");
        dwColour = kGreenColour;
    } else if (IsRedNumber(n)) {
        szColour = GetStringById(2275, "Red");
        dwColour = kRedColour;
    } else {
        szColour = GetStringById(2276, "Black");
    }
    char szLine[128];
    FormatStringById(szLine, sizeof(szLine), 2282, "Number %d %s", n, szColour);
    SetLine(s.numberText, szLine, dwColour);
    if (s.paid > 0) {
        // Net is what was paid less the stake: 2000 paid on 1000 shows 1000, and a small win on a
        // wide board can be negative.
        FormatCasinoPayout(szLine, sizeof(szLine), GetStringById(2529, "Paid %s (net %s)"), s.paid,
                           int64_t(s.paid) - s.stake);
        SetLine(s.resultText, szLine, kPaidColour);
    } else {
        FormatStringById(szLine, sizeof(szLine), 2130, "No win (-%d)", s.stake);
        SetLine(s.resultText, szLine, kLossColour);
    }
    ShowQueuedCasinoResult(m_pRouletteWindow);
    RefreshRouletteWindow();
}
