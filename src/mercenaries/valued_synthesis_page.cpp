// The Synthesis page of the second doll generation: tier tabs, the main doll (a stack kind or a valued
// doll), the look and ability picks with the roll ranges of the result tier, the material mode, odds,
// pity, fee, the warnings that block the request, and "Synthesize".
#include <algorithm>
#include <cstdio>
#include <string>

#include "fieldtools/doll_records.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "mercenaries/valued_dolls.h"

namespace {

// Draws the synthesis page from g_MercenaryWindow and the kept mercenary state, and sends nothing
// itself: buttons and click areas only carry a kind number and a value. The main pick is checked
// first, then come the tabs, the two lists of possible main dolls, the look and ability picks, and
// last the odds, fee and warnings that decide whether the final button is enabled. One number
// stands for the main pick throughout: -1 for none, a plain doll's index, or 1000 + slot for a
// valued doll.
constexpr uint32_t kBody = 0xFFF2EEE6;
constexpr uint32_t kPanelFill = 0xFF25201A;
constexpr uint32_t kPanelBorder = 0xFF3A322A;
constexpr uint32_t kCellFill = 0xFF262018;
constexpr uint32_t kChosenFill = 0xFF4A3B24;
constexpr uint32_t kChosenBorder = 0xFFB08A4A;
constexpr int32_t kValuedPageCells = 24;

// Callers pass c_str() of temporaries, which live only until the end of the calling statement, so
// the text has to be formatted here and returned as a string of its own.
std::string Listed(int32_t nId, auto... args) {
    return FormatMercenaryText(GetListedText(nId), GetListedTextDefault(nId), args...);
}

// The index is used unchecked. With the tier held to 1..4 the page reads entries t, 4 + t and 8 +
// t, that is 1..12, and besides them 0 and 13.
int32_t Rule(int32_t k) {
    return g_MercenaryState.m_Message.m_anRules[k];
}

std::string RangeText(int32_t nAbility, int32_t nTier) {
    // The doll rules' range of that tier: the lowest and the highest roll.
    const int32_t nLow = GetDollRollValue(nAbility, nTier, 0);
    const int32_t nHigh = GetDollRollValue(nAbility, nTier, 255);
    char sz[48];
    // The values are hundredths of a percent, and %02d keeps the leading zero of the fraction: 305
    // and 1250 give "3.05~12.50%".
    snprintf(sz, sizeof(sz), "%d.%02d~%d.%02d%%", nLow / 100, nLow % 100, nHigh / 100, nHigh % 100);
    return sz;
}

void DrawTabs(int32_t nTier) {
    // Four tabs are enough for five tiers, because a tab names the tier that is put in and the
    // result is one tier higher.
    for (int32_t t = 1; t <= 4; ++t) {
        AddActionButton(float(14 + 124 * (t - 1)), 68, 120, 22, Listed(4609, t, t + 1, Rule(t)).c_str(), 14, t, 0, true,
                        t == nTier);
    }
}

void DrawMainChoices(int32_t nTier) {
    MercenaryWindowState& w = g_MercenaryWindow;
    AddBackFramedRect(14, 98, 330, 410, kPanelFill, kPanelBorder);
    AddLabel(22, 104, 314, GetListedText(4807), kMercenaryTitleColour, 0, 50);
    int32_t anStack[kValuedLookLines];
    const int32_t nStack = ListStackDolls(nTier, anStack);
    // Only the first nStack entries of anStack are filled. They go in two columns: i = 3 lands at
    // x 180, y 150.
    for (int32_t i = 0; i < nStack; ++i) {
        const int32_t u = anStack[i];
        const std::string strName = GetValuedLookName(u);
        AddActionButton(float(22 + 158 * (i % 2)), float(126 + 24 * (i / 2)), 154, 22,
                        Listed(4790, nTier, strName.c_str(), GetDollCount(u)).c_str(), 58, u, 0, true,
                        u == w.m_nValuedMainChoice);
    }
    int32_t anSlots[kValuedDollSlots];
    int32_t g = 0;
    // Gathers the used slots of this tier in slot order. The array has room for every slot, so g
    // cannot run past it.
    for (int32_t s = 0; s < kValuedDollSlots; ++s) {
        const ValuedDollRecord* p = GetValuedSlot(s);
        if (p != nullptr && p->m_byTier == nTier) {
            anSlots[g++] = s;
        }
    }
    AddLabel(22, 208, 200, Listed(4788, g, kValuedDollSlots), kMercenaryHintColour, 0, 30);
    // Rounds up: 25 dolls give (25 + 23) / 24 = 2 pages. No dolls would give 0, and the max keeps
    // one page so that the clamp below has a valid range.
    const int32_t nPages = std::max(1, (g + kValuedPageCells - 1) / kValuedPageCells);
    // The page is written back to the window state, since the list may have become shorter or the
    // tier may have changed since it was chosen.
    w.m_nSynthesisValuedListPage = std::clamp(w.m_nSynthesisValuedListPage, 0, nPages - 1);
    const int32_t nPage = w.m_nSynthesisValuedListPage;
    if (nPages > 1) {
        AddActionButton(246, 205, 30, 20, GetListedText(4419), 59, -1, 0, nPage > 0, false);
        AddActionButton(304, 205, 30, 20, GetListedText(4420), 59, 1, 0, nPage + 1 < nPages, false);
    }
    const int32_t nOut = GetValuedOutSlot();
    // Six tiles a row, four rows a page; k = 0 on the second page is entry 24 of anSlots.
    for (int32_t k = 0; k < kValuedPageCells && nPage * kValuedPageCells + k < g; ++k) {
        const int32_t s = anSlots[nPage * kValuedPageCells + k];
        // The slot was found non-null while gathering in this same call, so it is dereferenced
        // without another test.
        const ValuedDollRecord& r = *GetValuedSlot(s);
        const float fX = float(22 + 52 * (k % 6));
        const float fY = float(230 + 44 * (k / 6));
        const bool bMain = w.m_nValuedMainChoice == kValuedMainOffset + s;
        AddFramedRect(fX, fY, 50, 40, bMain ? kChosenFill : kCellFill,
                      bMain ? kChosenBorder : GetValuedTierColour(nTier));
        const float fIconWidth = GetSquareIconWidth(26);
        AddIcon(fX + (50 - fIconWidth) / 2.0f, fY + 2, 26, GetValuedLookIcon(GetValuedLookIndex(r)), false);
        // Each of the six values adds 1000 to the power when at its maximum, 6000 together, so
        // dividing by 60 gives a percentage of the full sum.
        AddLabel(fX, fY + 26, 50, std::to_string(GetValuedDollPower(r) / 60) + "%", kMercenaryHintColour, 1, 8);
        // The doll that is out keeps its click area like the others; the star tells it apart, as
        // the material choice passes over it.
        if (s == nOut) {
            AddLabel(fX + 2, fY + 1, 12, "*", kMercenarySuccessColour, 0, 1);
        }
        // Same kind as the stack buttons above; the offset of 1000 alone tells a slot from a plain
        // doll's index.
        AddClickArea(fX, fY, 50, 40, 58, kValuedMainOffset + s, 0);
    }
}

// A pick of 1007 names the doll in slot 7, or gives "" when that slot is empty. The caller deals
// with -1 before coming here.
std::string MainLookName(int32_t nMain) {
    if (nMain >= kValuedMainOffset) {
        const ValuedDollRecord* p = GetValuedSlot(nMain - kValuedMainOffset);
        return p != nullptr ? GetValuedLookName(GetValuedLookIndex(*p)) : "";
    }
    return GetValuedLookName(nMain);
}

void DrawPicks(int32_t nTier) {
    const MercenaryWindowState& w = g_MercenaryWindow;
    const int32_t nResult = nTier + 1;
    AddLabel(366, 148, 312, Listed(4808, nResult), kMercenaryTitleColour, 0, 60);
    if (w.m_nLookChoice >= 0 && w.m_nLookChoice < kValuedLookLines) {
        // Looks of tier n start at (n - 1) x 10, so those of the result tier start at nTier x 10:
        // synthesis at tier 2 offers looks 20..25.
        AddLabel(558, 148, 120, GetValuedLookName(nTier * 10 + w.m_nLookChoice), kBody, 2, 20);
    }
    for (int32_t b = 0; b < kValuedLookLines; ++b) {
        const float fX = float(366 + 106 * (b % 3));
        const float fY = float(166 + 33 * (b / 3));
        const bool bChosen = b == w.m_nLookChoice;
        AddFramedRect(fX, fY, 102, 31, bChosen ? kChosenFill : kCellFill,
                      bChosen ? kChosenBorder : GetValuedTierColour(nResult));
        const float fIconWidth = GetSquareIconWidth(27);
        AddIcon(fX + (102 - fIconWidth) / 2.0f, fY + 2, 27, GetValuedLookIcon(nTier * 10 + b), false);
        AddClickArea(fX, fY, 102, 31, 60, b, 0);
    }
    AddLabel(366, 236, 312, Listed(4809, nResult), kMercenaryTitleColour, 0, 70);
    for (int32_t a = 0; a < kDollStatistics; ++a) {
        const float fX = float(366 + 106 * (a % 3));
        const float fY = float(256 + 40 * (a / 3));
        // The button has no caption because two labels are laid over it. Material mode disables
        // it, as a material is made without an ability.
        AddActionButton(fX, fY, 102, 38, "", 61, a, 0, !w.m_bMaterialMode,
                        a == w.m_nAbilityChoice && !w.m_bMaterialMode);
        AddLabel(fX, fY + 4, 102, GetValuedStatName(a), w.m_bMaterialMode ? kMercenaryHintColour : kBody, 1, 14);
        AddLabel(fX, fY + 20, 102, RangeText(a, nResult), kMercenarySuccessColour, 1, 20);
    }
    AddActionButton(366, 342, 312, 24, GetListedText(4810), 62, 0, 0, true, w.m_bMaterialMode);
}

} // namespace

void DrawValuedDollSynthesisPage() {
    // Has to run before the main pick is read below, or the page could draw and enable a request
    // for a doll that is no longer usable at this tier.
    ValidateValuedSynthesisMain();
    const MercenaryWindowState& w = g_MercenaryWindow;
    // The tier comes from the tabs (1..4); the rule table is read only there.
    const int32_t t = std::clamp(g_MercenarySynthesis.m_nTier, 1, 4);
    DrawTabs(t);
    DrawMainChoices(t);
    AddBackFramedRect(358, 98, 328, 410, kPanelFill, kPanelBorder);
    const int32_t nMain = w.m_nValuedMainChoice;
    int32_t anMaterials[kValuedMaterials];
    int32_t nValuedUsed = 0;
    const int32_t nAvailable = PickValuedMaterials(t, nMain, anMaterials, &nValuedUsed);
    if (nMain == -1) {
        AddLabel(366, 104, 312, GetListedText(4481), kMercenaryHintColour, 0, 50);
    } else {
        AddLabel(366, 104, 312, MainLookName(nMain) + "  >  " + std::to_string(t + 1), GetValuedTierColour(t), 0, 50);
    }
    AddLabel(366, 124, 312, GetListedText(4811), kMercenaryHintColour, 0, 70);
    DrawPicks(t);
    const MercenaryBlock& b = *GetMercenaryState();
    // The streaks are counted from 0 and the rule entries from 1, so tier 1 reads streak 0 but
    // rule 1.
    AddLabel(366, 374, 312, Listed(4817, Rule(t), Rule(8 + t), int32_t(b.m_abyFailStreak[t - 1])),
             kMercenarySuccessColour, 0, 70);
    // Only synthesis at tier 4 yields tier 5, which this line is about. Rule 13 is in tenths: 25
    // is passed as 2 and 5.
    if (t == 4) {
        AddLabel(366, 392, 312,
                 Listed(4818, Rule(13) / 10, Rule(13) % 10, GetShinyPercent(), Rule(0), int32_t(b.m_byTier5SinceShiny)),
                 kMercenaryTitleColour, 0, 90);
    }
    AddLabel(366, 412, 240, Listed(4409, FormatGroupedAmount(Rule(4 + t)).c_str()), kMercenaryTitleColour, 0, 60);
    AddLabel(436, 412, 242, Listed(4619, FormatGroupedAmount(GetCarriedGold()).c_str()), kMercenaryHintColour, 2, 60);
    bool bBlocked = false;
    // Too few materials blocks the request, but only once a main doll is picked. Otherwise the
    // same line may tell how many valued dolls would be used up, which does not block.
    if (nMain != -1 && nAvailable < kValuedMaterials) {
        AddLabel(366, 432, 312, Listed(4813, t), kMercenaryFailureColour, 0, 70);
        bBlocked = true;
    } else if (nValuedUsed > 0) {
        AddLabel(366, 432, 312, Listed(4812, nValuedUsed), kMercenaryFailureColour, 0, 70);
    }
    const bool bPlainMain = nMain >= 0 && nMain < kDollIndexCount;
    // A plain main doll needs a slot for the valued result, and valued dolls used as materials
    // count as room: 0 free slots with 1 such material passes. Material mode and a valued main
    // skip this test.
    if (bPlainMain && !w.m_bMaterialMode && GetFreeValuedSlots() + nValuedUsed < 1) {
        AddLabel(366, 450, 312, GetListedText(4814), kMercenaryFailureColour, 0, 70);
        bBlocked = true;
    }
    const bool bLook = w.m_nLookChoice >= 0 && w.m_nLookChoice < kValuedLookLines;
    // A look is needed in both modes, an ability only outside material mode.
    const bool bReady = nMain != -1 && !bBlocked && bLook && (w.m_bMaterialMode || w.m_nAbilityChoice >= 0);
    AddActionButton(556, 460, 118, 36, GetListedText(4410), 63, 0, 0, bReady, bReady);
}
