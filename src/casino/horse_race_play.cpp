// The horse race's play: the buttons, the bet request, the state message, the per-frame update, the rules
// lines and the race's pure helpers.
#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_rules.h"
#include "casino/gamble_ranking.h"
#include "casino/horse_race.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/string_table.h"
#include "ui/s_text.h"

// One record serves the methods of the race: messages fill state, buttons change currency and
// betAmount, and a refresh turns both into texts. It outlives the window, so test window before
// using a control pointer.
HorseRaceWindowState g_HorseRaceWindowState;
int32_t g_nHorseRaceLastBannerRace = -1;

namespace {

// A button's index is its id less the first id of its group, so each group must stay contiguous
// and agree with the ids the window is built with.
constexpr int32_t kCurrencyFirstId = 61711;
constexpr int32_t kStepFirstId = 61714;
constexpr int32_t kMinId = 61718;
constexpr int32_t kMaxId = 61719;
constexpr int32_t kBetFirstId = 61720;
constexpr int32_t kCloseId = 61726;
constexpr int32_t kRankingId = 61727;
// Indexed by control id less kStepFirstId: 61714 gives -10000 and 61717 gives 10000. Min and Max
// follow with ids of their own and have no entry here.
constexpr int32_t kBetSteps[4] = {-10000, -1000, 1000, 10000};

// The text is copied into the record, cut at 127 characters, because later refreshes draw it again
// for as long as hasNotice is set. Codes 9 and 10 have wordings of their own here.
void SetNoticeForCode(HorseRaceWindowState& s, int32_t nCode) {
    const char* szText =
        GetCasinoTableCodeText(nCode, {{9, 2266, "This bet is not offered right now"}, {10, 2416, "Betting is closed"}},
                               2418, "The horse race is not open right now");
    std::snprintf(s.notice, sizeof(s.notice), "%s", szText);
    s.noticeColour = kHorseRaceNoticeColour;
    s.hasNotice = true;
}

// Keeps the index within the three-entry arrays of the message; a value outside 0..2 counts as
// currency 0.
int32_t ChosenCurrency(const HorseRaceWindowState& s) {
    return s.currency >= 0 && s.currency < 3 ? s.currency : 0;
}

// A bet amount outside the chosen currency's limits becomes its minimum.
void ResetAmountOutsideLimits(HorseRaceWindowState& s) {
    const int32_t c = ChosenCurrency(s);
    // With limits 100..5000, an amount of 8000 becomes 100 here, while ClampAmount would make it
    // 5000. This one serves a change of currency or a new message, where the old amount may mean
    // nothing; it also lifts the initial 0 to the minimum.
    if (s.betAmount < s.state.m_anMinBet[c] || s.betAmount > s.state.m_anMaxBet[c]) {
        s.betAmount = s.state.m_anMinBet[c];
    }
}

// Raised to the minimum, then capped at the maximum (the maximum wins when they cross).
void ClampAmount(HorseRaceWindowState& s) {
    const int32_t c = ChosenCurrency(s);
    if (s.betAmount < s.state.m_anMinBet[c]) {
        s.betAmount = s.state.m_anMinBet[c];
    }
    if (s.betAmount > s.state.m_anMaxBet[c]) {
        s.betAmount = s.state.m_anMaxBet[c];
    }
}

// Writes each field at its offset in the packed message, so the layout of MsgHorseRaceBet decides
// the 24 bytes sent. The sender id is 0 while there is no object manager.
void SendHorseRaceBet(int32_t nCurrency, int32_t nHorse, int32_t nAmount) {
    uint8_t aby[sizeof(MsgHorseRaceBet)] = {};
    SetMsgU16(aby, 0, uint16_t(sizeof(aby)));
    SetMsgType(aby, MSG_HorseRaceBet);
    SetMsgId(aby, uint16_t(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0));
    SetMsgU32(aby, offsetof(MsgHorseRaceBet, m_nCurrency), uint32_t(nCurrency));
    SetMsgU32(aby, offsetof(MsgHorseRaceBet, m_nHorse), uint32_t(nHorse));
    SetMsgU32(aby, offsetof(MsgHorseRaceBet, m_nAmount), uint32_t(nAmount));
    SendGameMessage(aby, int(sizeof(aby)));
}

} // namespace

void ResetHorseRaceWindowState() {
    HorseRaceWindowState& s = g_HorseRaceWindowState;
    s.window.Reset();
    // Assigning through the base clears just the control pointers; the fields of the derived
    // record are reset one by one below.
    static_cast<HorseRaceControls&>(s) = HorseRaceControls{};
    s.currency = 0;
    s.betAmount = 0;
    s.state = MsgHorseRaceState{};
    s.stateReceived = false;
    s.stateReceivedAt = 0;
    s.lastRefreshSecond = 0;
    s.betPending = false;
    s.betSentAt = 0;
    s.hasNotice = false;
    s.notice[0] = '\0';
    s.noticeColour = kHorseRaceNoticeColour;
    // The names themselves may stay: with this flag down, the next refresh reads them again before
    // using them.
    s.currencyNamesRead = false;
    g_nHorseRaceLastBannerRace = -1;
}

// The caller's s advances with each call, so repeated calls give a fixed sequence of values in
// 0..32767. Starting from s = 1 the first result is 16838.
int32_t NextHorseRandom(uint32_t& s) {
    s = s * 1103515245u + 12345u;
    return int32_t((s >> 16) & 0x7FFFu);
}

// Depends on its arguments alone, so no position is stored between frames and the same message
// gives the same race again. The place sets when the horse arrives; the seed just shapes the way
// there.
float HorseProgress(int32_t h, int32_t k, int32_t nDuration, int64_t nRaceTime, uint32_t dwSeed) {
    if (k < 0) {
        return 0.0f;
    }
    // Using h + 1 keeps horse 0 from starting on the bare seed, so each horse gets its own
    // sequence. The order of the three draws matters: swapping them changes the run.
    uint32_t s = uint32_t(h + 1) * 0x9E3779B9u ^ dwSeed;
    const float r1 = float(NextHorseRandom(s));
    const float r2 = float(NextHorseRandom(s));
    const float r3 = float(NextHorseRandom(s));
    const float fAmp = 0.1f + 0.14f * r1 / 32767.0f;
    const float fFreq = 1.5f + 2.5f * r2 / 32767.0f;
    const float fPhase = 6.2832f * r3 / 32767.0f;
    // The winner arrives after 80% of the duration and each later place 3.5% after the one before.
    // For 20000 ms, place 0 needs 16000 ms and place 5 needs 19500 ms, so all arrive within the
    // race.
    const float fT = float(nDuration) * (0.8f + 0.035f * float(k));
    if (!(fT > 0.0f)) {
        // No race length: nobody has left the start.
        return 0.0f;
    }
    float t = float(nRaceTime) / fT;
    if (t >= 1.0f) {
        t = 1.0f;
    } else if (t < 0.0f) {
        t = 0.0f;
    }
    // The factor t * (1 - t) makes the sway vanish at the start and at the finish, so the arrival
    // order follows the places. It peaks at 0.25, which with the largest fAmp of 0.24 limits the
    // sway to 0.06 of the track.
    float p = t + std::sin(fFreq * 6.2832f * t + fPhase) * fAmp * t * (1.0f - t);
    if (p < 0.0f) {
        p = 0.0f;
    } else if (p > 0.995f) {
        p = 0.995f;
    }
    return p;
}

void FormatHorseOdds(char* szOut, size_t uSize, int64_t nTotal, int64_t nPool, int32_t nTakeout) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    if (nPool <= 0) {
        std::snprintf(szOut, uSize, "-");
        return;
    }
    // The server's pools and takeout can be anywhere in their types: the product needs more than 64 bits.
    const __int128 v = (__int128(nTotal) - __int128(nTotal) * nTakeout / 1000) * 100 / nPool;
    // The sign is printed apart from the magnitude, since a value such as -0.50 has a whole part
    // of 0 that can't carry it. Example: total 1000, pool 250 and takeout 100 (10%) give 900 * 100
    // / 250 = 360, shown as x3.60.
    const __int128 uMagnitude = v < 0 ? -v : v;
    const uint64_t uWhole = uint64_t(std::min<__int128>(uMagnitude / 100, __int128(UINT64_MAX)));
    std::snprintf(szOut, uSize, "x%s%" PRIu64 ".%02u", v < 0 ? "-" : "", uWhole, unsigned(uMagnitude % 100));
}

const char* GetHorseName(int32_t h) {
    static constexpr const char* kNames[kHorseCount] = {"Red Hare",     "Dilu",       "Shadow",
                                                        "Yellow Flash", "Black Wind", "White Dragon"};
    if (h < 0 || h >= kHorseCount) {
        return "?";
    }
    // The built-in name is passed along as the fallback text: horse 3 asks for text 2404 with
    // "Yellow Flash".
    return GetStringById(2401 + h, kNames[h]);
}

uint32_t GetHorseColour(int32_t h) {
    static constexpr uint32_t kColours[kHorseCount] = {0xFFD62828, 0xFF2860D6, 0xFFECC81E,
                                                       0xFF28A046, 0xFF8C3CBE, 0xFFF0821E};
    return h >= 0 && h < kHorseCount ? kColours[h] : 0;
}

int32_t KXFieldScene::IsHorseRaceWindowOpen() {
    const HorseRaceWindowState& s = g_HorseRaceWindowState;
    return s.window && s.window->IsVisible() != 0 ? 1 : 0;
}

// Returns 1 in every case, also when a click is ignored. Nothing happens before the first state
// message, because limits, enabled currencies and phase come from it.
int32_t KXFieldScene::OnHorseRaceControl(int32_t nControlId) {
    HorseRaceWindowState& s = g_HorseRaceWindowState;
    if (!s.window || !s.stateReceived) {
        return 1;
    }
    const MsgHorseRaceState& m = s.state;
    if (nControlId >= kCurrencyFirstId && nControlId < kCurrencyFirstId + 3) {
        const int32_t c = nControlId - kCurrencyFirstId;
        if (m.m_anEnabled[c] == 0) {
            return 1;
        }
        s.currency = c;
        // Limits differ by currency, so the amount must be checked after the switch and before the
        // refresh shows it.
        ResetAmountOutsideLimits(s);
        RefreshHorseRaceWindow();
    } else if (nControlId >= kStepFirstId && nControlId <= kMaxId) {
        const int32_t c = ChosenCurrency(s);
        if (nControlId < kMinId) {
            // In 64 bits: an amount near the type's limits must not wrap before the clamp.
            const int64_t n = int64_t(s.betAmount) + kBetSteps[nControlId - kStepFirstId];
            s.betAmount = n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : int32_t(n));
        } else {
            s.betAmount = nControlId == kMinId ? m.m_anMinBet[c] : m.m_anMaxBet[c];
        }
        // A step may overshoot either limit: with a minimum of 100, 500 less 1000 gives -500 and
        // ends at 100.
        ClampAmount(s);
        RefreshHorseRaceWindow();
    } else if (nControlId >= kBetFirstId && nControlId < kBetFirstId + kHorseCount) {
        const uint32_t uNow = GetUIGameTime();
        // Bets go out in phase 1 only, and one at a time: a second click waits for a state message
        // or for 3000 ms without one. The unsigned difference stays right when the clock wraps.
        if (m.m_nPhase != 1 || (s.betPending && uNow - s.betSentAt < kHorseRaceBetHoldMs)) {
            return 1;
        }
        SendHorseRaceBet(ChosenCurrency(s), nControlId - kBetFirstId, s.betAmount);
        s.betPending = true;
        s.betSentAt = uNow;
        // The old error disappears from the result line at the next refresh; none is made here.
        s.hasNotice = false;
    } else if (nControlId == kCloseId) {
        // Hides the window without deleting it, so messages still update the record and one with
        // m_nOpen set can show it again.
        s.window->SetVisible(0);
    } else if (nControlId == kRankingId) {
        SendGambleRankingRequest(g_GambleRankingState.currency, g_GambleRankingState.board, 0);
    }
    return 1;
}

// Takes over a complete state, both for plain updates and for bet replies. The caller must pass
// all 360 bytes of the message, as no length is checked here. Without a window the message is
// dropped.
int32_t KXFieldScene::OnReceiveHorseRaceState(const uint8_t* pMessage) {
    HorseRaceWindowState& s = g_HorseRaceWindowState;
    if (!s.window || pMessage == nullptr) {
        return 1;
    }
    // Any state message ends the wait for a bet reply, whatever its result code.
    s.betPending = false;
    MsgHorseRaceState m;
    std::memcpy(&m, pMessage, sizeof(m));
    if (m.m_nResultCode != 0) {
        SetNoticeForCode(s, m.m_nResultCode);
    } else if (s.stateReceived && m.m_nPhase != s.state.m_nPhase) {
        // An error text survives plain states of the same phase and goes when the phase changes.
        // The comparison needs the previous phase, so it must come before s.state is overwritten.
        s.hasNotice = false;
    }
    s.state = m;
    s.stateReceived = true;
    // Countdown and race time are both measured from this moment, so it must be set together with
    // the state.
    s.stateReceivedAt = GetUIGameTime();
    if (m.m_nOpen != 0) {
        // When the window opens on a currency that isn't enabled, the first enabled one is chosen:
        // flags 0, 1, 1 with currency 0 select 1. With none enabled it stays 0.
        const int32_t c = ChosenCurrency(s);
        if (m.m_anEnabled[c] == 0) {
            s.currency = 0;
            for (int i = 0; i < 3; ++i) {
                if (m.m_anEnabled[i] != 0) {
                    s.currency = i;
                    break;
                }
            }
        }
        // An error reply that opens the window shows it without the error text.
        s.hasNotice = false;
        s.window->SetVisible(1);
    }
    // Comes after the currency choice, since the limits are read for the chosen currency.
    ResetAmountOutsideLimits(s);
    if (s.window->IsVisible() != 0) {
        RefreshHorseRaceWindow();
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveHorseRaceBetResult(const uint8_t* pMessage) {
    return OnReceiveHorseRaceState(pMessage);
}

void KXFieldScene::UpdateHorseRaceWindow(uint32_t now) {
    HorseRaceWindowState& s = g_HorseRaceWindowState;
    if (!s.window || s.window->IsVisible() == 0 || !s.stateReceived) {
        return;
    }
    // Horses move on every call while racing; the texts, and the horses in other phases, are
    // renewed only when the second changes, for example from 5999 to 6000 ms.
    if (s.state.m_nPhase == 2) {
        PlaceHorses(now);
    }
    if (now / 1000 != s.lastRefreshSecond) {
        s.lastRefreshSecond = now / 1000;
        RefreshHorseRaceWindow();
    }
}

void KXFieldScene::AddHorseRaceRules(CasinoRulesText& text) {
    const HorseRaceWindowState& s = g_HorseRaceWindowState;
    const MsgHorseRaceState& m = s.state;
    text.AddPlainLine(2500, "Each channel runs its own race; bet on the horse you think will win.");
    text.AddPlainLine(2501, "Bets are taken at once; you may bet on several horses.");
    // Before the first state the record holds zeros, so the lines that quote takeout, bettors,
    // chances or races left are skipped.
    if (!s.stateReceived) {
        AppendCasinoBetLimits(text, m.m_anEnabled, m.m_anMinBet, m.m_anMaxBet);
        return;
    }
    text.AddTextLine(2502, "The pool less %d.%d%% takeout is shared by the bets on the winner.", m.m_nTakeout / 10,
                     m.m_nTakeout % 10);
    text.AddTextLine(2503, "Under %d bettors, or nobody / everybody on the winner: all refunded.", m.m_nMinBettors);
    char szChances[kCasinoRulesLineBytes];
    std::snprintf(szChances, sizeof(szChances), "%s", GetStringById(2504, "Win chances:"));
    for (int h = 0; h < kHorseCount; ++h) {
        // Each horse is appended at the current end with the remaining size, so a long list is cut
        // instead of overrunning the buffer. A chance of 125 reads 12.5%.
        const size_t n = std::strlen(szChances);
        std::snprintf(szChances + n, sizeof(szChances) - n, "  %d=%d.%d%%", h + 1, m.m_anChance[h] / 10,
                      m.m_anChance[h] % 10);
    }
    // The line holds percent signs of its own, so it must be passed as an argument and not as the
    // format.
    text.AddLine("%s", szChances);
    text.AddPlainLine(2505, "The odds shown are estimates until betting closes.");
    text.AddPlainLine(2506, "Leaving while betting refunds; leaving during the race pays at once.");
    text.AddPlainLine(2507, "The minimum is per bet, the maximum is your total for one race.");
    AppendCasinoBetLimits(text, m.m_anEnabled, m.m_anMinBet, m.m_anMaxBet);
    // Any negative count means no daily limit and is passed on as -1; 0 is a real count and is
    // shown.
    if (m.m_nRoundsLeft < 0) {
        AppendCasinoDailyLimit(text, -1);
    } else {
        text.AddTextLine(2508, "Races left today: %d", m.m_nRoundsLeft);
    }
}
