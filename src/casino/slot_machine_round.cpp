// The slot machine's round: the controls with the spin request, the machine's settings, the result, and
// the reels that turn every frame until they stop 450 ms apart (or give up unanswered after 6000 ms).
#include <algorithm>
#include <cstring>

#include "casino/casino_format.h"
#include "casino/casino_result_banner.h"
#include "casino/slot_machine.h"
#include "casino/slot_machine_messages.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Runs a spin from the button press to the outcome text. A press sends the request and sets the
// reels turning; the result message stores the symbols, stake and payout and works out when the
// first reel may stop; the timed update then stops the reels and writes the outcome. The handlers
// share the scene's m_SlotMachine record, where spinning drives the reels, awaitingResult holds
// back another request and resultReceived permits stopping. The settings message supplies the bet
// limits and shows the window.
constexpr int32_t kCurrencyFirstId = 61161;
constexpr int32_t kStepFirstId = 61171;
constexpr int32_t kSpinId = 61181;
constexpr int32_t kCloseId = 61182;
constexpr int32_t kSteps[4] = {-1000, -100, 100, 1000};
constexpr uint32_t kFirstStopAfterSpinMs = 900;
constexpr uint32_t kFirstStopAfterResultMs = 200;
constexpr uint32_t kGreen = 0xFF8CD46A;
constexpr uint32_t kGrey = 0xFFB0B0B0;

const char* ErrorText(int32_t nCode) {
    switch (nCode) {
    case 2:
        return GetStringById(2132, "This currency is not available");
    case 3:
        return GetStringById(2133, "Bet out of range");
    case 4:
        return GetStringById(2134, "Not enough funds");
    case 5:
        return GetStringById(2135, "Please wait for the reels to stop");
    case 6:
        return GetStringById(2136, "Go back to the machine and try again");
    case 7:
        return GetStringById(2137, "Balance would exceed the limit");
    case 8:
        return GetStringById(2138, "No spins left today");
    default:
        return GetStringById(2131, "The slot machine is not open right now");
    }
}

} // namespace

int32_t KXFieldScene::OnSlotMachineControl(int32_t nId) {
    SlotMachineWindowState& s = m_SlotMachine;
    if (m_pSlotMachineWindow == nullptr) {
        return 1;
    }
    const int32_t c = std::clamp(s.currency, 0, 2);
    if (nId >= kCurrencyFirstId && nId < kCurrencyFirstId + 3) {
        // A currency that is not open, or a press while the reels turn, is ignored without a
        // message. After a change the bet is clamped again because each currency has its own
        // limits.
        if (s.open[nId - kCurrencyFirstId] != 0 && !s.spinning) {
            s.currency = nId - kCurrencyFirstId;
            ClampSlotMachineBet();
            RefreshSlotMachineTexts();
        }
    } else if (nId >= kStepFirstId && nId < kStepFirstId + 6) {
        const int32_t nStep = nId - kStepFirstId;
        if (nStep < 4) {
            // Added in 64 bits and clamped before it is narrowed: a bet at the top of the range never wraps.
            int64_t n = int64_t(s.bet) + kSteps[nStep];
            n = std::max<int64_t>(n, s.minBet[c]);
            s.bet = int32_t(std::min<int64_t>(n, s.maxBet[c]));
        } else {
            // The last two of the six step ids are not additions: 61175 jumps to the minimum and
            // 61176 to the maximum.
            s.bet = nStep == 4 ? s.minBet[c] : s.maxBet[c];
        }
        ClampSlotMachineBet();
        RefreshSlotMachineTexts();
    } else if (nId == kSpinId) {
        const uint32_t now = GetUIGameTime();
        // Turning reels or an unanswered request less than 5000 ms old refuse the press. The
        // unsigned difference stays right when the clock wraps past zero.
        if (s.spinning || (s.awaitingResult && now - s.spinSentAt < kSlotSpinHoldMs)) {
            return 1;
        }
        MsgSlotMachineSpin msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_SlotMachineSpin;
        msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
        msg.m_nCurrency = s.currency;
        msg.m_nBet = s.bet;
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
        s.awaitingResult = true;
        s.spinning = true;
        s.spinSentAt = now;
        s.spinStartedAt = now;
        // Must be cleared with each new spin: left true, the update would compare against the
        // previous firstStopAt and stop the reels at once on the old symbols.
        s.resultReceived = false;
        if (s.resultLine != nullptr) {
            s.resultLine->SetText("", 0);
        }
    } else if (nId == kCloseId) {
        // Closing with the result already here finishes the round at once. A firstStopAt of 0 puts
        // the stops at 0, 450 and 900 ms, which the game clock has passed, so the update writes
        // the outcome and shows the queued result before the window is hidden.
        if (s.spinning && s.resultReceived) {
            s.firstStopAt = 0;
            UpdateSlotMachineWindow(GetUIGameTime());
        }
        s.spinning = false;
        m_pSlotMachineWindow->SetVisible(0);
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveSlotMachineOpen(const uint8_t* pMessage) {
    SlotMachineWindowState& s = m_SlotMachine;
    if (m_pSlotMachineWindow == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgSlotMachineState msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    for (int i = 0; i < 3; ++i) {
        s.open[i] = msg.m_anOpen[i];
        s.minBet[i] = msg.m_anMinBet[i];
        s.maxBet[i] = msg.m_anMaxBet[i];
    }
    std::memcpy(s.payout, msg.m_anPayout, sizeof(s.payout));
    s.returnRate = msg.m_nReturnRate;
    m_nSlotMachineSpinsLeft = msg.m_nSpinsLeft;
    // Keeps the player's currency while it is still open, otherwise takes the first open one. With
    // none open it stays at 0, so the index is valid for the limits below.
    if (s.currency < 0 || s.currency > 2 || s.open[s.currency] == 0) {
        s.currency = 0;
        for (int i = 0; i < 3; ++i) {
            if (s.open[i] != 0) {
                s.currency = i;
                break;
            }
        }
    }
    if (s.bet < 1) {
        s.bet = s.minBet[s.currency];
    }
    ClampSlotMachineBet();
    // Settings can arrive in the middle of a spin; the turning reels and the result line are then
    // left to the update.
    if (!s.spinning) {
        for (int j = 0; j < 3; ++j) {
            SetSlotMachineReel(j, m_anSlotMachineReels[j]);
        }
        if (s.resultLine != nullptr) {
            s.resultLine->SetText("", 0);
        }
    }
    s.awaitingResult = false;
    RefreshSlotMachineTexts();
    m_pSlotMachineWindow->SetVisible(1);
    return 1;
}

int32_t KXFieldScene::OnReceiveSlotMachineResult(const uint8_t* pMessage) {
    SlotMachineWindowState& s = m_SlotMachine;
    s.awaitingResult = false;
    if (m_pSlotMachineWindow == nullptr || s.resultLine == nullptr || pMessage == nullptr) {
        return 1;
    }
    MsgSlotMachineResult msg;
    std::memcpy(&msg, pMessage, sizeof(msg));
    // A refused spin puts back the symbols of the last good result, since m_anSlotMachineReels is
    // only overwritten on success. Code 8 also sets the spins left to 0, so the table agrees with
    // the message.
    if (msg.m_nCode != 0) {
        s.spinning = false;
        for (int j = 0; j < 3; ++j) {
            SetSlotMachineReel(j, m_anSlotMachineReels[j]);
        }
        if (msg.m_nCode == 8) {
            m_nSlotMachineSpinsLeft = 0;
            RefreshSlotMachineTexts();
        }
        s.resultLine->SetTextColor(kCasinoRed);
        s.resultLine->SetText(ErrorText(msg.m_nCode), 0);
        return 1;
    }
    const uint32_t now = GetUIGameTime();
    for (int j = 0; j < 3; ++j) {
        m_anSlotMachineReels[j] = msg.m_anReels[j];
    }
    s.lastPayout = msg.m_nPayout;
    s.lastStake = msg.m_nStake;
    // The net is taken in 64 bits: stake 500 and payout 1250 give 750, payout 0 gives -500. It is
    // only queued here and shown once the reels have stopped.
    QueueCasinoResult(msg.m_nCurrency, msg.m_nStake, int64_t(msg.m_nPayout) - msg.m_nStake);
    m_nSlotMachineSpinsLeft = msg.m_nSpinsLeft;
    // The first stop waits for both 900 ms of turning and 200 ms after the result. A spin started
    // at 10000 and answered at 10150 stops its reels at 10900, 11350 and 11800; answered at 12000,
    // at 12200, 12650 and 13100. If the spin was closed or given up, only the 200 ms count, and
    // spinning is set again below so the update can finish it.
    s.firstStopAt = s.spinning ? std::max(s.spinStartedAt + kFirstStopAfterSpinMs, now + kFirstStopAfterResultMs)
                               : now + kFirstStopAfterResultMs;
    s.spinning = true;
    s.resultReceived = true;
    return 1;
}

void KXFieldScene::UpdateSlotMachineWindow(uint32_t now) {
    SlotMachineWindowState& s = m_SlotMachine;
    if (!s.spinning || m_pSlotMachineWindow == nullptr) {
        return;
    }
    int nStopped = 0;
    for (int j = 0; j < 3; ++j) {
        if (s.resultReceived && now >= s.firstStopAt + kSlotReelStopGapMs * uint32_t(j)) {
            SetSlotMachineReel(j, m_anSlotMachineReels[j]);
            ++nStopped;
        } else {
            // Each reel moves one symbol per 70 ms, two symbols ahead of the reel before it. At
            // now = 700 the step is 10, so the reels show 4, 0 and 2.
            SetSlotMachineReel(j, int32_t((now / kSlotReelStepMs + 2u * uint32_t(j)) % uint32_t(kSlotSymbolCount)));
        }
    }
    // Without an answer the old symbols return and no outcome is written. A result that comes
    // later still plays, because its handler sets spinning again.
    if (!s.resultReceived && now > s.spinStartedAt + kSlotGiveUpMs) {
        s.spinning = false;
        for (int j = 0; j < 3; ++j) {
            SetSlotMachineReel(j, m_anSlotMachineReels[j]);
        }
        return;
    }
    if (nStopped < 3) {
        return;
    }
    s.spinning = false;
    WriteLogLine("Slot machine: the reels stop\r\n");
    char szLine[128];
    // Any payout above 0 counts as paid, even below the stake: payout 250 on stake 500 has a net
    // of -250.
    if (s.lastPayout > 0) {
        FormatCasinoPayout(szLine, sizeof(szLine), GetStringById(2529, "Paid %s (net %s)"), s.lastPayout,
                           int64_t(s.lastPayout) - s.lastStake);
        if (s.resultLine != nullptr) {
            s.resultLine->SetTextColor(kGreen);
        }
    } else {
        FormatDataText(szLine, sizeof(szLine), GetStringById(2130, "No win (-%d)"), "No win (-%d)", s.lastStake);
        if (s.resultLine != nullptr) {
            s.resultLine->SetTextColor(kGrey);
        }
    }
    if (s.resultLine != nullptr) {
        s.resultLine->SetText(szLine, 0);
    }
    ShowQueuedCasinoResult(m_pSlotMachineWindow);
    RefreshSlotMachineTexts();
}
