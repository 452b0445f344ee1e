// The wing workshop's shared texts: result lines, effect names, item names and costs.
#include <cstdio>
#include <cstring>

#include "casino/casino_format.h"
#include "field/field_ox_quiz.h"
#include "progression/wing_state.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_text.h"

namespace {

// Turns result codes, effect codes, item codes and costs into text for the window. Fixed tables
// map a code to a numbered text, and effect names look first at the kinds in the kept wing state,
// so the same code can read differently once a state has arrived. Two functions return pointers to
// their own static buffers, so a caller must use or copy the text before it calls the same
// function again.
struct EffectText {
    int32_t nCode;
    int32_t nTextId;
};

// The item tooltip's effect names: effect code to numbered text.
constexpr EffectText kEffectTexts[] = {
    {18, 73},  {1, 74},  {22, 75},  {23, 76},  {24, 77},  {25, 78},  {2, 79},   {3, 80},   {4, 81},   {5, 82},
    {45, 83},  {46, 84}, {44, 85},  {42, 86},  {47, 87},  {48, 88},  {54, 89},  {40, 174}, {29, 90},  {49, 91},
    {50, 92},  {51, 93}, {52, 94},  {11, 95},  {12, 96},  {13, 97},  {14, 98},  {26, 99},  {74, 140}, {7, 100},
    {8, 101},  {9, 102}, {10, 103}, {60, 104}, {62, 105}, {64, 128}, {65, 129}, {66, 130}, {53, 80},  {67, 79},
    {68, 104}, {73, 79}, {78, 162}, {79, 163}, {80, 164}, {81, 165}, {82, 166}, {84, 169}, {83, 171},
};
// Fails the build when a row is added or lost without the count being changed. Several codes may
// share one text: 2, 67 and 73 all use 79.
static_assert(sizeof(kEffectTexts) / sizeof(kEffectTexts[0]) == 49);

struct ResultText {
    int32_t nCode;
    int32_t nTextId;
    const char* szDefault;
};

// Codes 6, 7, -10 and -11 are absent here because their texts are parts of the single text 2637.
constexpr ResultText kResultTexts[] = {
    {1, 2975, "Refine succeeded!"},
    {2, 2976, "Refine failed. The wing is safe."},
    {3, 2977, "Attribute +1."},
    {4, 2978, "Attribute line cleared."},
    {5, 2979, "The look of the wing changed."},
    {-1, 2980, "There is no wing in the wing slot."},
    {-2, 2981, "The refine limit is reached."},
    {-3, 2982, "Not enough material."},
    {-4, 2983, "Not enough gold."},
    {-5, 2984, "Already 3 attributes: clear one first."},
    {-6, 2985, "This attribute is at its cap."},
    {-7, 2986, "The wing already has this look."},
    {-8, 2987, "That cannot be done."},
    {-9, 2988, "The wing system is closed."},
};

// The order of the four parts is fixed by the part numbers chosen in GetWingResultText; a new part
// belongs at the end.
constexpr const char* kSkinResults = "The skin is on.|The skin went back to your bag.|No room in the bag: free one "
                                     "slot first.|Wing attributes are not open yet.";

} // namespace

// Tries the table first, then the skin results. Code -10, for example, picks part 2, "No room in
// the bag: free one slot first."
const char* GetWingResultText(int32_t nCode) {
    for (const ResultText& r : kResultTexts) {
        if (r.nCode == nCode) {
            return GetStringById(r.nTextId, r.szDefault);
        }
    }
    int32_t nPart = -1;
    switch (nCode) {
    case 6:
        nPart = 0;
        break;
    case 7:
        nPart = 1;
        break;
    case -10:
        nPart = 2;
        break;
    case -11:
        nPart = 3;
        break;
    default:
        return "";
    }
    // Overwritten by the next skin result; the part is cut to 95 bytes at a whole character.
    static char s_szPart[96];
    GetDelimitedPart(GetStringById(2637, kSkinResults), nPart, s_szPart, sizeof(s_szPart));
    return s_szPart;
}

// The kept kinds win over the fixed table, and the first kind with the code is taken. All paths
// return the same static buffer, so two names can't be held at once by pointer.
const char* GetWingEffectName(int32_t nEffectCode) {
    static char s_szName[64];
    const int32_t nKinds = WingKindCount();
    for (int32_t k = 0; k < nKinds; ++k) {
        const WingAttributeKind kind = WingKind(k);
        if (kind.m_nCode == nEffectCode) {
            char szWhole[17];
            CopyWingKindName(kind, szWhole);
            // A second cut, from 16 bytes to 15: a name of 16 single-byte characters loses its
            // last one.
            const int32_t n = CountWholeCharacters(szWhole, 15);
            std::memcpy(s_szName, szWhole, size_t(n));
            s_szName[n] = '\0';
            return s_szName;
        }
    }
    for (const EffectText& e : kEffectTexts) {
        if (e.nCode == nEffectCode) {
            const char* sz = GetStringById(e.nTextId, "");
            // A table entry whose text is missing or empty drops through to the numbered form, so
            // code 18 would read "EF18".
            if (sz != nullptr && sz[0] != '\0') {
                const int32_t n = CountWholeCharacters(sz, int32_t(sizeof(s_szName)) - 1);
                std::memcpy(s_szName, sz, size_t(n));
                s_szName[n] = '\0';
                return s_szName;
            }
            break;
        }
    }
    std::snprintf(s_szName, sizeof(s_szName), "EF%d", nEffectCode);
    return s_szName;
}

const char* GetWingItemName(int32_t nItemCode) {
    // Codes below 1 never reach the item table.
    if (nItemCode < 1) {
        return "-";
    }
    return GetItemDef(nItemCode).m_szName;
}

void FormatWingCost(char* szOut, size_t uSize, int32_t nItemCode, int32_t nCount, int32_t nGold) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    char szGold[48];
    FormatGroupedNumber(szGold, sizeof(szGold), nGold);
    // Both the item and its count must be above 0 for the material part to appear; with a count of
    // 0 the line holds just the gold.
    if (nItemCode > 0 && nCount > 0) {
        FormatDataText(szOut, uSize, nullptr, "%s x%d + %s", GetWingItemName(nItemCode), nCount, szGold);
    } else {
        FormatDataText(szOut, uSize, nullptr, "%s", szGold);
    }
}

void SetWingText(SText* pText, const char* szText, uint32_t dwColour) {
    // A control that hasn't been built is skipped, so the refresh code can call this without its
    // own check.
    if (pText == nullptr) {
        return;
    }
    pText->SetText(szText != nullptr ? szText : "", 0);
    if (dwColour != 0) {
        pText->SetTextColor(dwColour);
    }
}
