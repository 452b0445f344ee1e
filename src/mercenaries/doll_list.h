// The Dolls page's filtered and sorted list, the stat rows of the Mercenary page, the contract line and
// the small counting and index rules the mercenary pages share.
#pragma once
#include <cstdint>
#include <string>

#include "mercenaries/mercenary_state.h"

constexpr int kDollListCapacity = 60;
constexpr int32_t kShinyDollOffset = 100;

// The Dolls page's filters (window state): line -1 all or 0..9; tier 0 all, 1..5, or 6 shiny dolls only;
// sort 0 "Tier", 1 "Count", 2 "Line"; owned only.
struct DollListFilters {
    int32_t m_nLine = -1;
    int32_t m_nTier = 0;
    int32_t m_nSortMode = 0;
    bool m_bOwnedOnly = false;
};

// Fills at most 60 entries (0..49 plain dolls, 140..149 shiny ones) and returns their number.
int32_t BuildDollList(const DollListFilters& rFilters, int32_t (&anList)[kDollListCapacity]);
// True when a comes before b in that sort mode; a total order over the list's entries.
bool CompareDollsForList(int32_t nMode, int32_t nA, int32_t nB);

// Label and value rows one under the other: label 120 wide on the left, the value right-aligned.
class StatRowWriter {
public:
    StatRowWriter(float fX, float fY, float fWidth) : m_fX(fX), m_fY(fY), m_fWidth(fWidth) {}
    void AddRow(const char* szLabel, const char* szValue, uint32_t dwColour);
    float GetY() const { return m_fY; }

private:
    float m_fX;
    float m_fY;
    float m_fWidth;
};

// "Permanent", the rent left, the days a lapsed contract is kept, or "-".
std::string GetContractText(int32_t nMercenary);
// Items of that code in the own character's 120 bag slots, a slot with an amount below 1 counting 1.
int32_t CountItemInBag(int32_t nItemCode);
int32_t CountBits(uint32_t dwValue);
// The number 1..3 of the last step whose amount is not 0 and not above the progress, else 0.
int32_t GetQuestStepReached(const MercenaryQuestStep (&aSteps)[kMercenaryQuestSteps], int32_t nProgress);
// (tier - 1) x 10 + the look chosen at that tier % 10; -1 for an empty record.
int32_t GetValuedLookIndex(const ValuedDollRecord& rRecord);
// The collection bit of doll 0..49; other indices are not seen.
bool IsDollSeen(int32_t nIndex);
