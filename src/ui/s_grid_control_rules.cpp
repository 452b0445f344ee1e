// SGridControl::IsUsableItem: which items a right press uses.
#include <array>
#include <utility>

#include "rules/item_defs.h"
#include "ui/s_grid_control.h"

namespace {

// Decides whether an item can be used, asking the item's own definition first and the fixed type
// and code lists only when the definition says nothing.
constexpr int32_t kEffectUsable = 98;

using Range = std::pair<int32_t, int32_t>;

// Both ends of a range count, and a single value is written as a pair of equals. The search is
// linear, so the order of entries does not affect the result.
constexpr std::array kUsableTypes = {Range{1, 1},     Range{6, 8},     Range{10, 10},   Range{12, 12},
                                     Range{15, 15},   Range{18, 28},   Range{30, 36},   Range{40, 58},
                                     Range{60, 89},   Range{131, 138}, Range{140, 140}, Range{161, 168},
                                     Range{170, 178}, Range{184, 185}, Range{188, 189}, Range{191, 194},
                                     Range{197, 198}, Range{200, 206}, Range{208, 208}, Range{210, 210}};

constexpr std::array kUsableCodes = {
    Range{241, 241},   Range{415, 415},   Range{473, 473},   Range{489, 489},   Range{646, 647},   Range{679, 679},
    Range{1773, 1773}, Range{1777, 1779}, Range{3020, 3026}, Range{3200, 3299}, Range{3378, 3378}, Range{3445, 3448},
    Range{3451, 3454}, Range{3457, 3459}, Range{3473, 3473}, Range{3475, 3475}, Range{3478, 3480}, Range{4014, 4014},
    Range{4030, 4031}, Range{4044, 4049}, Range{4146, 4149}, Range{4533, 4535}, Range{4616, 4618}, Range{4621, 4621},
    Range{4900, 4915}, Range{5137, 5137}, Range{5338, 5338}, Range{5381, 5381}, Range{5453, 5454}};

template <size_t N> bool InRanges(const std::array<Range, N>& a, int32_t n) {
    for (const Range& r : a) {
        if (n >= r.first && n <= r.second) {
            return true;
        }
    }
    return false;
}

} // namespace

int32_t SGridControl::IsUsableItem(int32_t nType, int32_t nCode) {
    // Codes outside 1 to 9999 skip the definition lookup and are judged by the lists alone.
    if (nCode >= 1 && nCode <= 9999) {
        for (const ItemDefEffect& r : GetItemDef(nCode).m_aEffects) {
            if (r.m_nCode == kEffectUsable) {
                // The first effect 98 settles the matter: a value other than 1 makes the item
                // unusable even if its type or code is listed.
                return r.m_nValue == 1 ? 1 : 0;
            }
        }
    }
    // One match is enough: type 29 falls between two ranges, but with code 3250 the item is usable
    // through 3200 to 3299.
    if (InRanges(kUsableTypes, nType) || InRanges(kUsableCodes, nCode)) {
        return 1;
    }
    return 0;
}
