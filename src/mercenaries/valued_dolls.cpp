// The valued dolls' slots, looks, values and power, the material stack and the valued synthesis request.
#include "mercenaries/valued_dolls.h"

#include <algorithm>

#include "fieldtools/doll_records.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_window.h"

namespace {

// Answers questions about the valued dolls and the stack from the received mercenary state, and
// builds the synthesis request. Slot reads go through GetValuedSlot, whose null stands for an
// empty slot, a bad index or a state not yet received. Synthesis picks share one number range: a
// stack doll is its own doll number, a valued doll is its slot plus kValuedMainOffset. The
// validating functions drop choices that the state no longer supports, and materials are picked
// anew at the moment of sending.
constexpr uint32_t kValuedTierColours[5] = {0xFFB9BEC8, 0xFF60CD6E, 0xFF50A0FF, 0xFFBE6EFF, 0xFFFFC446};

// Doll numbers run in tens, one ten per tier, and only the first kValuedLookLines of each ten have
// a look.
bool IsLookNumber(int32_t n) {
    return n >= 0 && n < kDollIndexCount && n % 10 < kValuedLookLines;
}

int32_t LookOffset(int32_t n) {
    // Closes the gaps between the tens: number 23 becomes 2 * kValuedLookLines + 3, as texts and
    // icons are numbered without gaps.
    return (n / 10) * kValuedLookLines + n % 10;
}

bool IsStackDoll(int32_t n) {
    return n >= 0 && n < kDollIndexCount;
}

bool IsValuedPick(int32_t n) {
    return n >= kValuedMainOffset && n < kValuedMainOffset + kValuedDollSlots;
}

} // namespace

const ValuedDollRecord* GetValuedSlot(int32_t nSlot) {
    if (!g_MercenaryState.m_bReceived || nSlot < 0 || nSlot >= kValuedDollSlots) {
        return nullptr;
    }
    const ValuedDollRecord& r = GetMercenaryState()->m_aValuedDolls[nSlot];
    // A tier outside 1 to 5 marks the slot as empty. The pointer leads into the shared state, so
    // it shows whatever that state holds later.
    return r.m_byTier >= 1 && r.m_byTier <= 5 ? &r : nullptr;
}

int32_t CountValuedDolls() {
    int32_t n = 0;
    for (int32_t s = 0; s < kValuedDollSlots; ++s) {
        n += GetValuedSlot(s) != nullptr ? 1 : 0;
    }
    return n;
}

int32_t GetFreeValuedSlots() {
    return kValuedDollSlots - CountValuedDolls();
}

int32_t GetValuedOutSlot() {
    // The state counts from one, with zero for none. Zero thus becomes -1, which matches no slot
    // and which GetValuedSlot answers with null.
    return int32_t(GetMercenaryState()->m_byValuedDollOut) - 1;
}

std::string GetValuedLookName(int32_t nLook) {
    return IsLookNumber(nLook) ? GetListedText(kFirstValuedLookText + LookOffset(nLook)) : "";
}

int32_t GetValuedLookIcon(int32_t nLook) {
    return IsLookNumber(nLook) ? kFirstValuedLookIcon + LookOffset(nLook) : 0;
}

std::string GetValuedStatName(int32_t nStat) {
    return nStat >= 0 && nStat < kDollStatistics ? GetListedText(kFirstValuedStatText + nStat) : "";
}

uint32_t GetValuedTierColour(int32_t nTier) {
    // An unknown tier gets the colour of tier 1, so the table is never read out of range.
    return nTier >= 1 && nTier <= 5 ? kValuedTierColours[nTier - 1] : kValuedTierColours[0];
}

void GetValuedDollValues(const ValuedDollRecord& rRecord, int32_t (&anValues)[6]) {
    // The server's multiplier may be huge: the scaled value is kept within an int.
    const int32_t nPercent = IsShinyDoll(rRecord) ? GetShinyPercent() : 100;
    for (int i = 0; i < kDollStatistics; ++i) {
        anValues[i] = ScaleDollPercent(GetDollStat(rRecord, i), nPercent, false);
    }
}

int32_t GetValuedDollPower(const ValuedDollRecord& rRecord) {
    int32_t anValues[6];
    GetValuedDollValues(rRecord, anValues);
    return SumValuedPower(anValues);
}

int32_t SumValuedPower(const int32_t (&anValues)[6]) {
    int64_t nPower = 0;
    for (int i = 0; i < kDollStatistics; ++i) {
        // A statistic at its maximum adds 1000, so differing scales weigh the same. The 64-bit
        // product and sum cannot overflow on large scaled values, and the result is capped when it
        // is narrowed.
        nPower += int64_t(anValues[i]) * 1000 / kValuedStatMaxima[i];
    }
    return int32_t(std::min<int64_t>(nPower, INT32_MAX));
}

bool CompareValuedPower(int32_t nSlotA, int32_t nSlotB) {
    const ValuedDollRecord* pA = GetValuedSlot(nSlotA);
    const ValuedDollRecord* pB = GetValuedSlot(nSlotB);
    // A strict comparison, as std::sort requires: equal dolls are not less than each other. An
    // empty slot counts as power 0.
    return (pA != nullptr ? GetValuedDollPower(*pA) : 0) < (pB != nullptr ? GetValuedDollPower(*pB) : 0);
}

int32_t ListStackDolls(int32_t nTier, int32_t (&anList)[kValuedLookLines]) {
    if (nTier < 1 || nTier > 5) {
        return 0;
    }
    int32_t n = 0;
    for (int32_t j = 0; j < kValuedLookLines; ++j) {
        const int32_t nDoll = (nTier - 1) * 10 + j;
        if (GetDollCount(nDoll) > 0) {
            anList[n++] = nDoll;
        }
    }
    return n;
}

// Returns how many materials were found, which may be fewer than kValuedMaterials. Entries past
// that count are not written, so callers must check the result before reading them.
int32_t PickValuedMaterials(int32_t nTier, int32_t nMain, int32_t (&anMaterials)[kValuedMaterials],
                            int32_t* pValuedUsed) {
    int32_t anCounts[kDollIndexCount];
    for (int32_t i = 0; i < kDollIndexCount; ++i) {
        anCounts[i] = GetDollCount(i);
    }
    if (IsStackDoll(nMain)) {
        // The main doll uses up one copy itself: with three of doll 12 and 12 as the main, two
        // remain as materials.
        --anCounts[nMain];
    }
    int32_t nChosen = 0;
    int32_t anStack[kValuedLookLines];
    const int32_t nStack = ListStackDolls(nTier, anStack);
    for (int32_t i = 0; i < nStack && nChosen < kValuedMaterials; ++i) {
        // The list comes from the full counts, so it may still name the main doll when its last
        // copy is reserved; the reduced count skips it. Several copies of one doll may be taken.
        while (anCounts[anStack[i]] >= 1 && nChosen < kValuedMaterials) {
            --anCounts[anStack[i]];
            anMaterials[nChosen++] = anStack[i];
        }
    }
    int32_t nValued = 0;
    // Valued dolls are used only when the stack falls short.
    if (nChosen < kValuedMaterials) {
        int32_t anCandidates[kValuedDollSlots];
        int32_t nCandidates = 0;
        const int32_t nOut = GetValuedOutSlot();
        for (int32_t s = 0; s < kValuedDollSlots; ++s) {
            const ValuedDollRecord* p = GetValuedSlot(s);
            // The main doll cannot be its own material, and the doll that is out is never offered.
            if (p != nullptr && p->m_byTier == nTier && nMain != kValuedMainOffset + s && s != nOut) {
                anCandidates[nCandidates++] = s;
            }
        }
        // Weakest first, so the strongest valued dolls are the last to be used up.
        std::sort(anCandidates, anCandidates + nCandidates, CompareValuedPower);
        for (int32_t i = 0; i < nCandidates && nChosen < kValuedMaterials; ++i) {
            anMaterials[nChosen++] = kValuedMainOffset + anCandidates[i];
            ++nValued;
        }
    }
    if (pValuedUsed != nullptr) {
        *pValuedUsed = nValued;
    }
    return nChosen;
}

int32_t PackValuedSynthesisValue(int32_t nAbility, int32_t nLook, bool bMaterial) {
    // Ability sits from bit 12, look from bit 8 and the mode in bit 0. Ability 2 with look 3 gives
    // 8192 + 768 = 8960; in material mode the ability is dropped and the same look gives 769.
    return (bMaterial ? 0 : nAbility) << 12 | nLook << 8 | (bMaterial ? 1 : 0);
}

void SendValuedSynthesis() {
    const MercenaryWindowState& w = g_MercenaryWindow;
    const int32_t nTier = g_MercenarySynthesis.m_nTier;
    int32_t anMaterials[kValuedMaterials];
    // Look and ability come from the page's six cells; anything else would spill into the other fields.
    const bool bLook = w.m_nLookChoice >= 0 && w.m_nLookChoice < kValuedLookLines;
    const bool bAbility = w.m_nAbilityChoice >= 0 && w.m_nAbilityChoice < kDollStatistics;
    // All three materials are read below, so fewer than 3 stops the request. An ability is needed
    // only outside material mode, where it is packed.
    if (w.m_nValuedMainChoice == -1 || PickValuedMaterials(nTier, w.m_nValuedMainChoice, anMaterials) < 3 || !bLook ||
        !(w.m_bMaterialMode || bAbility)) {
        return;
    }
    const int32_t anValues[4] = {w.m_nValuedMainChoice, anMaterials[0], anMaterials[1], anMaterials[2]};
    SendMercenaryAction(kValuedSynthesisAction, nTier,
                        PackValuedSynthesisValue(w.m_nAbilityChoice, w.m_nLookChoice, w.m_bMaterialMode), anValues);
}

void ValidateValuedSelection() {
    MercenaryWindowState& w = g_MercenaryWindow;
    // Stale choices are cleared first; if one of the two is still good, the player's selection
    // stays as it is.
    if (w.m_nChosenValuedSlot != -1 && GetValuedSlot(w.m_nChosenValuedSlot) == nullptr) {
        w.m_nChosenValuedSlot = -1;
    }
    if (w.m_nChosenStackKind != -1 && (!IsStackDoll(w.m_nChosenStackKind) || GetDollCount(w.m_nChosenStackKind) < 1)) {
        w.m_nChosenStackKind = -1;
    }
    if (w.m_nChosenValuedSlot != -1 || w.m_nChosenStackKind != -1) {
        return;
    }
    // With nothing chosen, the doll that is out comes first, then the lowest occupied slot. If
    // there is none, both choices stay at -1.
    const int32_t nOut = GetValuedOutSlot();
    if (GetValuedSlot(nOut) != nullptr) {
        w.m_nChosenValuedSlot = nOut;
        return;
    }
    for (int32_t s = 0; s < kValuedDollSlots; ++s) {
        if (GetValuedSlot(s) != nullptr) {
            w.m_nChosenValuedSlot = s;
            return;
        }
    }
}

void ValidateValuedSynthesisMain() {
    MercenaryWindowState& w = g_MercenaryWindow;
    // Before a state has arrived every slot reads as empty, and checking then would throw away a
    // good choice.
    if (!g_MercenaryState.m_bReceived || !g_MercenaryFlags.m_bSecondGeneration) {
        return;
    }
    const int32_t nMain = w.m_nValuedMainChoice;
    const int32_t nTier = g_MercenarySynthesis.m_nTier;
    if (nMain == -1) {
        return;
    }
    if (IsValuedPick(nMain)) {
        const ValuedDollRecord* p = GetValuedSlot(nMain - kValuedMainOffset);
        // The main doll must still exist and be of the synthesis tier, so changing the tier also
        // clears a choice from the old one.
        if (p != nullptr && p->m_byTier == nTier) {
            return;
        }
    } else if (IsStackDoll(nMain) && GetDollCount(nMain) > 0 && GetDollTier(nMain) == nTier) {
        return;
    }
    w.m_nValuedMainChoice = -1;
}
