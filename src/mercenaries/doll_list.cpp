// The Dolls page's list and the shared counting rules.
#include "mercenaries/doll_list.h"

#include <algorithm>
#include <bit>

#include "core/object_manager.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_kit.h"
#include "rules/character_record.h"
#include "rules/item_slot.h"

namespace {

// Builds and sorts the Dolls page's list and supplies small readers for contract times, bag items,
// quest steps and seen bits. The list is filtered by doll number first; each comparison then turns
// two numbers into keys of tier, line, shiny flag and count, and the sort mode decides which field
// leads. The readers work on the received state, the bag or their arguments and change nothing.
struct DollKey {
    int32_t m_nTier;
    int32_t m_nLine;
    bool m_bShiny;
    int32_t m_nCount;
};

DollKey KeyOf(int32_t n) {
    const int32_t nPlain = GetPlainDollNumber(n);
    return {GetDollTier(n), nPlain % 10, n >= kShinyDollOffset, GetDollCount(n)};
}

// Higher tiers come first, shiny before plain within a tier, then the lower line. As no two listed
// dolls agree in all three, this also settles the ties of other modes.
bool TierOrder(const DollKey& a, const DollKey& b) {
    if (a.m_nTier != b.m_nTier) {
        return a.m_nTier > b.m_nTier;
    }
    if (a.m_bShiny != b.m_bShiny) {
        return a.m_bShiny;
    }
    return a.m_nLine < b.m_nLine;
}

std::string Listed(int32_t nId, int32_t nFirst, int32_t nSecond) {
    char sz[256];
    FormatListedText(sz, sizeof(sz), nId, nFirst, nSecond);
    return sz;
}

} // namespace

// Tier filter 0 takes all tiers, 1..5 one tier and 6 only shiny dolls; line -1 takes all lines. At
// most 50 plain and 10 shiny dolls result, and anList must have room for them.
int32_t BuildDollList(const DollListFilters& rFilters, int32_t (&anList)[kDollListCapacity]) {
    int32_t nCount = 0;
    for (int32_t a = 0; a < kDollIndexCount; ++a) {
        const int32_t nTier = a / 10 + 1;
        if (rFilters.m_nLine != -1 && a % 10 != rFilters.m_nLine) {
            continue;
        }
        if (rFilters.m_nTier != 6 && (rFilters.m_nTier == 0 || rFilters.m_nTier == nTier) &&
            !(rFilters.m_bOwnedOnly && GetDollCount(a) == 0)) {
            anList[nCount++] = a;
        }
        if (nTier == 5) {
            const int32_t nShiny = kShinyDollOffset + a;
            const bool bOwned = GetDollCount(nShiny) > 0;
            // Under filter 6 unowned shiny dolls appear too unless only owned ones are wanted.
            // Under 0 or 5 a shiny doll is listed only when owned.
            const bool bAdd = rFilters.m_nTier == 6 ? !(rFilters.m_bOwnedOnly && !bOwned)
                                                    : bOwned && (rFilters.m_nTier == 0 || rFilters.m_nTier == 5);
            if (bAdd) {
                anList[nCount++] = nShiny;
            }
        }
    }
    const int32_t nMode = rFilters.m_nSortMode;
    std::sort(anList, anList + nCount, [nMode](int32_t a, int32_t b) { return CompareDollsForList(nMode, a, b); });
    return nCount;
}

// Mode 1 puts the most copies first, mode 2 goes by line with rising tiers and plain before shiny,
// and any other mode uses the tier order. Equal dolls must compare false, as std::sort requires.
bool CompareDollsForList(int32_t nMode, int32_t nA, int32_t nB) {
    const DollKey a = KeyOf(nA);
    const DollKey b = KeyOf(nB);
    if (nMode == 1 && a.m_nCount != b.m_nCount) {
        return a.m_nCount > b.m_nCount;
    }
    if (nMode == 2) {
        if (a.m_nLine != b.m_nLine) {
            return a.m_nLine < b.m_nLine;
        }
        if (a.m_nTier != b.m_nTier) {
            return a.m_nTier < b.m_nTier;
        }
        return !a.m_bShiny && b.m_bShiny;
    }
    return TierOrder(a, b);
}

void StatRowWriter::AddRow(const char* szLabel, const char* szValue, uint32_t dwColour) {
    AddLabel(m_fX, m_fY, 120.0f, szLabel, 0xFFA89F92, 0, 20);
    AddLabel(m_fX + 120.0f, m_fY, m_fWidth - 120.0f, szValue, dwColour, 2, 56);
    AddRect(m_fX, m_fY + 19.0f, m_fWidth, 1.0f, 0xFF3A322A);
    // Moves the writer down, so successive calls stack rows without the caller tracking the
    // height.
    m_fY += 22.0f;
}

std::string GetContractText(int32_t nMercenary) {
    if (nMercenary < 0 || nMercenary >= kMercenaryCount) {
        return GetListedText(4344);
    }
    const MercenaryEntry& r = GetMercenaryState()->m_aEntries[nMercenary];
    if (r.m_byContract == 2) {
        return GetListedText(4341);
    }
    // Subtracted in 64 bits so that an end time already past gives a negative number instead of
    // wrapping.
    const int64_t nLeft = int64_t(r.m_nContractEnd) - int64_t(GetServerSeconds());
    if (r.m_byContract == 1) {
        // 200000 seconds left give 2 days and 7 hours. After the end both are 0, but the text
        // stays the same.
        const int32_t nDays = nLeft > 0 ? int32_t(nLeft / 86400) : 0;
        const int32_t nHours = nLeft > 0 ? int32_t(nLeft / 3600 % 24) : 0;
        return Listed(4342, nDays, nHours);
    }
    // Without a contract, a mercenary that has a level and time left shows whole days only.
    if (r.m_byContract == 0 && r.m_wLevel > 0 && nLeft > 0) {
        return Listed(4343, int32_t(nLeft / 86400), 0);
    }
    return GetListedText(4344);
}

int32_t CountItemInBag(int32_t nItemCode) {
    if (g_pObjectManager == nullptr) {
        return 0;
    }
    int32_t nCount = 0;
    for (const ItemSlot& r : g_pObjectManager->m_OwnCharacter.m_aInventory) {
        if (r.m_nItemCode == nItemCode) {
            // An occupied slot whose amount reads below 1 still counts as one item.
            nCount += std::max(GetItemAmount(r), 1);
        }
    }
    return nCount;
}

int32_t CountBits(uint32_t dwValue) {
    return std::popcount(dwValue);
}

// Steps with amount 0 are skipped, and the last one met wins. Amounts 5 and 10 followed by zeros
// give 2 for a progress of 12, and 0 for a progress of 4.
int32_t GetQuestStepReached(const MercenaryQuestStep (&aSteps)[kMercenaryQuestSteps], int32_t nProgress) {
    int32_t nReached = 0;
    for (int i = 0; i < kMercenaryQuestSteps; ++i) {
        if (aSteps[i].m_nAmount != 0 && aSteps[i].m_nAmount <= nProgress) {
            nReached = i + 1;
        }
    }
    return nReached;
}

int32_t GetValuedLookIndex(const ValuedDollRecord& rRecord) {
    const int32_t nTier = rRecord.m_byTier;
    if (nTier < 1 || nTier > 5) {
        return -1;
    }
    return (nTier - 1) * 10 + rRecord.m_abyLine[nTier - 1] % 10;
}

bool IsDollSeen(int32_t nIndex) {
    if (nIndex < 0 || nIndex >= kDollIndexCount) {
        return false;
    }
    // Eight dolls share a byte: doll 27 is bit 3 of byte 3. Shiny numbers are refused above, as
    // their bits are kept apart.
    return (GetMercenaryState()->m_abySeenBits[nIndex >> 3] >> (nIndex & 7) & 1) != 0;
}
