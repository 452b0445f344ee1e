// The Dolls page of the classic dolls: filters, the grid of cards with paging, and the chosen doll's
// abilities, passive, evolution chain and buttons.
#include <algorithm>
#include <string>

#include "field/field_dolls.h"
#include "fieldtools/doll_records.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "ui/s_text.h"

namespace {

// Draws the page afresh from the window state. DrawDollPage copies the filters out of
// g_MercenaryWindow, builds the list, settles which doll is chosen and then draws the filter rows,
// the card grid, the detail box and the out and bonus lines. The choice has to be settled before
// the grid marks it and the detail box shows it. A list entry is a doll number 0..49, or 100 more
// for a shiny version, and the tens digit of a plain number is tier - 1 while the last digit is
// the line. Buttons and click areas only carry a command number with its values; the drawing code
// does not act on them.
constexpr int32_t kFirstDollIcon = 3015;
// Four columns by three rows. A fourth row would begin at 148 + 116 * 3 = 496 and run into the
// paging buttons at 500.
constexpr int32_t kCardsPerPage = 12;
constexpr uint32_t kValue = 0xFFE0E0E0;
constexpr uint32_t kBright = 0xFFF2EEE6;
constexpr uint32_t kLightHint = 0xFFBFB5A5;
constexpr uint32_t kInformation = 0xFF9CD8FF;
constexpr uint32_t kEmptyPicture = 0xFF14110E;
constexpr uint32_t kEmptyPip = 0xFF2E2822;
constexpr uint32_t kBoxFill = 0xFF25201A;
constexpr uint32_t kBoxBorder = 0xFF3A322A;
// Indexed by the tier 1..5 itself; entry 0 has the empty pip's colour, so no subtraction is
// needed.
constexpr uint32_t kPipColours[6] = {0xFF2E2822, 0xFFB9BEC8, 0xFF60CD6E, 0xFF50A0FF, 0xFFBE6EFF, 0xFFFFC446};

// Passes the listed text and its default together, so the arguments have to suit the placeholders
// of both.
std::string Listed(int32_t nId, auto... args) {
    return FormatMercenaryText(GetListedText(nId), GetListedTextDefault(nId), args...);
}

bool HasOption(int32_t nBit) {
    return (g_MercenarySettings.m_nOptionBits & nBit) != 0;
}

// The list entry of the doll that is out (kind, or 100 + kind for its shiny version), -1 when none is out.
int32_t GetOutDollEntry() {
    const MercenaryBlock* p = GetMercenaryState();
    if (p->m_byDollOut == 0) {
        return -1;
    }
    // The state keeps the kind plus one so that 0 can mean none: a stored 46 with the shiny flag
    // gives 45 + 100 = 145.
    return p->m_byDollOut - 1 + (p->m_byDollOutShiny != 0 ? kShinyDollOffset : 0);
}

// Leaves the choice alone while the filtered list still holds it. Otherwise the doll that is out
// is taken if it is listed, else the first entry, else -1 for an empty list. The result is written
// to the window state, so a choice lost to a filter does not come back when the filter is lifted.
void KeepChosenDollValid(const int32_t* anList, int32_t nCount) {
    int32_t& nChosen = g_MercenaryWindow.m_nChosenDoll;
    const int32_t* pEnd = anList + nCount;
    if (std::find(anList, pEnd, nChosen) != pEnd) {
        return;
    }
    nChosen = nCount > 0 ? anList[0] : -1;
    const int32_t nOut = GetOutDollEntry();
    if (nOut >= 0 && std::find(anList, pEnd, nOut) != pEnd) {
        nChosen = nOut;
    }
}

void DrawFilterRows() {
    const MercenaryWindowState& w = g_MercenaryWindow;
    // Starts at -1, the filter value for all lines, so the loop counter is also the value the
    // click area sends. The cells are 61 apart, from x 14 for "all".
    for (int32_t i = -1; i < kDollLineCount; ++i) {
        const float x = 14 + 61 * float(i + 1);
        const bool bChosen = i == w.m_nLineFilter;
        AddBackFramedRect(x, 68, 58, 42, bChosen ? 0xFF4A3B24 : kBoxFill, bChosen ? 0xFFB08A4A : kBoxBorder);
        const uint32_t dwText = bChosen ? kMercenaryTitleColour : kBright;
        if (i < 0) {
            AddLabel(x, 81, 58, GetListedText(4562), dwText, kTextAlignCentre, 10);
        } else {
            // Adding the line to the first icon gives that line's tier 1 doll, because dolls 0..9
            // are tier 1.
            AddIcon(x + (58 - GetSquareIconWidth(22)) / 2, 71, 22, kFirstDollIcon + i, false);
            AddLabel(x, 94, 58, FormatMercenaryText("%s %d", "%s %d", GetListedText(4563 + i), CountDollLine(i)),
                     dwText, kTextAlignCentre, 14);
        }
        AddClickArea(x, 68, 58, 42, 21, i, 0);
    }
    AddLabel(14, 120, 36, GetListedText(4573), kMercenaryHintColour, kTextAlignLeft, 8);
    for (int32_t j = 0; j <= 6; ++j) {
        // j is the tier filter's own value: 0 shows the text for all, 1..5 the digit and 6 the
        // text for shiny dolls.
        const std::string strText = j == 0 ? GetListedText(4562) : j == 6 ? GetListedText(4397) : std::to_string(j);
        AddActionButton(50 + 38 * float(j), 116, 34, 22, strText.c_str(), 22, j, 0, true, j == w.m_nTierFilter);
    }
    AddLabel(320, 120, 36, GetListedText(4574), kMercenaryHintColour, kTextAlignLeft, 8);
    for (int32_t k = 0; k < 3; ++k) {
        AddActionButton(358 + 54 * float(k), 116, 50, 22, GetListedText(4575 + k), 23, k, 0, true, k == w.m_nSortMode);
    }
    AddActionButton(526, 116, 90, 22, GetListedText(4578), 24, 0, 0, true, w.m_bOwnedOnly);
    AddActionButton(620, 116, 66, 22, GetOtherDollsLabel(), 26, 0, 0, true, GetOtherDollsMode() != 0);
}

void DrawGridAndPaging(const int32_t* anList, int32_t nCount) {
    MercenaryWindowState& w = g_MercenaryWindow;
    // Rounds up and never goes below one page: 13 entries give (13 + 11) / 12 = 2 and an empty
    // list gives 1. The clamp below relies on this, since its upper bound must not be less than 0.
    const int32_t nPages = std::max(1, (nCount + kCardsPerPage - 1) / kCardsPerPage);
    // The scroll value is a page number, not an entry. It is written back, so a filter that
    // shortens the list also moves the window to the last page left.
    w.m_nDollListScroll = std::clamp(w.m_nDollListScroll, 0, nPages - 1);
    for (int32_t c = 0; c < kCardsPerPage; ++c) {
        const int32_t e = w.m_nDollListScroll * kCardsPerPage + c;
        if (e >= nCount) {
            break;
        }
        // Card 5 of a page lands in column 1, row 1, at x 90 and y 264.
        DrawDollCard(anList[e], 14 + 76 * float(c % 4), 148 + 116 * float(c / 4), anList[e] == w.m_nChosenDoll);
    }
    if (nCount == 0) {
        AddLabel(14, 168, 300, GetListedText(4588), kMercenaryHintColour, kTextAlignLeft, 44);
    }
    const int32_t nPage = w.m_nDollListScroll;
    // Both paging buttons send command 13 with the step -1 or 1, and each is disabled at its end
    // of the list.
    AddActionButton(14, 500, 30, 22, GetListedText(4419), 13, -1, 0, nPage > 0, false);
    AddLabel(46, 504, 58, Listed(4400, nPage + 1, nPages), kValue, kTextAlignCentre, 12);
    AddActionButton(106, 500, 30, 22, GetListedText(4420), 13, 1, 0, nPage + 1 < nPages, false);
    int32_t nKinds = 0;
    for (int32_t d = 0; d < kDollIndexCount; ++d) {
        // Counts kinds, not dolls, over all indices and without regard to the filters: five of one
        // kind add 1.
        nKinds += GetDollCount(d) != 0 ? 1 : 0;
    }
    AddLabel(140, 504, 44, FormatMercenaryText("%d/%d", "%d/%d", nKinds, kDollIndexCount), kMercenaryHintColour,
             kTextAlignLeft, 8);
    if (HasOption(kMercenaryOptionRecycling)) {
        // The index is tested first because the choice is -1 when the list is empty.
        const bool bEnabled = w.m_nChosenDoll >= 0 && GetDollCount(w.m_nChosenDoll) >= 1;
        AddActionButton(186, 500, 66, 22, GetListedText(4663), 37, 0, 0, bEnabled, false);
    }
    if (HasOption(kMercenaryOptionDollTalk)) {
        // A negative setting becomes 0 before the cast; as an unsigned number it would be a wait
        // of weeks.
        const uint32_t uCooldown = uint32_t(std::max(0, g_MercenarySettings.m_nDollTalkCooldownMs));
        // The unsigned difference stays right when the 32-bit clock wraps. Before the first talk
        // there is no time to compare with, hence the separate flag.
        const bool bTime = !w.m_bTalked || GetGameClockMs() - w.m_dwTalkTime >= uCooldown;
        AddActionButton(254, 500, 66, 22, GetListedText(4715), 47, 0, 0, GetOutDollEntry() >= 0 && bTime, false);
    }
}

void DrawAbilities(int32_t k, bool bShiny) {
    // k is the plain number for shiny dolls too; what sets them apart here is the percentage,
    // which is 0 for a plain doll.
    const DollTierStats stats = GetDollTierStats(k, bShiny ? GetShinyPercent() : 0);
    std::string astrParts[6];
    const int32_t nParts = FormatDollStatParts(stats.m_anStats, astrParts);
    for (int32_t nLine = 0; nLine < 2; ++nLine) {
        std::string strLine;
        // Three parts to a line: four parts put 0..2 on the first line and part 3 on the second,
        // while two parts leave the second line empty and undrawn.
        for (int32_t i = nLine * 3; i < std::min(nParts, nLine * 3 + 3); ++i) {
            strLine += (strLine.empty() ? "" : "  ") + astrParts[i];
        }
        if (!strLine.empty()) {
            AddLabel(334, 248 + 18 * float(nLine), 342, strLine, kMercenarySuccessColour, kTextAlignLeft, 60);
        }
    }
}

void DrawEvolutionChain(int32_t nLine, int32_t nTier, bool bShiny, int32_t nCount) {
    AddLabel(334, 382, 84, GetListedText(4584), kMercenaryHintColour, kTextAlignLeft, 16);
    const float fWidth = GetSquareIconWidth(30);
    for (int32_t s = 0; s < 5; ++s) {
        const int32_t n = 10 * s + nLine;
        const float x = 420 + 50 * float(s);
        // n is a plain number, so its count says nothing of a shiny doll. When a shiny doll is
        // shown, its own count can light the last step as well.
        if (GetDollCount(n) > 0 || (s == 4 && bShiny && nCount > 0)) {
            AddIcon(x, 374, 30, kFirstDollIcon + n, false);
        } else if (IsDollSeen(n)) {
            // Seen but not owned: the icon gets the same flag as the detail picture at a count of
            // 0. An unseen doll gets a bare panel, so the chain does not give its look away.
            AddIcon(x, 374, 30, kFirstDollIcon + n, true);
        } else {
            AddColourPanel(x, 374, fWidth, 30, kEmptyPicture);
        }
        if (s == nTier - 1) {
            AddRectOutline(x - 2, 372, fWidth + 4, 34, kMercenaryTitleColour);
        }
        if (s < 4) {
            AddLabel(x + fWidth + 4, 382, 14, ">", kMercenaryHintColour, kTextAlignLeft, 2);
        }
    }
}

void DrawDetail(int32_t h) {
    AddBackFramedRect(324, 148, 362, 374, kBoxFill, kBoxBorder);
    if (h < 0) {
        AddLabel(336, 162, 338, GetListedText(4474), kMercenaryHintColour, kTextAlignLeft, 50);
        return;
    }
    const int32_t k = GetPlainDollNumber(h);
    const int32_t nLine = k % 10;
    const int32_t T = GetDollTier(h);
    const bool bShiny = h >= kShinyDollOffset;
    const int32_t c = GetDollCount(h);
    const bool bDiscovered = IsDollSeenOrOwned(h);
    const MercenaryBlock* p = GetMercenaryState();
    // Both the number and the shiny flag have to match, or the plain and shiny versions of one
    // doll would both appear to be out.
    const bool bIsOut = p->m_byDollOut == k + 1 && (p->m_byDollOutShiny != 0) == bShiny;
    const float fPicture = GetSquareIconWidth(76);
    if (bDiscovered) {
        AddIcon(334, 156, 76, kFirstDollIcon + k, c == 0);
    } else {
        AddColourPanel(334, 156, fPicture, 76, kEmptyPicture);
    }
    const float x = 334 + fPicture + 10;
    const float fWidth = 678 - x;
    if (bDiscovered) {
        AddLabel(x, 156, fWidth, GetDollName(h), GetDollTierColour(h), kTextAlignLeft, 40);
    } else {
        AddLabel(x, 156, fWidth, GetListedText(4418), kMercenaryHintColour, kTextAlignLeft, 40);
    }
    for (int32_t e = 0; e < 5; ++e) {
        // The first T pips all take the colour of tier T: at tier 3, three pips are lit in colour
        // 3 and two stay empty.
        AddRect(x + 12 * float(e), 176, 9, 7, e < T ? kPipColours[T] : kEmptyPip);
    }
    AddLabel(x, 188, fWidth, Listed(4472, T, GetListedText(4444 + nLine), GetListedText(4454 + nLine)),
             kMercenaryHintColour, kTextAlignLeft, 46);
    if (c >= 1) {
        AddLabel(x, 204, fWidth, Listed(4587, c), kMercenarySuccessColour, kTextAlignLeft, 30);
    } else {
        AddLabel(x, 204, fWidth, GetListedText(4586), kMercenaryHintColour, kTextAlignLeft, 30);
    }
    if (bShiny) {
        AddLabel(x, 220, fWidth, Listed(4475, GetShinyPercent()), kMercenaryTitleColour, kTextAlignLeft, 46);
    }
    DrawAbilities(k, bShiny);
    // From tier 4 the passive's heading and its text take their brighter colours; below that both
    // are in the hint colour.
    const bool bStrong = T >= 4;
    AddLabel(334, 294, 342, Listed(4582, GetListedText(4589 + nLine)),
             bStrong ? kMercenaryTitleColour : kMercenaryHintColour, kTextAlignLeft, 50);
    AddWrappedText(334, 314, 342, GetListedText(4599 + nLine), bStrong ? kLightHint : kMercenaryHintColour, 50, 2, 17);
    AddLabel(334, 352, 342, GetListedText(4583), kMercenaryHintColour, kTextAlignLeft, kMercenaryLabelBytes - 1);
    DrawEvolutionChain(nLine, T, bShiny, c);
    if (T == 5) {
        AddLabel(334, 414, 342, Listed(4585, GetShinyPercent()), kMercenaryHintColour, kTextAlignLeft, 56);
    } else {
        // Ten more is the same line one tier up. Only tiers below 5 get here, because 40..49 are
        // the last plain dolls.
        AddLabel(334, 414, 342, Listed(4471, GetDollName(k + 10).c_str()), kInformation, kTextAlignLeft, 56);
    }
    // The command carries the plain number and the shiny flag separately, not the entry h. The
    // button needs an owned doll that is not already out.
    AddActionButton(334, 446, 100, 24, GetListedText(bIsOut ? 4389 : 4391), 11, k, bShiny ? 1 : 0, c >= 1 && !bIsOut,
                    bIsOut);
    // Enabled for whichever doll is out, even when another one is being shown.
    AddActionButton(442, 446, 80, 24, GetListedText(4392), 12, 0, 0, p->m_byDollOut != 0, false);
    AddActionButton(530, 446, 110, 24, GetListedText(4854), 27, k, bShiny ? 1 : 0, c >= 1, false);
}

void DrawOutAndBonus() {
    const int32_t nOut = GetOutDollEntry();
    if (nOut < 0) {
        AddLabel(334, 482, 342, GetListedText(4390), kMercenaryHintColour, kTextAlignLeft, 40);
    } else {
        AddLabel(334, 482, 342, Listed(4580, GetDollName(nOut).c_str()), GetDollTierColour(nOut), kTextAlignLeft, 56);
    }
    // The bonuses are in tenths: 125 is handed to the text as 12 and 5.
    const int32_t* b = g_MercenaryState.m_Message.m_anDollBonus;
    AddLabel(334, 497, 342, Listed(4393, b[0] / 10, b[0] % 10, b[1] / 10, b[1] % 10, b[2] / 10, b[2] % 10), kValue,
             kTextAlignLeft, 64);
}

} // namespace

void DrawDollPage() {
    const MercenaryWindowState& w = g_MercenaryWindow;
    DollListFilters filters;
    filters.m_nLine = w.m_nLineFilter;
    filters.m_nTier = w.m_nTierFilter;
    filters.m_nSortMode = w.m_nSortMode;
    filters.m_bOwnedOnly = w.m_bOwnedOnly;
    // Has room for every possible entry: 50 plain dolls and 10 shiny ones.
    int32_t anList[kDollListCapacity];
    const int32_t nCount = BuildDollList(filters, anList);
    KeepChosenDollValid(anList, nCount);
    DrawFilterRows();
    DrawGridAndPaging(anList, nCount);
    DrawDetail(g_MercenaryWindow.m_nChosenDoll);
    DrawOutAndBonus();
}
