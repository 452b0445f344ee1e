// The Collection pages: the classic dolls' lines with the hover box, line bonuses and paging, and the
// 30 looks of the second doll generation.
#include <algorithm>
#include <string>

#include "fieldtools/doll_records.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/doll_list.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "mercenaries/valued_dolls.h"
#include "social/doll_ranking_window.h"
#include "ui/s_text.h"

namespace {

// Draws the two collection pages from the seen bits and copy counts in the received state. On the
// classic page the hovered cell's box is drawn first and registers its rectangle, then five rows
// of six cells follow and leave out texts that would fall under it. The hover box, the cells and
// the rows agree on one numbering: tier column times ten plus line, and 140 plus line for the
// shiny column. The page of 30 looks reads the same seen bits but has no hover box and no paging.
constexpr int32_t kFirstDollIcon = 3015;
constexpr uint32_t kValue = 0xFFE0E0E0;
constexpr uint32_t kBright = 0xFFF2EEE6;
constexpr uint32_t kEmptyPicture = 0xFF14110E;
constexpr uint32_t kBarBack = 0xFF2E2822;
constexpr int32_t kLinesPerPage = 5;
// Indexed by tier minus one, as is the table below it, so a loop over tiers 0..4 can use its
// counter directly.
constexpr uint32_t kClassicTierColours[5] = {0xFFB8B8B8, 0xFF8CD46A, 0xFF6AB4FF, 0xFFF29A2E, 0xFFFF6A5A};
constexpr uint32_t kValuedTierColours[5] = {0xFFB9BEC8, 0xFF60CD6E, 0xFF50A0FF, 0xFFBE6EFF, 0xFFFFC446};

// {HP, Attack, Defense, Critical, Life steal, Regen} of each line's completion bonus.
constexpr int32_t kLineBonus[kDollLineCount][6] = {
    {0, 30, 0, 0, 0, 0}, {0, 0, 0, 3, 0, 0},  {20, 20, 20, 0, 0, 0}, {30, 0, 0, 0, 0, 0}, {30, 0, 0, 0, 0, 0},
    {0, 0, 30, 0, 0, 0}, {0, 0, 0, 0, 50, 0}, {0, 30, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 10}, {0, 0, 30, 0, 0, 0},
};

// Hands the formatter both the listed text and its default, so the argument types at a call must
// fit the placeholders of both.
std::string Listed(int32_t nId, auto... args) {
    return FormatMercenaryText(GetListedText(nId), GetListedTextDefault(nId), args...);
}

int32_t CountSeenInLine(int32_t q) {
    int32_t s = 0;
    for (int32_t t = 0; t < 5; ++t) {
        s += IsDollSeen(t * 10 + q) ? 1 : 0;
    }
    return s;
}

void DrawHoverBox(int32_t nCell, int32_t nFirstLine) {
    const int32_t nLine = nCell / 10;
    const int32_t nColumn = nCell % 10;
    if (nColumn > 5 || nLine < nFirstLine || nLine >= nFirstLine + kLinesPerPage) {
        return;
    }
    const int32_t nDoll = nColumn < 5 ? nColumn * 10 + nLine : 140 + nLine;
    float x0 = 218 + 60 * float(nColumn);
    float y0 = 164 + 64 * float(nLine - nFirstLine);
    // The box is 300 wide and must end by 686, the right edge of the rows. Column 2 starts at 338
    // and fits; column 3 would run from 398 to 698, so it moves back to 386.
    if (x0 + 300 > 686) {
        x0 = 386;
    }
    if (y0 + 78 > 540) {
        y0 = 124 + 64 * float(nLine - nFirstLine) - 80;
    }
    // The rows drawn later ask IsOverHoverRect about this rectangle, so it has to match the size
    // of the box.
    SetMercenaryHoverRect(x0, y0, 300, 78);
    AddColourPanel(x0 + 1, y0 + 1, 298, 76, kEmptyPicture);
    AddColourPanel(x0, y0, 300, 78, 0xFFB08A4A);
    const float x = x0 + 8;
    const bool bDiscovered = IsDollSeenOrOwned(nDoll);
    if (bDiscovered) {
        AddLabel(x, y0 + 5, 284, GetDollName(nDoll), GetDollTierColour(nDoll), kTextAlignLeft, 36);
    } else {
        AddLabel(x, y0 + 5, 284, GetListedText(4418), kMercenaryHintColour, kTextAlignLeft, 36);
    }
    AddLabel(x, y0 + 21, 284,
             Listed(4472, GetDollTier(nDoll), GetListedText(4444 + nLine), GetListedText(4454 + nLine)),
             kMercenaryHintColour, kTextAlignLeft, 40);
    // An undiscovered doll shows its tier and line but keeps its name, count and values hidden.
    if (!bDiscovered) {
        AddLabel(x, y0 + 37, 284, GetListedText(4586), kMercenaryHintColour, kTextAlignLeft, 30);
        return;
    }
    const int32_t nCount = GetDollCount(nDoll);
    if (nCount > 0) {
        AddLabel(x, y0 + 37, 284, Listed(4587, nCount), kMercenarySuccessColour, kTextAlignLeft, 30);
    } else {
        AddLabel(x, y0 + 37, 284, GetListedText(4631), kMercenaryHintColour, kTextAlignLeft, 30);
    }
    const bool bShiny = nDoll >= kShinyDollOffset;
    // Shiny dolls have no tier stats number of their own: 142 is looked up as 42, with the shiny
    // percentage passed along. A plain doll passes 0.
    const DollTierStats stats = GetDollTierStats(GetPlainDollNumber(nDoll), bShiny ? GetShinyPercent() : 0);
    AddLabel(x, y0 + 53, 284, FormatDollStatLine(stats.m_anStats), kValue, kTextAlignLeft, 40);
}

// Draws line q in column c. A doll that was seen but has no copies left keeps its picture, with
// the icon's last argument set; one neither seen nor owned gets a placeholder.
void DrawCollectionCell(int32_t q, int32_t c, float y) {
    const float x = 184 + 60 * float(c);
    const bool bShinyColumn = c == 5;
    const int32_t nEntry = bShinyColumn ? 140 + q : c * 10 + q;
    const int32_t nCount = GetDollCount(nEntry);
    const float fPicture = GetSquareIconWidth(36);
    if (nCount > 0 || IsDollSeenOrOwned(nEntry)) {
        // The shiny doll shares the picture of its plain tier 5 doll: entry 142 becomes 42 and so
        // icon 3057.
        AddIcon(x, y + 12, 36, kFirstDollIcon + GetPlainDollNumber(nEntry), nCount == 0);
        if (bShinyColumn && nCount > 0) {
            // The frame marks an owned shiny doll. One that was only seen gets a text beside the
            // picture instead, unless the hover box covers that place.
            AddRect(x - 1, y + 11, fPicture + 2, 38, kMercenaryTitleColour);
        } else if (bShinyColumn && !IsOverHoverRect(x + fPicture, y, 60 - fPicture, 50)) {
            AddLabel(x + fPicture + 1, y + 22, 60 - fPicture - 2, GetListedText(4631), 0xFFA89A5E, kTextAlignLeft, 8);
        }
        return;
    }
    AddColourPanel(x, y + 12, fPicture, 36, kEmptyPicture);
    AddLabel(x, y + 22, fPicture, bShinyColumn ? "*" : "?", kMercenaryHintColour, kTextAlignCentre, 2);
}

void DrawCollectionRow(int32_t q, float y) {
    const int32_t s = CountSeenInLine(q);
    // Six cells are drawn, yet five complete the line, because the shiny column is not counted.
    const bool bComplete = s == 5;
    AddIcon(14, y + 10, 38, kFirstDollIcon + q, false);
    const float xl = 22 + GetSquareIconWidth(38);
    AddLabel(xl, y + 10, 100, GetListedText(4444 + q), bComplete ? kMercenaryTitleColour : kBright, kTextAlignLeft, 18);
    AddLabel(xl, y + 28, 100, GetListedText(4454 + q), kMercenaryHintColour, kTextAlignLeft, 22);
    AddLabel(138, y + 20, 40, FormatMercenaryText("%d/5", "%d/5", s), bComplete ? kMercenarySuccessColour : kValue,
             kTextAlignLeft, 6);
    for (int32_t c = 0; c < 6; ++c) {
        DrawCollectionCell(q, c, y);
    }
    // The bonus text gives way to the hover box, while the bar and the dividing line below are
    // drawn regardless.
    if (!IsOverHoverRect(548, y, 138, 40)) {
        AddLabel(548, y + 14, 138, FormatDollStatLine(kLineBonus[q]),
                 bComplete ? kMercenarySuccessColour : kMercenaryHintColour, kTextAlignLeft, 38);
    }
    AddProgressBar(548, y + 38, 138, 5, float(s) / 5.0f, bComplete ? kMercenarySuccessColour : 0xFF8A6A3A);
    AddRect(14, y + 62, 672, 1, 0xFF3A322A);
}

} // namespace

void DrawDollCollectionPage() {
    MercenaryWindowState& w = g_MercenaryWindow;
    // Clears the previous rectangle first; otherwise the rows would go on hiding texts after the
    // pointer has left the cells.
    ClearMercenaryHoverRect();
    // The page number becomes the first line of the rows and an index into the bonus table, so it
    // is brought back to 0 or 1 before use.
    w.m_nCollectionPage = std::clamp(w.m_nCollectionPage, 0, 1);
    int32_t nSeen = 0;
    for (int32_t d = 0; d < kDollIndexCount; ++d) {
        nSeen += IsDollSeen(d) ? 1 : 0;
    }
    int32_t nComplete = 0;
    std::string strLines;
    for (int32_t q = 0; q < kDollLineCount; ++q) {
        if (CountSeenInLine(q) == 5) {
            ++nComplete;
            strLines += (strLines.empty() ? "" : ", ") + std::string(GetListedText(4563 + q));
        }
    }
    // Four hundredths of a percent for each doll seen: 37 dolls give 148, passed on as 1 and 48.
    const int32_t b = 4 * nSeen;
    AddFittedLabel(14, 68, 110, Listed(4625, nSeen, kDollIndexCount), kMercenaryTitleColour, kTextAlignLeft, 24);
    AddProgressBar(126, 73, 150, 9, float(nSeen) / float(kDollIndexCount), 0xFF5E9A3C);
    AddLabel(286, 68, 270, Listed(4626, b / 100, b % 100), kMercenarySuccessColour, kTextAlignLeft, 50);
    AddLabel(536, 68, 150, Listed(4627, nComplete), kMercenaryTitleColour, kTextAlignRight, 30);
    AddActionButton(614, 90, 72, 22, GetRankingLabel(), 30, 0, 0, true, false);
    const int32_t nFirstLine = kLinesPerPage * w.m_nCollectionPage;
    // Must come before the rows, which test the rectangle set here while they choose their texts.
    if (w.m_nHoveredCollectionCell >= 0) {
        DrawHoverBox(w.m_nHoveredCollectionCell, nFirstLine);
    }
    for (int32_t n = 0; n < 5; ++n) {
        AddLabel(184 + 60 * float(n), 96, 58, Listed(4402, n + 1), kClassicTierColours[n], kTextAlignCentre, 10);
    }
    AddLabel(484, 96, 58, GetListedText(4397), kMercenaryTitleColour, kTextAlignCentre, 10);
    for (int32_t r = 0; r < kLinesPerPage; ++r) {
        DrawCollectionRow(nFirstLine + r, 124 + 64 * float(r));
    }
    const int32_t nPage = w.m_nCollectionPage;
    // The back button's flag is true only on the second page and the forward button's only on the
    // first.
    AddActionButton(14, 448, 30, 22, GetListedText(4419), 29, -1, 0, nPage == 1, false);
    AddLabel(46, 452, 58, Listed(4400, nPage + 1, 2), kValue, kTextAlignCentre, 12);
    AddActionButton(106, 448, 30, 22, GetListedText(4420), 29, 1, 0, nPage == 0, false);
    std::string strSummary;
    // With every line complete the count replaces the long list of names; with none a fixed text
    // stands in for the empty list.
    if (nComplete == kDollLineCount) {
        strSummary = FormatMercenaryText("%d / %d", "%d / %d", nComplete, kDollLineCount);
    } else if (nComplete == 0) {
        strSummary = GetListedText(4629);
    } else {
        strSummary = strLines;
    }
    AddLabel(14, 482, 660, Listed(4628, b / 100, b % 100, strSummary.c_str()), kValue, kTextAlignLeft, 94);
    AddLabel(14, 504, 660, GetListedText(4630), kMercenaryHintColour, kTextAlignLeft, 100);
}

// Looks use the numbers tier times ten plus 0..5, so the last digits 6..9 are neither counted nor
// drawn here.
void DrawValuedDollCollectionPage() {
    int32_t nSeen = 0;
    for (int32_t t = 0; t < 5; ++t) {
        for (int32_t k = 0; k < 6; ++k) {
            nSeen += IsDollSeen(t * 10 + k) ? 1 : 0;
        }
    }
    AddLabel(14, 68, 400, Listed(4819, nSeen), kMercenaryTitleColour, kTextAlignLeft, 50);
    // Passed through the formatter so that its "%%" reads as one percent sign.
    AddLabel(14, 88, 600, Listed(4820), kMercenaryHintColour, kTextAlignLeft, 70);
    // Runs downwards to put tier 5 in the top row: t = 4 gives y = 118 and t = 0 gives y = 430.
    for (int32_t t = 4; t >= 0; --t) {
        const float y = 118 + 78 * float(4 - t);
        const uint32_t dwTier = kValuedTierColours[t];
        AddBackFramedRect(14, y, 672, 72, 0xFF25201A, 0xFF3A322A);
        AddLabel(22, y + 26, 60, Listed(4822, t + 1), dwTier, kTextAlignLeft, 10);
        for (int32_t k = 0; k < 6; ++k) {
            const float x = 88 + 100 * float(k);
            const int32_t nLook = t * 10 + k;
            const bool bSeen = IsDollSeen(nLook);
            AddFramedRect(x, y + 8, 94, 56, bSeen ? 0xFF262018 : kEmptyPicture, bSeen ? dwTier : 0xFF2E2822);
            if (!bSeen) {
                AddFittedLabel(x, y + 28, 94, "?", kMercenaryHintColour, kTextAlignCentre, 16);
                continue;
            }
            const int32_t nIcon = GetValuedLookIcon(nLook);
            // A look without a positive icon number still shows its name.
            if (nIcon > 0) {
                AddIcon(x + (94 - GetSquareIconWidth(36)) / 2, y + 10, 36, nIcon, false);
            }
            AddFittedLabel(x, y + 47, 94, GetValuedLookName(nLook), dwTier, kTextAlignCentre, 16);
        }
    }
}
