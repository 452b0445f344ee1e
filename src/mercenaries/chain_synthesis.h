// Chain synthesis: the client repeats synthesis requests one at a time, choosing the main doll and the
// materials before every try, until a stop reason; its state, the window's command kinds 31..36, the
// per-frame step, the reply handling, the pacing and the Synthesis page's auto fill.
#pragma once
#include <cstdint>

#include "mercenaries/doll_kinds.h"

constexpr int kChainLogCapacity = 64;
constexpr int32_t kChainMaxTooFastRetries = 3;
constexpr uint32_t kChainNoAnswerMs = 6000;

// Stop reasons (listed texts).
constexpr int32_t kChainStoppedByYou = 4652;
constexpr int32_t kChainStoppedWorked = 4653;
constexpr int32_t kChainStoppedAllTries = 4654;
constexpr int32_t kChainStoppedTier5 = 4655;
constexpr int32_t kChainStoppedShiny = 4656;
constexpr int32_t kChainStoppedGold = 4657;
constexpr int32_t kChainStoppedMaterials = 4658;
constexpr int32_t kChainStoppedNoMain = 4659;
constexpr int32_t kChainStoppedRefused = 4660;
constexpr int32_t kChainStoppedNoAnswer = 4661;
constexpr int32_t kChainStoppedTooFast = 4662;

// Request flags of action 12.
constexpr int32_t kChainFlagSynthesis = 4;
constexpr int32_t kChainFlagChain = 256;
constexpr int32_t kChainFlagFirst = 512;
constexpr int32_t kChainFlagLast = 1024;

struct ChainLogEntry {
    int16_t m_nResult = -1; // the doll obtained, -1 a failed try
    uint8_t m_byFlags = 0;  // bit 0 guaranteed, bit 1 shiny
};

struct ChainSynthesisState {
    bool m_bRunning = false;
    bool m_bWaiting = false;
    bool m_bAllowLastCopy = false;
    int32_t m_nStopMode = 0; // 0 until the first success, 1 a fixed number of tries
    int32_t m_nTryLimit = 5;
    int32_t m_nTier = 1;
    int32_t m_nMainDoll = -1;
    int32_t m_nTries = 0;
    int32_t m_nSuccesses = 0;
    int64_t m_nGoldSpent = 0;
    uint32_t m_dwRequestTime = 0;
    uint32_t m_dwNextRequestTime = 0;
    int32_t m_nTooFastRetries = 0;
    int32_t m_nExtraWaitMs = 0;
    int32_t m_nStopReason = 0;
    int32_t m_nLogCount = 0;
    ChainLogEntry m_aLog[kChainLogCapacity];
};
extern ChainSynthesisState g_ChainSynthesis;

// T[16] of a received state, else 0.
int32_t GetChainTryCap();
// The tries a chain plans: mode 1 the given number; mode 0 the tries until the pity makes one sure.
int32_t GetPlannedChainTries(int32_t nMode, int32_t nTries, int32_t nTier);
void StartChainSynthesis(int32_t nMode, int32_t nTries);
// The least interval between a reply and the next request, in ms.
int32_t GetChainRequestInterval();
// The first main doll of the tier (most copies first) the picker accepts, picks filled; -1 and the
// picker's largest refusal (at least 1) in nReason when none does.
int32_t FindChainMainDoll(int32_t nTier, bool bAllowLastCopy, int32_t (&anPicks)[kSynthesisSlots], int32_t& nReason);
