// The Dolls page of the second doll generation: the 30-slot grid over two pages, the material stack and
// the chosen valued doll (its chart, values, passives and buttons) or the chosen stack kind.
#include <algorithm>
#include <string>

#include "fieldtools/doll_records.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "mercenaries/valued_dolls.h"

namespace {

// Lays out the whole page afresh on each call from the window state and the received doll data.
// The selection is repaired first, because the grid, the stack and the detail panel all read it.
// The left side lists the slots and the stack; the right side shows the chosen slot, else the
// chosen stack kind, else a hint. Buttons only carry a command kind with its values, and the
// drawing itself writes nothing but the two page numbers and the repaired selection.
constexpr uint32_t kValue = 0xFFE0E0E0;
constexpr uint32_t kLightHint = 0xFFBFB5A5;
constexpr uint32_t kPanelFill = 0xFF25201A;
constexpr uint32_t kPanelBorder = 0xFF3A322A;
constexpr uint32_t kPortraitFill = 0xFF1A1612;
constexpr uint32_t kShinyName = 0xFFF5C84A;
constexpr uint32_t kEmptyPip = 0xFF2E2822;
constexpr int32_t kGridCells = 30;
constexpr int32_t kStackPageEntries = 6;
constexpr int32_t kFirstPassiveText = 4589;

std::string Listed(int32_t nId, auto... args) {
    return FormatMercenaryText(GetListedText(nId), GetListedTextDefault(nId), args...);
}

// Option bits count only once settings have been received; until then recycling is off.
bool IsRecyclingOn() {
    return g_MercenarySettings.m_bReceived && (g_MercenarySettings.m_nOptionBits & kMercenaryOptionRecycling) != 0;
}

// The icon is centred across the frame from its computed width, while its height position and the
// tier line's are given by the caller, because the two detail views use different frame sizes.
void DrawPortrait(float fX, float fY, float fSize, float fIconY, float fIconHeight, float fTierY, int32_t nLook,
                  int32_t nTier, uint32_t dwBorder) {
    const uint32_t dwTier = GetValuedTierColour(nTier);
    AddFramedRect(fX, fY, fSize, fSize, kPortraitFill, dwBorder);
    const float fIconWidth = GetSquareIconWidth(fIconHeight);
    AddIcon(fX + (fSize - fIconWidth) / 2.0f, fIconY, fIconHeight, GetValuedLookIcon(nLook), false);
    AddLabel(fX, fTierY, fSize, Listed(4822, nTier), dwTier, 1, 8);
}

void DrawGrid() {
    MercenaryWindowState& w = g_MercenaryWindow;
    AddLabel(14, 68, 220, Listed(4788, CountValuedDolls(), kValuedDollSlots), kMercenaryTitleColour, 0, 30);
    // The page number comes from shared state, so it is brought back to 0 or 1 before slots are
    // numbered from it.
    w.m_nValuedListPage = std::clamp(w.m_nValuedListPage, 0, 1);
    const int32_t nPage = w.m_nValuedListPage;
    AddActionButton(238, 66, 30, 20, GetListedText(4419), 53, -1, 0, nPage == 1, false);
    AddLabel(270, 70, 40, std::to_string(nPage + 1) + "/2", kValue, 1, 8);
    AddActionButton(312, 66, 30, 20, GetListedText(4420), 53, 1, 0, nPage == 0, false);
    for (int32_t c = 0; c < kGridCells; ++c) {
        // Cell 7 on the second page is slot 30 + 7 = 37; it stands in column 1 of row 1, at x 14 +
        // 54 = 68 and y 90 + 44 = 134.
        const int32_t s = kGridCells * nPage + c;
        DrawValuedSlotTile(s, float(14 + 54 * (c % 6)), float(90 + 44 * (c / 6)), s == w.m_nChosenValuedSlot);
    }
}

void DrawStack() {
    MercenaryWindowState& w = g_MercenaryWindow;
    AddLabel(14, 316, 320, GetListedText(4789), kMercenaryTitleColour, 0, 40);
    int32_t anStack[kDollIndexCount];
    int32_t n = 0;
    // Tiers are gathered from 5 down to 1, so the highest stand first; within a tier the doll
    // numbers rise.
    for (int32_t t = 5; t >= 1; --t) {
        int32_t anTier[kValuedLookLines];
        const int32_t nTier = ListStackDolls(t, anTier);
        std::copy(anTier, anTier + nTier, anStack + n);
        n += nTier;
    }
    // Rounds up: 7 entries give 12 / 6 = 2 pages. An empty stack would give 0, and the minimum of
    // 1 keeps the clamp's upper bound from falling below its lower one.
    const int32_t nPages = std::max(1, (n + 5) / kStackPageEntries);
    // The stack can shrink between two draws, so a page that no longer exists falls back to the
    // last one.
    w.m_nStackPage = std::clamp(w.m_nStackPage, 0, nPages - 1);
    const int32_t nPage = w.m_nStackPage;
    if (nPages > 1) {
        AddActionButton(238, 313, 30, 20, GetListedText(4419), 54, -1, 0, nPage > 0, false);
        AddActionButton(312, 313, 30, 20, GetListedText(4420), 54, 1, 0, nPage + 1 < nPages, false);
    }
    if (n == 0) {
        AddLabel(18, 340, 320, GetListedText(4853), kMercenaryHintColour, 0, 60);
        return;
    }
    for (int32_t i = 0; i < kStackPageEntries && nPage * kStackPageEntries + i < n; ++i) {
        const int32_t u = anStack[nPage * kStackPageEntries + i];
        const std::string strName = GetValuedLookName(u);
        // The button carries the doll number and not its row, so a choice still means the same
        // doll after the list has shifted.
        AddActionButton(14, float(336 + 24 * i), 328, 22,
                        Listed(4790, GetDollTier(u), strName.c_str(), GetDollCount(u)).c_str(), 52, u, 0, true,
                        u == w.m_nChosenStackKind);
    }
}

std::string TierBonusList(const ValuedDollRecord& r) {
    std::string str;
    // Tier 1 has no bonus, and the pick for tier s is stored at s - 2. A tier 3 doll reads picks 0
    // and 1 and lists them as "2:" and "3:", each followed by its statistic's name.
    for (int32_t s = 2; s <= r.m_byTier; ++s) {
        if (!str.empty()) {
            str += "  ";
        }
        // The remainder keeps the statistic index below kDollStatistics whatever the stored byte
        // holds.
        str += std::to_string(s) + ":" + GetValuedStatName(r.m_abyPick[s - 2] % kDollStatistics);
    }
    return str;
}

void DrawPassives(const ValuedDollRecord& r) {
    const int32_t nTier4 = GetSlotNibbleIndex(r, false);
    const int32_t nTier5 = GetSlotNibbleIndex(r, true);
    if (nTier4 >= 0) {
        AddLabel(362, 322, 314, Listed(4801, GetListedText(kFirstPassiveText + nTier4)), kMercenaryTitleColour, 0, 60);
    }
    if (nTier5 >= 0) {
        AddLabel(362, 340, 314, Listed(4802, GetListedText(kFirstPassiveText + nTier5)), kMercenaryTitleColour, 0, 60);
    }
    // The hint takes the first free row: 322 when the first passive is missing, or 340 when only
    // the second is. With both present there is no hint.
    if (nTier4 < 0) {
        AddWrappedText(362, 322, 314, GetListedText(4803), kMercenaryHintColour, 44, 2, 17);
    } else if (nTier5 < 0) {
        AddLabel(362, 340, 314, GetListedText(4803), kMercenaryHintColour, 0, 60);
    }
}

void DrawValuedDetail(int32_t nSlot, const ValuedDollRecord& r) {
    const MercenaryWindowState& w = g_MercenaryWindow;
    const int32_t nTier = r.m_byTier;
    const uint32_t dwTier = GetValuedTierColour(nTier);
    const bool bShiny = IsShinyDoll(r);
    const int32_t nOut = GetValuedOutSlot();
    const bool bOut = nOut == nSlot;
    DrawPortrait(362, 76, 54, 78, 38, 114, GetValuedLookIndex(r), nTier, bShiny ? kValuedShinyBorder : dwTier);
    AddLabel(424, 76, 252, GetValuedLookName(GetValuedLookIndex(r)), bShiny ? kShinyName : dwTier, 0, 40);
    // Five pips stand for the five tiers; a tier 3 doll has three coloured ones and two dark ones.
    for (int32_t d = 0; d < 5; ++d) {
        AddRect(float(424 + 12 * d), 98, 9, 7, d < nTier ? dwTier : kEmptyPip);
    }
    // Both notes share one row, and the shiny one wins. A shiny doll that is out still shows so
    // through its button below.
    if (bShiny) {
        AddLabel(424, 110, 252, Listed(4805, GetShinyPercent()), kMercenaryTitleColour, 0, 30);
    } else if (bOut) {
        AddLabel(424, 110, 252, GetListedText(4806), kMercenarySuccessColour, 0, 30);
    }
    int32_t anValues[6];
    // The values already include the shiny multiplier, so a line may show more than its maximum
    // while the chart stops at its outer ring.
    GetValuedDollValues(r, anValues);
    DrawValueHexagon(448, 206, 52, anValues);
    for (int32_t k = 0; k < kDollStatistics; ++k) {
        const std::string strLine = GetValuedStatName(k) + " " + FormatHundredthsPercent(anValues[k]) + "/" +
                                    FormatHundredthsPercent(kValuedStatMaxima[k]);
        AddLabel(538, float(144 + 20 * k), 142, strLine, kMercenarySuccessColour, 0, 46);
    }
    AddLabel(362, 282, 314, GetListedText(4804), kMercenaryHintColour, 0, 60);
    const std::string strBonus = TierBonusList(r);
    if (!strBonus.empty()) {
        AddLabel(362, 300, 314, strBonus, kValue, 0, 70);
    }
    DrawPassives(r);
    AddActionButton(362, 384, 90, 26, GetListedText(bOut ? 4389 : 4391), 56, nSlot, 0, !bOut, bOut);
    // Depends on whether any valued doll is out, not on the one shown, so it can be used while
    // looking at another doll.
    AddActionButton(458, 384, 70, 26, GetListedText(4392), 12, 0, 0, nOut >= 0, false);
    if (IsRecyclingOn()) {
        // The armed value is the slot plus one, so slot 0 is stored as 1 and stays distinct from
        // zero.
        const bool bArmed = w.m_nArmedRecycleValue == nSlot + 1;
        AddActionButton(534, 384, 120, 26, GetListedText(bArmed ? 4821 : 4663), 57, nSlot, 0, !bOut, false);
    }
    AddActionButton(362, 416, 120, 26, GetListedText(4854), 64, nSlot, 0, true, false);
    // These bonuses come from the last state message, not from the doll shown. They are in tenths:
    // 125 is split into 12 and 5.
    const int32_t* b = g_MercenaryState.m_Message.m_anDollBonus;
    AddLabel(362, 452, 314, Listed(4393, b[0] / 10, b[0] % 10, b[1] / 10, b[1] % 10, b[2] / 10, b[2] % 10), kValue, 0,
             64);
}

void DrawStackDetail(int32_t u) {
    const int32_t nTier = GetDollTier(u);
    const uint32_t dwTier = GetValuedTierColour(nTier);
    DrawPortrait(362, 78, 64, 80, 46, 125, u, nTier, dwTier);
    AddLabel(436, 80, 240, GetValuedLookName(u), dwTier, 0, 40);
    AddLabel(436, 102, 240, Listed(4587, GetDollCount(u)), kMercenarySuccessColour, 0, 40);
    AddWrappedText(362, 160, 314, GetListedText(4792), kLightHint, 44, 3, 17);
    // Needs a free valued slot, so the flag is off when all slots are filled.
    AddActionButton(362, 218, 120, 26, GetListedText(4791), 55, u, 0, GetFreeValuedSlots() >= 1, false);
    if (IsRecyclingOn()) {
        AddActionButton(490, 218, 90, 26, GetListedText(4663), 37, 0, 0, true, false);
    }
}

} // namespace

void DrawValuedDollPage() {
    // Must come before the drawing: it clears choices whose doll is gone and may pick a new slot,
    // which the grid then highlights.
    ValidateValuedSelection();
    DrawGrid();
    DrawStack();
    AddBackFramedRect(352, 68, 334, 400, kPanelFill, kPanelBorder);
    const MercenaryWindowState& w = g_MercenaryWindow;
    // An occupied chosen slot takes precedence over a chosen stack kind.
    if (const ValuedDollRecord* p = GetValuedSlot(w.m_nChosenValuedSlot)) {
        DrawValuedDetail(w.m_nChosenValuedSlot, *p);
    } else if (w.m_nChosenStackKind >= 0) {
        DrawStackDetail(w.m_nChosenStackKind);
    } else {
        AddLabel(364, 82, 310, GetListedText(4793), kMercenaryHintColour, 0, 50);
    }
}
