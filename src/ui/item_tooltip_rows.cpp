// The item tooltip's lines from effect values: base rows with their requirements, critical, option and
// refine bonus rows, effects 56 and 57, the item-kind bonus rows and the set bonus list.
#include <cstdio>
#include <cstring>
#include <vector>

#include "field/field_item_state.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/item_tooltip_internal.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

// The tooltip's effect rows: an effect code and the text id of its name. The names of rows 23..26 follow
// the class mask of the item last built.
const int32_t g_anTooltipEffectCodes[49] = {18, 1,  22, 23, 24, 25, 2,  3,  4,  5,  45, 46, 44, 42, 47, 48, 54,
                                            40, 29, 49, 50, 51, 52, 11, 12, 13, 14, 26, 74, 7,  8,  9,  10, 60,
                                            62, 64, 65, 66, 53, 67, 68, 73, 78, 79, 80, 81, 82, 84, 83};
// Entry k names the effect in entry k of g_anTooltipEffectCodes, so the two arrays must be changed
// together. It is not const because ApplyMasteryRowNames rewrites entries 23..26, which start out
// as texts 95..98.
int32_t g_apTooltipEffectNames[49] = {73,  74,  75,  76,  77, 78, 79,  80, 81,  82,  83,  84,  85,  86,  87,  88,  89,
                                      174, 90,  91,  92,  93, 94, 95,  96, 97,  98,  99,  140, 100, 101, 102, 103, 104,
                                      105, 128, 129, 130, 80, 79, 104, 79, 162, 163, 164, 165, 166, 169, 171};

namespace tooltip {

namespace {

// Must equal the length of both effect tables, since BaseRows and OptionRows index them up to this
// count.
constexpr int kRowCount = 49;
constexpr size_t kRowBytes = 128;

const char* Name(int k) {
    return GetStringById(g_apTooltipEffectNames[k], "");
}

// Class bits 0..3 map to texts 121..124.
const char* ClassName(int nClass) {
    return GetStringById(121 + nClass, "");
}

// Codes 2330..2335 rise in steps of ten from 25 to 75, so 2332 gives 45; other codes give 100.
int32_t MountCap(int32_t nCode) {
    return nCode >= 2330 && nCode <= 2335 ? 25 + (nCode - 2330) * 10 : 100;
}

bool IsMountItem(int32_t nCode) {
    return GetExtraMountEntry(nCode) != nullptr;
}

// Appends text n formatted with one number ("%d") to szOut.
void AppendNumberText(char* szOut, size_t uSize, int32_t nTextId, int32_t nValue) {
    // szOut must already hold a terminated string. The number text is built apart and then cut to
    // the room left behind it.
    char szPart[kRowBytes];
    FormatStringById(szPart, sizeof(szPart), nTextId, "%d", nValue);
    const size_t uUsed = std::strlen(szOut);
    Printf(szOut + uUsed, uSize - uUsed, "%s", szPart);
}

// The tens of Q choose the percentage: 0..9 gives 130, 60..69 gives 150, anything else 100.
int32_t HandRuleRate(int32_t Q) {
    return Q / 10 == 0 ? 130 : (Q / 10 == 6 ? 150 : 100);
}

} // namespace

// Changes global names that BaseRows and OptionRows read through Name, so it has to run before
// them for the same item. A mask with none of bits 0..3 set keeps the names of the item built
// before.
void ApplyMasteryRowNames(int32_t nClassMask) {
    static constexpr int32_t kNames[4][4] = {
        {106, 107, 108, 109}, {106, 110, 111, 112}, {106, 113, 114, 115}, {106, 133, 134, 135}};
    for (int bit = 0; bit < 4; ++bit) {
        if ((nClassMask >> bit) & 1) {
            for (int i = 0; i < 4; ++i) {
                g_apTooltipEffectNames[23 + i] = kNames[bit][i];
            }
            // The lowest set bit wins: mask 6 takes the names of bit 1 and ignores bit 2.
            break;
        }
    }
    // Mask 255 also matches bit 0 in the loop, so this must come afterwards to restore the general
    // names 95..98.
    if (nClassMask == 255) {
        for (int i = 0; i < 4; ++i) {
            g_apTooltipEffectNames[23 + i] = 95 + i;
        }
    }
}

// Walks the effect table in display order and adds a row for base values that are not zero, with a
// few exceptions. Requirement rows turn red when their flag in abyRequirements is 0, so those
// flags must be filled in beforehand.
void BaseRows(Build& b) {
    const ItemSlot& s = b.rSlot;
    const ItemDef& rDef = GetItemDef(b.nCode);
    const int32_t M = GetItemAbility(s, kEffectSlotMask);
    const int32_t Q = GetItemAbility(s, kEffectHandRule);
    const int32_t C = rDef.m_nItemClass;
    // The rule needs slot mask 192 and a last digit of Q of at least 2: Q = 62 qualifies, Q = 61
    // does not.
    const bool bHandRule = M == 192 && Q % 10 >= 2;
    for (int k = 0; k < kRowCount; ++k) {
        const int e = g_anTooltipEffectCodes[k];
        const int32_t v = GetItemBaseAbility(s, e);
        char sz[kRowBytes];
        // Stands before the zero test because for these items a value of 0 is still shown, as text
        // 168.
        if (e == 80 && v <= 0 && ((b.nCode >= 2330 && b.nCode <= 2389) || IsMountItem(b.nCode))) {
            Row(b, GetStringById(168, ""), kTipWhite);
            continue;
        }
        if (v == 0 || b.nIndex >= 13) {
            continue;
        }
        if (k == 0) {
            // A mask of 255 sets all the class bits, so there is no restriction to list.
            if (v == 255 || (GetItemAbility(s, kEffectClassStage) == 1 && C >= 41) ||
                (b.nCode >= 4190 && b.nCode <= 4200)) {
                continue;
            }
            Printf(sz, sizeof(sz), "%s : ", Name(k));
            // Names are appended without a separator for the bits set: mask 5 adds the texts of
            // classes 0 and 2.
            for (int bit = 0; bit < 4; ++bit) {
                if ((v >> bit) & 1) {
                    const size_t u = std::strlen(sz);
                    Printf(sz + u, sizeof(sz) - u, "%s", ClassName(bit));
                }
            }
            Row(b, sz, b.abyRequirements[0] != 0 ? kTipWhite : kTipRed);
            continue;
        }
        if (k == 1) {
            // The value is shown one higher than stored: 99 reads 100. Under the hand rule with Q
            // = 62 the second number is 150 * 99 / 100 + 1 = 149, with the division cutting 148.5
            // to 148.
            if (bHandRule) {
                Printf(sz, sizeof(sz), "%s : %d ", Name(k), v + 1);
                AppendNumberText(sz, sizeof(sz), 56, HandRuleRate(Q) * v / 100 + 1);
            } else {
                Printf(sz, sizeof(sz), "%s : %d", Name(k), v + 1);
            }
            Row(b, sz, b.abyRequirements[1] != 0 ? kTipWhite : kTipRed);
            continue;
        }
        if ((e == 2 && M != 32) || e == 3) {
            Printf(sz, sizeof(sz), "%s : %d", Name(k), v);
        } else if (e == 60 || e == 26 || e == 45 || e == 46) {
            Printf(sz, sizeof(sz), "%s : %d%%", Name(k), v);
        } else if (e == 2 || e == 42 || e == 53 || e == 67 || e == 68) {
            // No base row for these. OptionRows reads 42 and 53, and 2 when the slot mask is 32,
            // through GetItemAbility; it takes 67 and 68 from the slot sums.
            continue;
        } else if (e == 64 || e == 65 || e == 66) {
            // These effects act as switches: a value other than zero shows the name alone, without
            // the number.
            Row(b, Name(k), kTipYellow);
            continue;
        } else if (e == 81) {
            if ((b.nCode >= 2360 && b.nCode <= 2389) || (b.nCode >= 2960 && b.nCode <= 2999) || IsMountItem(b.nCode)) {
                Printf(sz, sizeof(sz), "%s : %u", GetStringById(167, ""), unsigned(v));
            } else {
                Printf(sz, sizeof(sz), "%s : %u/%d", Name(k), unsigned(v), MountCap(b.nCode));
            }
        } else if (e == 83) {
            // The limit grows with the item's effect 81: code 2331 with 10 there shows 10 + 35 =
            // 45 as the maximum.
            Printf(sz, sizeof(sz), "%s : %d/%d", Name(k), v, GetItemAbility(s, 81) + MountCap(b.nCode));
        } else if (e == 80 && v < 0) {
            // Reached for items outside the test at the top of the loop, which has already handled
            // the others.
            Row(b, GetStringById(168, ""), kTipWhite);
            continue;
        } else if (e == 40) {
            // This row has no colour of its own; white like its neighbours.
            Printf(sz, sizeof(sz), "%s : %d.%d%%", Name(k), v / 10, v % 10);
        } else if (e == 84 && b.nCode >= 2300 && b.nCode <= 2329 && v <= 0) {
            Row(b, GetStringById(170, ""), kTipWhite);
            continue;
        } else {
            const bool bRequirement = k >= 2 && k <= 5;
            if (bRequirement && bHandRule) {
                Printf(sz, sizeof(sz), "%s : %d ", Name(k), v);
                // Unlike row 1, no 1 is added here: 100 with Q = 62 gives 150, and with Q = 2
                // gives 130.
                AppendNumberText(sz, sizeof(sz), 56, HandRuleRate(Q) * v / 100);
            } else {
                Printf(sz, sizeof(sz), "%s : %d", Name(k), v);
            }
            if (bRequirement) {
                // Flags 2..5 are the requirements of effects 22, 24, 23 and 25.
                static constexpr int kFlagOfRow[6] = {0, 0, 2, 4, 3, 5};
                Row(b, sz, b.abyRequirements[kFlagOfRow[k]] != 0 ? kTipWhite : kTipRed);
                continue;
            }
        }
        // Common end for the branches that only filled sz; those with their own colour or no row
        // have already continued.
        Row(b, sz, kTipWhite);
    }
}

// Wing items count as having neither effect, so both rows are skipped for them.
void CriticalRows(Build& b) {
    const int32_t v114 = b.bWingLines ? 0 : GetItemBaseAbility(b.rSlot, 114);
    const int32_t v127 = b.bWingLines ? 0 : GetItemBaseAbility(b.rSlot, 127);
    char sz[kRowBytes];
    if (v114 != 0 && b.nIndex < 13) {
        Printf(sz, sizeof(sz), "%s : +%d%%", GetStringById(2932, "Critical damage"), v114);
        Row(b, sz, kTipWhite);
    }
    if (v127 != 0 && b.nIndex < 13) {
        Printf(sz, sizeof(sz), "%s : +%d", GetStringById(2933, "Critical resistance"), v127);
        Row(b, sz, kTipWhite);
    }
}

// Shows the values an item gained through its slots. V is the value with refinement and U the one
// without; when they differ the row reads "U (V)".
void OptionRows(Build& b) {
    const ItemSlot& s = b.rSlot;
    const int32_t M = GetItemAbility(s, kEffectSlotMask);
    for (int k = 0; k < kRowCount; ++k) {
        const int e = g_anTooltipEffectCodes[k];
        // Effects 45 and 46 are read from 69 and 70 here, while the name, format and colour still
        // follow e.
        const int c = e == 45 ? 69 : (e == 46 ? 70 : e);
        int32_t V = 0;
        int32_t U = 0;
        // These effects are taken from the whole item through GetItemAbility, matching the rows
        // BaseRows leaves out.
        if (c == 42 || c == 53 || (M == 32 && c == 2)) {
            V = GetItemAbility(s, c);
            U = GetItemAbilityUnrefined(s, c);
        } else {
            V = GetItemSlotAbility(s, c);
            U = SumItemSlotEffect(s, c);
        }
        if (b.nIndex >= 13 || V == 0) {
            continue;
        }
        char sz[kRowBytes];
        if (e == 42) {
            // The value is in tenths of a percent: U = 30 and V = 45 print "3.0% (4.5%)".
            if (U != V) {
                Printf(sz, sizeof(sz), "%s : %d.%d%% (%d.%d%%)", Name(k), U / 10, U % 10, V / 10, V % 10);
            } else {
                Printf(sz, sizeof(sz), "%s : %d.%d%%", Name(k), V / 10, V % 10);
            }
        } else if (e == 26 || e == 45 || e == 46 || e == 60 || e == 68) {
            if (U != V) {
                Printf(sz, sizeof(sz), "%s : %d%% (%d%%)", Name(k), U, V);
            } else {
                Printf(sz, sizeof(sz), "%s : %d%%", Name(k), V);
            }
        } else if ((e == 73 && M == 32) || (e == 67 && M != 64 && M != 192)) {
            // Effect 73 is hidden for slot mask 32, and effect 67 is shown for masks 64 and 192
            // alone.
            continue;
        } else if (U != V) {
            Printf(sz, sizeof(sz), "%s : %d (%d)", Name(k), U, V);
        } else {
            Printf(sz, sizeof(sz), "%s : %d", Name(k), V);
        }
        // The grade is judged by U, so refinement does not alter the colour of the row.
        Row(b, sz, GetAbilityGradeColor(M, e, U));
    }
}

// Adds at most one row, from refine level 9 on, chosen by slot mask. The amounts are literals in
// the texts and are not read from the item, so a changed bonus needs a change here too.
void RefineBonusRows(Build& b) {
    const int32_t L = GetItemRefineLevel(b.rSlot);
    if (b.nIndex >= 13 || L < 9) {
        return;
    }
    const int32_t M = GetItemAbility(b.rSlot, kEffectSlotMask);
    const int32_t C = GetItemDef(b.nCode).m_nItemClass;
    char sz[kRowBytes];
    if (M == 4 || M == 8 || M == 128) {
        Printf(sz, sizeof(sz), "%s : 25", GetStringById(80, ""));
    } else if (M == 16) {
        Printf(sz, sizeof(sz), "%s : 1", GetStringById(151, ""));
    } else if (M == 64 || M == 192) {
        if (C == 47 || C == 44) {
            Printf(sz, sizeof(sz), "%s : 8%%", GetStringById(104, ""));
        } else {
            Printf(sz, sizeof(sz), "%s : 40", GetStringById(79, ""));
        }
    } else {
        return;
    }
    Row(b, sz, kTipLavender);
}

void Effect56And57Rows(Build& b) {
    if (b.bWingLines) {
        return;
    }
    for (const auto& [nEffect, nText] : {std::pair{56, 439}, std::pair{57, 440}}) {
        const int32_t v = GetItemAbility(b.rSlot, nEffect);
        if (v >= 1) {
            char sz[kRowBytes];
            FormatStringById(sz, sizeof(sz), nText, "%d.%d", v / 10, v % 10);
            Row(b, sz, kTipYellow);
        }
    }
}

void ItemKindRows(Build& b) {
    const int32_t W = GetItemDef(b.nCode).m_nAppearance;
    const int32_t L = GetItemRefineLevel(b.rSlot);
    // Passes the listed W values at any refine level, and every other item from level 10.
    if (!((W >= 5 && W <= 10) || (W >= 20 && W <= 22) || (W >= 24 && W <= 26) || L >= 10)) {
        return;
    }
    char sz[kRowBytes] = "";
    // Both helpers overwrite sz, so the last call before a Row decides what that row shows.
    auto fnNamed = [&](int32_t nText, int32_t n) { Printf(sz, sizeof(sz), "%s : %d", GetStringById(nText, ""), n); };
    auto fnFormatted = [&](int32_t nText, int32_t n) { FormatStringById(sz, sizeof(sz), nText, "%d", n); };
    // Below level 10 the bonus depends on W alone. From 10 on the refine value picks the kind, and
    // W 5..8 doubles the amount.
    if (L < 10) {
        switch (W) {
        case 5:
            fnFormatted(195, 8);
            break;
        case 6:
            fnNamed(196, 40);
            break;
        case 7:
            fnFormatted(197, 2);
            break;
        case 8:
            fnNamed(198, 40);
            break;
        default:
            break;
        }
    } else {
        const int32_t f = W >= 5 && W <= 8 ? 2 : 1;
        const int32_t s = L - 9 > 0 ? L - 9 : 0;
        // The remainder selects one of four kinds: refine value 230 gives 0, 231 gives 1, 233
        // gives 3, and 234 starts over at 0.
        const int32_t m = (GetItemRefineValue(b.rSlot) - 230) % 4;
        switch (m) {
        case 0:
            fnFormatted(195, f * 8);
            break;
        case 1:
            // Kinds 1 and 3 grow with each level above 9, while 0 and 2 stay fixed: level 12 with
            // W = 6 gives 2 * 3 * 40 = 240.
            fnNamed(196, f * s * 40);
            break;
        case 2:
            fnFormatted(197, f * 2);
            break;
        case 3:
            fnNamed(198, f * s * 40);
            break;
        default:
            break;
        }
    }
    // Later lines override earlier ones, so the thresholds must stay in ascending order: W = 21
    // gives 15, W = 24 gives 30, W = 26 gives 40.
    int32_t nBase = 10;
    nBase = W >= 20 ? 15 : nBase;
    nBase = W >= 23 ? 30 : nBase;
    nBase = W >= 26 ? 40 : nBase;
    // The base is counted once plus a share that grows to a full second base at level 9. With base
    // 15, level 6 gives 9 + 15 = 24 and level 9 or more gives 30.
    const int32_t nB = L >= 9 ? nBase : L * nBase / 10;
    const int32_t t = nB + nBase;
    if (W == 9 || W == 20 || W == 24) {
        fnNamed(196, t);
    } else if (W == 10 || W == 21) {
        fnNamed(198, t);
    } else if (W == 22 || W == 25 || W == 26) {
        fnNamed(196, t);
        // These kinds have two bonuses: the first row goes out here, and the second stays in sz
        // for the Row at the end.
        Row(b, sz, kTipLavender);
        fnNamed(198, t);
    }
    if (sz[0] != '\0') {
        Row(b, sz, kTipLavender);
    }
}

void SetBonusList(Build& b) {
    const FieldItemState& st = g_FieldItemState;
    // The stored count is capped so that the loop below stays within kItemSetBonusCount.
    const int32_t nTotal = st.m_nItemSetBonusCount < kItemSetBonusCount ? st.m_nItemSetBonusCount : kItemSetBonusCount;
    if (b.nSet < 0 || nTotal <= 0) {
        return;
    }
    std::vector<const ItemSetBonus*> v;
    for (int32_t i = 0; i < nTotal; ++i) {
        if (st.m_aItemSetBonuses[i].m_bySetIndex == b.nSet) {
            v.push_back(&st.m_aItemSetBonuses[i]);
        }
    }
    int32_t n = GetLastTooltipLine();
    if (SText* p = Line(n); p != nullptr && p->GetText() != nullptr && p->GetText()[0] != '\0') {
        ++n;
    }
    const int32_t nFree = kTooltipLineCount - n;
    // Bonuses are paired when they outnumber the free lines: five on three lines go 2, 2, 1. With
    // two free lines four fit and the fifth is dropped.
    const size_t uPer = int32_t(v.size()) > nFree ? 2 : 1;
    size_t uNext = 0;
    for (int32_t nLine = n; uNext < v.size() && nLine < kTooltipLineCount; ++nLine) {
        char sz[kRowBytes] = "";
        bool bAllMet = true;
        for (size_t j = 0; j < uPer && uNext < v.size(); ++j, ++uNext) {
            const ItemSetBonus& r = *v[uNext];
            const size_t uUsed = std::strlen(sz);
            // The server's text fills its 38 bytes without a NUL when it is that long.
            Printf(sz + uUsed, sizeof(sz) - uUsed, "%s(%d) %.*s", j == 0 ? "" : "  ", r.m_byRequired,
                   kItemSetBonusTextBytes, r.m_szText);
            // A shared line is green only if both bonuses are met: with three pieces worn,
            // requirements 2 and 4 together turn it grey.
            bAllMet = bAllMet && b.nSetWorn >= r.m_byRequired;
        }
        SetLine(nLine, sz, bAllMet ? kTipPaleGreen : kTipGrey);
    }
}

} // namespace tooltip
