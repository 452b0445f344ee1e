// The enchant window's odds over the kept outcome table, the rows of its four table views, and the
// percentage and effect texts they use.
#include <algorithm>
#include <cstdio>

#include "casino/casino_format.h"
#include "progression/enchant_state.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"

namespace {

constexpr uint32_t kGold = 0xfff0c878;
constexpr uint32_t kBody = 0xfff2eee6;
constexpr uint32_t kHint = 0xffa89f92;
constexpr uint32_t kSuccess = 0xff8cd46a;
constexpr uint32_t kFailure = 0xffff8a7a;

// Layouts 0 to 2 belong to the window's pages and 3 to the outcome view. Layout 3 has a bar width
// of 0, which makes RefreshTable hide the bars.
constexpr EnchantRowLayout kLayouts[4] = {
    {{14, 140, 230, 320}, {120, 80, 80, 80}, 420, 170},
    {{14, 120, 190, 270}, {100, 60, 70, 70}, 350, 240},
    {{14, 56, 410, 580}, {36, 350, 80, 20}, 500, 90},
    {{14, 180, 390, 580}, {160, 200, 200, 20}, 0, 0},
};

// A code's index here is also the index of its name in text 2850, so the two lists must keep the
// same order and length. Code 26 stands at index 1 and reads "Attack speed"; codes 3 and 53 both
// read "Defense".
constexpr int32_t kAttributeCodes[15] = {2, 26, 74, 60, 3, 53, 42, 4, 5, 7, 8, 9, 10, 54, 41};

// Takes part n, counted from 0, of a text whose parts are separated by '|'. The buffer holds 127
// characters and the terminator.
std::string Part(int32_t nId, const char* szDefault, int32_t n) {
    char sz[128];
    GetListItem(GetStringById(nId, szDefault), n, sz, sizeof(sz));
    return sz;
}

// Passes no translated text, so the default is the format in use. The 64-byte buffer suits short
// numbers, not names.
std::string Formatted(const char* szDefault, auto... args) {
    char sz[64];
    FormatDataText(sz, sizeof(sz), nullptr, szDefault, args...);
    return sz;
}

// Columns from nParts on become empty, so headings of an earlier view cannot stay behind. The
// others are cut to 47 bytes.
void Headers(std::string (&astr)[4], int32_t nId, const char* szDefault, int32_t nParts) {
    for (int32_t j = 0; j < 4; ++j) {
        astr[j] = j < nParts ? Part(nId, szDefault, j).substr(0, 47) : "";
    }
}

// A colour of 0 leaves the choice to RefreshTable, which then uses its standard value colour. A
// negative dBar means a row without a bar.
EnchantRow Row(std::string a, std::string b, std::string c, std::string d, uint32_t ca, uint32_t cb, uint32_t cc,
               uint32_t cd, double dBar) {
    EnchantRow r;
    r.m_astrCells[0] = std::move(a);
    r.m_astrCells[1] = std::move(b);
    r.m_astrCells[2] = std::move(c);
    r.m_astrCells[3] = std::move(d);
    r.m_adwColours[0] = ca;
    r.m_adwColours[1] = cb;
    r.m_adwColours[2] = cc;
    r.m_adwColours[3] = cd;
    r.m_dBar = dBar;
    return r;
}

std::string EffectOrDash(int32_t nCode, int32_t nValue) {
    return nCode < 1 ? "-" : FormatEnchantEffect(nCode, nValue);
}

// Gives one row for the refine and up to three for the effects, each comparing the values before
// and after the enchant.
void BuildOutcomeRows(std::vector<EnchantRow>& vRows, std::string (&astrHeaders)[4]) {
    Headers(astrHeaders, 2861, "Item|Before|After", 3);
    vRows.push_back(Row(Part(2862, "Refine|Effects", 0), Formatted("+%d", EnchantOutcomeField(kEnchantRefineBefore)),
                        Formatted("+%d", EnchantOutcomeField(kEnchantRefineAfter)), "", kBody, kHint, kSuccess, 0, -1));
    for (int32_t n = 0; n < 3; ++n) {
        // The fields are addressed by byte offset and lie 4 bytes apart, so slot 2 is read at the
        // base plus 8.
        const int32_t nBefore = EnchantOutcomeField(kEnchantCodesBefore + 4 * size_t(n));
        const int32_t nAfter = EnchantOutcomeField(kEnchantCodesAfter + 4 * size_t(n));
        // A slot that was empty and stayed empty gets no row. One that lost its effect does, with
        // "-" in the failure colour as the new value.
        if (nBefore < 1 && nAfter < 1) {
            continue;
        }
        vRows.push_back(Row(n == 0 ? Part(2862, "Refine|Effects", 1) : "",
                            EffectOrDash(nBefore, EnchantOutcomeField(kEnchantValuesBefore + 4 * size_t(n))),
                            EffectOrDash(nAfter, EnchantOutcomeField(kEnchantValuesAfter + 4 * size_t(n))), "", kBody,
                            kHint, nAfter < 1 ? kFailure : kSuccess, 0, -1));
    }
}

// Keeps the order that RebuildEnchantOdds left in m_vOdds, most likely attribute first. The bar is
// the plain total chance, so it is full at 1.
void BuildOverviewRows(std::vector<EnchantRow>& vRows) {
    for (const AttributeOdds& a : GetEnchantState().m_vOdds) {
        vRows.push_back(Row(GetEnchantAttributeName(a.m_nCode), FormatEnchantChance(a.m_dTotal),
                            Formatted("+%.1f", a.m_dExpected), Formatted("+%d", a.m_nHighest), kBody, kGold, kGold,
                            kGold, a.m_dTotal));
    }
}

void BuildValueRows(std::vector<EnchantRow>& vRows) {
    for (const AttributeOdds& a : GetEnchantState().m_vOdds) {
        // The map is sorted by value and walked backwards, so this sum is the chance of the
        // current value or a higher one. Chances of 0.1 for +3, 0.2 for +2 and 0.3 for +1 show as
        // 0.1, 0.3 and 0.6.
        double dAtLeast = 0;
        bool bFirst = true;
        for (auto it = a.m_mapChanceByValue.rbegin(); it != a.m_mapChanceByValue.rend(); ++it) {
            dAtLeast += it->second;
            // The name appears on the attribute's first row alone. The bar is stretched by 4 to
            // make small chances visible: 0.1 fills 0.4 of it, and 0.25 or more fills it.
            vRows.push_back(Row(bFirst ? GetEnchantAttributeName(a.m_nCode) : "", Formatted("+%d", it->first),
                                FormatEnchantChance(it->second), FormatEnchantChance(dAtLeast), kBody, kGold, kGold,
                                kHint, std::min(1.0, 4 * it->second)));
            bFirst = false;
        }
    }
}

void BuildResultRows(std::vector<EnchantRow>& vRows) {
    const int32_t n = GetEnchantOutcomeCount();
    int32_t nNumber = 0;
    for (int32_t i = 0; i < n; ++i) {
        const EnchantOutcomeEntry e = GetEnchantOutcomeEntry(i);
        // Chances are stored in millionths: 250000 becomes 0.25.
        const double dChance = e.dwChance / 1000000.0;
        std::string strResult;
        for (int32_t k = 0; k < 2; ++k) {
            // An effect needs both a code and a value. RebuildEnchantOdds applies the same test,
            // and the two must agree or the pages would contradict each other.
            if (e.anCode[k] != 0 && e.anValue[k] != 0) {
                strResult += (strResult.empty() ? "" : " + ") + FormatEnchantEffect(e.anCode[k], e.anValue[k]);
            }
        }
        // Single results are rarer than whole attributes, hence the larger factor: 0.05 fills 0.6
        // of the bar, and about 0.083 fills it.
        const double dBar = std::min(1.0, 12 * dChance);
        if (strResult.empty()) {
            vRows.push_back(Row("-", Part(2849, "Now: |None", 1), FormatEnchantChance(dChance), "", kFailure, kFailure,
                                kFailure, 0, dBar));
        } else {
            // The number rises here and not for empty results, so the numbered rows run on without
            // gaps around a "-" row.
            vRows.push_back(Row(Formatted("%d", ++nNumber), strResult, FormatEnchantChance(dChance), "", kHint, kBody,
                                kGold, 0, dBar));
        }
    }
}

} // namespace

// An index outside 0 to 3 falls back to layout 0. The reference points to a constant and stays
// valid.
const EnchantRowLayout& GetEnchantRowLayout(int32_t nLayout) {
    return kLayouts[nLayout >= 0 && nLayout < 4 ? nLayout : 0];
}

// Uses fewer decimals for larger chances: 0.256 gives "25.6%" and 0.0312 gives "3.12%". Anything
// under 0.01 percent, zero included, gives "<0.01%".
std::string FormatEnchantChance(double dChance) {
    const double p = dChance * 100;
    char sz[24];
    if (p >= 10) {
        std::snprintf(sz, sizeof(sz), "%.1f%%", p);
    } else if (p >= 0.01) {
        std::snprintf(sz, sizeof(sz), "%.2f%%", p);
    } else {
        return "<0.01%";
    }
    return sz;
}

std::string GetEnchantAttributeName(int32_t nCode) {
    for (int32_t i = 0; i < 15; ++i) {
        if (kAttributeCodes[i] == nCode) {
            return Part(2850,
                        "Damage|Attack speed|All skills|Magic|Defense|Defense|Critical|HP|MP|STR|INT|DEX|CON|All "
                        "resist|Hit rate",
                        i);
        }
    }
    // A code without a name stays visible by number, such as "#99".
    return Formatted("#%d", nCode);
}

std::string FormatEnchantEffect(int32_t nCode, int32_t nValue) {
    char sz[160];
    FormatDataText(sz, sizeof(sz), nullptr, "%s +%d", GetEnchantAttributeName(nCode).c_str(), nValue);
    return sz;
}

std::string FormatEnchantEffectList(const int32_t (&anCodes)[3], const int32_t (&anValues)[3]) {
    std::string str;
    for (int32_t n = 0; n < 3; ++n) {
        if (anCodes[n] > 0 && anValues[n] > 0) {
            str += (str.empty() ? "" : " / ") + FormatEnchantEffect(anCodes[n], anValues[n]);
        }
    }
    // Takes the second part of the text whose first part RefreshItemBlock puts in front, so an
    // item without effects reads "Now: None".
    return str.empty() ? Part(2849, "Now: |None", 1) : str;
}

// The comparison has to stay strict: sorting requires that equal elements do not count as ordered
// before each other.
bool CompareAttributeOddsByChance(const AttributeOdds& a, const AttributeOdds& b) {
    return a.m_dTotal > b.m_dTotal;
}

// Derives the per-attribute odds and the shares of two, one and no attributes from the outcome
// table. The pages read these stored results, so it has to run again after the table changes and
// before the rows are built.
void RebuildEnchantOdds() {
    EnchantState& s = GetEnchantState();
    s.m_vOdds.clear();
    s.m_dTwoChance = s.m_dOneChance = s.m_dNoneChance = 0;
    std::map<int32_t, AttributeOdds> mapByCode;
    const int32_t n = GetEnchantOutcomeCount();
    for (int32_t i = 0; i < n; ++i) {
        const EnchantOutcomeEntry e = GetEnchantOutcomeEntry(i);
        const double dChance = e.dwChance / 1000000.0;
        int32_t nEffects = 0;
        for (int32_t k = 0; k < 2; ++k) {
            if (e.anCode[k] == 0 || e.anValue[k] == 0) {
                continue;
            }
            ++nEffects;
            AttributeOdds& a = mapByCode[e.anCode[k]];
            a.m_nCode = e.anCode[k];
            a.m_dTotal += dChance;
            // The average covers all outcomes, including those without the attribute. With +3 at
            // 0.2 and +5 at 0.1 the total is 0.3 and the average 0.6 + 0.5 = 1.1, not the 3.67 one
            // would get among hits alone.
            a.m_dExpected += e.anValue[k] * dChance;
            a.m_nHighest = std::max(a.m_nHighest, e.anValue[k]);
            a.m_mapChanceByValue[e.anValue[k]] += dChance;
        }
        (nEffects == 2 ? s.m_dTwoChance : nEffects == 1 ? s.m_dOneChance : s.m_dNoneChance) += dChance;
    }
    for (auto& [nCode, a] : mapByCode) {
        s.m_vOdds.push_back(std::move(a));
    }
    // The map delivered the attributes by ascending code, and the stable sort keeps that order
    // among equal chances, so rows don't swap places between rebuilds.
    std::stable_sort(s.m_vOdds.begin(), s.m_vOdds.end(), CompareAttributeOddsByChance);
}

void BuildEnchantRows(std::vector<EnchantRow>& vRows, std::string (&astrHeaders)[4]) {
    const EnchantState& s = GetEnchantState();
    vRows.clear();
    for (std::string& str : astrHeaders) {
        str.clear();
    }
    // Tested before the slot and the table, because a finished enchant is shown whether or not
    // there are odds to list.
    if (s.m_bOutcomeView) {
        BuildOutcomeRows(vRows, astrHeaders);
        return;
    }
    // Without an item or outcomes, rows and headings stay empty, and RefreshTable hides the table.
    if (EnchantInfoField(kEnchantSlot) < 0 || GetEnchantOutcomeCount() < 1) {
        return;
    }
    if (s.m_nPage == 1) {
        Headers(astrHeaders, 2852, "Attribute|Value|Chance|At least", 4);
        BuildValueRows(vRows);
    } else if (s.m_nPage == 2) {
        Headers(astrHeaders, 2853, "#|Result|Chance", 3);
        BuildResultRows(vRows);
    } else {
        Headers(astrHeaders, 2851, "Attribute|Chance|Average|Highest", 4);
        BuildOverviewRows(vRows);
    }
}
