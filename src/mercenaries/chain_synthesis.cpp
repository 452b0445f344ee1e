// Chain synthesis: state, commands, per-frame step, replies, pacing and the auto fill of the materials.
#include "mercenaries/chain_synthesis.h"

#include <algorithm>
#include <cstring>

#include "fieldtools/listed_texts.h"
#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "rules/client_log.h"

// Runs a chain of synthesis tries one request at a time, and fills the material slots for a single
// synthesis. StartChainSynthesis resets the shared state, then StepChainSynthesis, called again
// and again, sends a request when its time has come and waits. OnChainSynthesisReply takes the
// answer, books the try or plans a repeat, and sets the earliest time of the next request. The
// running and waiting flags in g_ChainSynthesis tie these together: a step sends only while
// running and not waiting, and a reply counts only while both are set.
ChainSynthesisState g_ChainSynthesis;

namespace {

constexpr int32_t kSynthesisAction = 12;
constexpr int32_t kResultSuccess = 15;
constexpr int32_t kResultFailure = 16;
constexpr int32_t kResultTooFast = 28;
constexpr int32_t kResultNoGold = 10;
constexpr int32_t kResultNoMaterials = 12;
constexpr int32_t kChooseMainText = 4621;
constexpr int32_t kLastCopyText = 4622;
constexpr int32_t kTooFewDollsText = 4623;
constexpr uint32_t kWarningColour = 0xFFF0C878;

int32_t ReadI32(const uint8_t* p, size_t uOffset) {
    int32_t n = 0;
    std::memcpy(&n, p + uOffset, sizeof(n));
    return n;
}

// Tiers 1 to 4 read rules 5 to 8, so tier 3 reads rule 7; any other tier costs nothing.
int64_t GetTierFee(int32_t nTier) {
    return nTier >= 1 && nTier <= 4 ? g_MercenaryState.m_Message.m_anRules[4 + nTier] : 0;
}

// Holds while the two times lie less than 2^31 ms apart: now 5 against 0xFFFFFFF6 gives 15, so
// reached; a time still ahead gives a negative number.
bool HasReached(uint32_t dwNow, uint32_t dwTime) {
    // Unsigned difference: the game clock may wrap between the two.
    return int32_t(dwNow - dwTime) >= 0;
}

// Waiting is set before the send because OnChainSynthesisReply drops whatever arrives without it.
// The first flag hangs on booked tries, so a first request repeated after a too-fast answer
// carries it again.
void SendChainRequest(const int32_t (&anPicks)[kSynthesisSlots]) {
    ChainSynthesisState& c = g_ChainSynthesis;
    c.m_bWaiting = true;
    c.m_dwRequestTime = GetGameClockMs();
    int32_t nFlags = kChainFlagSynthesis | kChainFlagChain;
    if (c.m_nTries == 0) {
        nFlags |= kChainFlagFirst;
    }
    // The request in hand is not booked yet, hence the + 1: with a limit of 3 the flag goes out
    // when 2 tries are booked. A limit of 1 sends first and last together.
    if (c.m_nStopMode == 1 && c.m_nTries + 1 >= c.m_nTryLimit) {
        nFlags |= kChainFlagLast;
    }
    const int32_t anValues[4] = {anPicks[0], anPicks[1], anPicks[2], anPicks[3]};
    SendMercenaryAction(kSynthesisAction, c.m_nTier, nFlags, anValues);
}

// Books a try that was really made, success or failure; the fee counts for both. Too-fast answers
// and refusals never get here, so they use up no try, and the retry count starts again after each
// booked one.
void OnTriedOnce(int32_t nCode, int32_t nDetail, int32_t nFlags) {
    ChainSynthesisState& c = g_ChainSynthesis;
    ++c.m_nTries;
    c.m_nGoldSpent += GetTierFee(c.m_nTier);
    c.m_nTooFastRetries = 0;
    if (c.m_nLogCount < kChainLogCapacity) {
        ChainLogEntry& e = c.m_aLog[c.m_nLogCount++];
        e.m_nResult = int16_t(nCode == kResultSuccess ? nDetail : -1);
        e.m_byFlags = uint8_t(nFlags & 3);
    }
    if (nCode == kResultSuccess) {
        ++c.m_nSuccesses;
        // Makes the next step search for a main doll afresh; after a failure the same one is kept
        // as long as materials can still be picked for it.
        c.m_nMainDoll = -1;
        // The order picks the reason shown when several apply. The first two end the chain in
        // every mode, a plain success only in mode 0.
        if ((nFlags & 2) != 0) {
            StopChainSynthesis(kChainStoppedShiny);
        } else if (GetDollTier(nDetail) >= 5) {
            StopChainSynthesis(kChainStoppedTier5);
        } else if (c.m_nStopMode == 0) {
            StopChainSynthesis(kChainStoppedWorked);
        }
    }
    // A full log ends the chain in any mode, so no booked try goes unlogged.
    if (c.m_bRunning && ((c.m_nStopMode == 1 && c.m_nTries >= c.m_nTryLimit) || c.m_nLogCount >= kChainLogCapacity)) {
        StopChainSynthesis(kChainStoppedAllTries);
    }
}

} // namespace

void ResetChainSynthesis() {
    g_ChainSynthesis = ChainSynthesisState{};
}

// Zero until the state has arrived, which also keeps command 34 from starting a chain.
int32_t GetChainTryCap() {
    return g_MercenaryState.m_bReceived ? g_MercenaryState.m_Message.m_anRules[16] : 0;
}

int32_t GetPlannedChainTries(int32_t nMode, int32_t nTries, int32_t nTier) {
    if (nMode == 1) {
        return nTries;
    }
    // The lower bound of 1 keeps the range of the last clamp valid even when the cap is still 0.
    const int32_t nCap = std::clamp(GetChainTryCap(), 1, 63);
    if (nTier < 1 || nTier > 4) {
        return nCap;
    }
    const int32_t nPity = g_MercenaryState.m_Message.m_anRules[8 + nTier];
    if (nPity <= 0) {
        return nCap;
    }
    // With a pity limit of 10 and 4 failures, 7 tries are planned if the cap allows; 15 failures
    // would give -4 and are raised to 1.
    const int32_t nFailures = GetMercenaryState()->m_abyFailStreak[nTier - 1];
    // The pity limit is the server's: the tries left are counted in 64 bits.
    return int32_t(std::clamp<int64_t>(int64_t(nPity) - nFailures + 1, 1, nCap));
}

void StartChainSynthesis(int32_t nMode, int32_t nTries) {
    const bool bAllowLastCopy = g_ChainSynthesis.m_bAllowLastCopy;
    ChainSynthesisState& c = g_ChainSynthesis;
    // Command 34 passes this state's own mode and limit; they come by value and so survive the
    // reset, while the last-copy choice has to be saved first.
    c = ChainSynthesisState{};
    c.m_bAllowLastCopy = bAllowLastCopy;
    c.m_nStopMode = nMode;
    c.m_nTryLimit = nTries;
    c.m_nTier = g_MercenarySynthesis.m_nTier;
    c.m_nMainDoll = g_MercenarySynthesis.m_anSlots[0];
    c.m_bRunning = true;
    // The first request goes out at the next step.
    c.m_dwNextRequestTime = GetGameClockMs();
    g_MercenaryWindow.m_nOverlayMode = 2;
    RequestMercenaryRedraw();
}

// The first reason stands, since a second call finds the chain no longer running. Clearing the
// waiting flag too means an answer arriving after the stop is ignored.
void StopChainSynthesis(int32_t nTextId) {
    ChainSynthesisState& c = g_ChainSynthesis;
    if (!c.m_bRunning) {
        return;
    }
    c.m_bRunning = false;
    c.m_bWaiting = false;
    c.m_nStopReason = nTextId;
    WriteLogLine("Chain synthesis stopped: text %d\r\n", static_cast<int>(nTextId));
    RequestMercenaryRedraw();
}

void OnChainSynthesisCommand(int32_t nKind, int32_t nValue, int32_t nValue2) {
    ChainSynthesisState& c = g_ChainSynthesis;
    MercenaryWindowState& w = g_MercenaryWindow;
    switch (nKind) {
    case 31:
        c.m_bRunning = false;
        c.m_bWaiting = false;
        c.m_nStopReason = 0;
        // A limit above the current cap, say 20 against 10, falls back to mode 0 when the overlay
        // opens.
        if (c.m_nStopMode == 1 && GetChainTryCap() < c.m_nTryLimit) {
            c.m_nStopMode = 0;
        }
        w.m_nOverlayMode = 1;
        break;
    case 32:
        c.m_nStopMode = nValue;
        // Other modes leave the limit alone, so the number chosen earlier is still there on return
        // to mode 1.
        if (nValue == 1) {
            c.m_nTryLimit = nValue2;
        }
        break;
    case 33:
        c.m_bAllowLastCopy = !c.m_bAllowLastCopy;
        break;
    case 34:
        // A start switches the overlay to 2, so a repeated command cannot restart a running chain.
        if (w.m_nOverlayMode == 1 && g_MercenarySynthesis.m_anSlots[0] >= 0 && GetChainTryCap() > 0) {
            StartChainSynthesis(c.m_nStopMode, c.m_nTryLimit);
        }
        break;
    case 35:
        StopChainSynthesis(kChainStoppedByYou);
        break;
    case 36:
        StopChainSynthesis(kChainStoppedByYou);
        w.m_nOverlayMode = 0;
        break;
    default:
        break;
    }
}

// A given interval of 100 yields 140, 0 yields 200, and a missing or negative one 450. The extra
// wait learned from too-fast answers is a floor, not an addition: 140 with an extra wait of 300
// gives 300.
int32_t GetChainRequestInterval() {
    const MercenarySettings& s = g_MercenarySettings;
    const int32_t v = s.m_bChainIntervalGiven ? s.m_nChainIntervalMs : -1;
    // v + 40 computed wide: a huge value from the server must not wrap negative.
    const int64_t nBase = v > 0 ? int64_t(v) + 40 : v == 0 ? 200 : 450;
    return int32_t(std::min<int64_t>(std::max<int64_t>(nBase, g_ChainSynthesis.m_nExtraWaitMs), INT32_MAX));
}

// Tries the tier's ten dolls, most copies first and the lower id on a tie, and returns the first
// with enough materials, its picks left in anPicks. On failure it returns -1 and the highest code
// met, or 1 when no doll is owned; nReason is written only then.
int32_t FindChainMainDoll(int32_t nTier, bool bAllowLastCopy, int32_t (&anPicks)[kSynthesisSlots], int32_t& nReason) {
    const int32_t nFirst = (nTier - 1) * 10;
    int32_t anOrder[10];
    for (int32_t i = 0; i < 10; ++i) {
        anOrder[i] = nFirst + i;
    }
    std::stable_sort(std::begin(anOrder), std::end(anOrder),
                     [](int32_t a, int32_t b) { return GetDollCount(a) > GetDollCount(b); });
    int32_t nWorst = 1;
    for (const int32_t nDoll : anOrder) {
        // The order is descending, so the first doll without copies means none follow with any.
        if (GetDollCount(nDoll) == 0) {
            break;
        }
        const int32_t nCode = PickSynthesisMaterials(nTier, nDoll, bAllowLastCopy, anPicks);
        if (nCode == 0) {
            return nDoll;
        }
        nWorst = std::max(nWorst, nCode);
    }
    nReason = nWorst;
    return -1;
}

void StepChainSynthesis() {
    ChainSynthesisState& c = g_ChainSynthesis;
    if (!c.m_bRunning) {
        return;
    }
    // Comes before the waiting check, so losing the state ends the chain even with an answer
    // outstanding.
    if (!g_MercenaryState.m_bReceived || !g_MercenaryFlags.m_bDollPart) {
        StopChainSynthesis(kChainStoppedRefused);
        return;
    }
    const uint32_t dwNow = GetGameClockMs();
    if (c.m_bWaiting) {
        if (dwNow - c.m_dwRequestTime > kChainNoAnswerMs) {
            StopChainSynthesis(kChainStoppedNoAnswer);
        }
        return;
    }
    if (!HasReached(dwNow, c.m_dwNextRequestTime)) {
        return;
    }
    if (GetCarriedGold() < GetTierFee(c.m_nTier)) {
        StopChainSynthesis(kChainStoppedGold);
        return;
    }
    int32_t anPicks[kSynthesisSlots] = {-1, -1, -1, -1};
    // Picks are made anew for each request because the counts may have changed since the last. If
    // the current main doll no longer works, the search below replaces it within the same step.
    if (c.m_nMainDoll >= 0 && PickSynthesisMaterials(c.m_nTier, c.m_nMainDoll, c.m_bAllowLastCopy, anPicks) != 0) {
        c.m_nMainDoll = -1;
    }
    if (c.m_nMainDoll < 0) {
        int32_t nReason = 1;
        c.m_nMainDoll = FindChainMainDoll(c.m_nTier, c.m_bAllowLastCopy, anPicks, nReason);
        if (c.m_nMainDoll < 0) {
            StopChainSynthesis(nReason == 1 ? kChainStoppedNoMain : kChainStoppedMaterials);
            return;
        }
    }
    SendChainRequest(anPicks);
}

// Reads three 32-bit values at offsets 12, 16 and 20, so the message must hold at least 24 bytes.
void OnChainSynthesisReply(const uint8_t* pMessage) {
    ChainSynthesisState& c = g_ChainSynthesis;
    if (pMessage == nullptr || !c.m_bRunning || !c.m_bWaiting) {
        return;
    }
    const int32_t nCode = ReadI32(pMessage, 12);
    // Code 0 leaves the chain waiting: a later answer still counts, and the no-answer time keeps
    // running.
    if (nCode == 0) {
        return;
    }
    const int32_t nDetail = ReadI32(pMessage, 16);
    const int32_t nFlags = ReadI32(pMessage, 20);
    const uint32_t dwNow = GetGameClockMs();
    c.m_bWaiting = false;
    c.m_dwNextRequestTime = dwNow + uint32_t(GetChainRequestInterval());
    if (nCode == kResultSuccess || nCode == kResultFailure) {
        OnTriedOnce(nCode, nDetail, nFlags);
        return;
    }
    // Only too-fast answers in a row count towards the limit; once it is used up, the switch below
    // ends the chain.
    if (nCode == kResultTooFast && c.m_nTooFastRetries < kChainMaxTooFastRetries) {
        ++c.m_nTooFastRetries;
        // Wide: the detail is the server's and may be anything.
        const int64_t nWait = int64_t(nDetail) + int64_t(c.m_nTooFastRetries) * 80 + 40;
        // The wait only grows within a chain. A detail of 100 gives 220 on the first retry and 300
        // on the second; the interval is then worked out again, as the one set above used the old
        // wait.
        c.m_nExtraWaitMs = int32_t(std::clamp<int64_t>(std::max<int64_t>(c.m_nExtraWaitMs, nWait), 0, INT32_MAX));
        c.m_dwNextRequestTime = dwNow + uint32_t(GetChainRequestInterval());
        return;
    }
    switch (nCode) {
    case kResultNoGold:
        StopChainSynthesis(kChainStoppedGold);
        break;
    case kResultNoMaterials:
        StopChainSynthesis(kChainStoppedMaterials);
        break;
    case kResultTooFast:
        StopChainSynthesis(kChainStoppedTooFast);
        break;
    default:
        StopChainSynthesis(kChainStoppedRefused);
        break;
    }
}

// Fills only the empty material slots and keeps what the player placed; the main doll must be
// chosen first.
void AutoFillSynthesisMaterials() {
    int32_t* anSlots = g_MercenarySynthesis.m_anSlots;
    if (anSlots[0] < 0) {
        ShowMercenaryNotice(GetListedText(kChooseMainText), kMercenaryFailureColour);
        return;
    }
    const int32_t nEmpty = int32_t(std::count(anSlots + 1, anSlots + kSynthesisSlots, -1));
    if (nEmpty == 0) {
        return;
    }
    const int32_t nFirst = (g_MercenarySynthesis.m_nTier - 1) * 10;
    int32_t anSpare[10];
    for (int32_t i = 0; i < 10; ++i) {
        // Copies already lying in the slots, the main doll's included, are not offered twice.
        anSpare[i] = GetDollCount(nFirst + i) - CountDollInSynthesisSlots(nFirst + i);
    }
    bool bUsedLastCopy = false;
    for (int32_t nPass = 0; nPass < 2; ++nPass) {
        for (;;) {
            int32_t* pSlot = std::find(anSlots + 1, anSlots + kSynthesisSlots, -1);
            if (pSlot == anSlots + kSynthesisSlots) {
                break;
            }
            int32_t nBest = -1;
            int32_t nBestValue = 0;
            for (int32_t i = 0; i < 10; ++i) {
                // The first pass leaves one copy of each doll, the second takes those too. With
                // spares of 3 and 2 and three empty slots, the first pass takes the first doll
                // twice and the second once, with no last copy used. Ties go to the lower id.
                const int32_t nValue = nPass == 0 ? anSpare[i] - 1 : anSpare[i];
                if (nValue > nBestValue) {
                    nBest = i;
                    nBestValue = nValue;
                }
            }
            if (nBest < 0) {
                break;
            }
            --anSpare[nBest];
            *pSlot = nFirst + nBest;
            bUsedLastCopy = bUsedLastCopy || nPass == 1;
        }
    }
    // Slots filled so far stay filled when dolls run out, and this notice then replaces the
    // last-copy warning.
    if (std::find(anSlots + 1, anSlots + kSynthesisSlots, -1) != anSlots + kSynthesisSlots) {
        ShowMercenaryNotice(GetListedText(kTooFewDollsText), kMercenaryFailureColour);
    } else if (bUsedLastCopy) {
        ShowMercenaryNotice(GetListedText(kLastCopyText), kWarningColour);
    }
    RequestMercenaryRedraw();
}
