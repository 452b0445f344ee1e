// The Activity Center's pools and drawing primitives, its frame, the redraw and the formatters.
#include "social/activity_center_kit.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "casino/casino_format.h"
#include "render/ui_font.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

// Redraws the Activity Center window by handing out controls from fixed pools instead of creating
// them. RefreshActivityCenterWindow resets the used counts, draws the frame and the current page,
// then hides the items the redraw did not take. Primitives take the next free text, button or
// rectangle from g_ActivityPools, so call order decides which control shows what. Rectangles taken
// earlier lie above later ones, so a foreground must be drawn before its background. Coordinates
// are in design units and are scaled as each item is placed.
ActivityPools g_ActivityPools;

namespace {
constexpr uint32_t kLineColour = 0xFF3A322A;
constexpr size_t kTextCacheBytes = sizeof(ActivityTextCache::m_szText);

// A byte from 0x81 up starts a two-byte character unless the text ends right after it; such a last
// byte counts as a single one.
bool IsLeadByte(const char* p) {
    return static_cast<uint8_t>(p[0]) >= 0x81 && p[1] != 0;
}
} // namespace

// Turns a design x or width into render pixels: when the render width is twice the design width,
// 10 becomes 20.
float ActivityScaleX(float f) {
    return f * GetRenderWidth() / g_fDesignWidth;
}
float ActivityScaleY(float f) {
    return f * GetRenderHeight() / g_fDesignHeight;
}
// The font height is in render pixels, so it is converted to design units before centring. With a
// render height twice the design height, a 12-pixel font counts as 6, and a box at 36 with height
// 24 gives 36 + (24 - 6) / 2 = 45.
float ActivityTextTop(float fY, float fHeight) {
    const float fTextHeight = static_cast<float>(g_nUIFontHeight) * g_fDesignHeight / GetRenderHeight();
    return fY + (fHeight - fTextHeight) / 2.0f;
}

// uLimit leaves out the final NUL, so szOut needs uLimit + 1 bytes. A null input gives an empty
// text.
void CopyTextLimited(char* szOut, const char* szIn, size_t uLimit) {
    size_t u = 0;
    if (szIn != nullptr) {
        while (szIn[u] != 0) {
            const size_t uStep = IsLeadByte(szIn + u) ? 2 : 1;
            // Stops before a two-byte character that would not fit whole: with a limit of 3, two
            // single bytes followed by a pair give just the two single bytes.
            if (u + uStep > uLimit) {
                break;
            }
            u += uStep;
        }
        std::memcpy(szOut, szIn, u);
    }
    szOut[u] = 0;
}

bool IsActivityWindowShown() {
    return g_ActivityPools.panel && g_ActivityPools.panel->IsVisible() != 0;
}

// Only the counts go back to 0. The items keep their look and visibility until they are taken
// again or HideUnusedActivityPoolItems hides them.
void ResetActivityPools() {
    g_ActivityPools.nTextsUsed = 0;
    g_ActivityPools.nButtonsUsed = 0;
    g_ActivityPools.nRectsUsed = 0;
}

// Takes the next pool text and drops the request silently when none is left. The text is cut to
// uByteLimit or to the cache size less the NUL, whichever is smaller.
void PlaceActivityText(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nAlignment,
                       size_t uByteLimit) {
    ActivityPools& p = g_ActivityPools;
    if (p.nTextsUsed >= kActivityTextPool || p.apTexts[p.nTextsUsed] == nullptr) {
        return;
    }
    const int i = p.nTextsUsed++;
    SText* pText = p.apTexts[i];
    char sz[kTextCacheBytes];
    CopyTextLimited(sz, szText, std::min(uByteLimit, kTextCacheBytes - 1));
    pText->SetPosition(ActivityScaleX(fX), ActivityScaleY(fY));
    // Only the width is scaled; the height stays as the control was built.
    pText->SetSize(ActivityScaleX(fWidth), pText->m_fHeight);
    pText->m_nAlignment = nAlignment;
    ActivityTextCache& c = p.aTextCache[i];
    // Slot i gets the same text as long as the page draws the same sequence, so an unchanged
    // redraw skips SetText. Colour and alignment belong to the comparison because either can
    // change while the text stays.
    if (std::strcmp(c.m_szText, sz) != 0 || c.m_dwColour != dwColour || c.m_nAlignment != nAlignment) {
        std::memcpy(c.m_szText, sz, sizeof(sz));
        c.m_dwColour = dwColour;
        c.m_nAlignment = nAlignment;
        pText->SetTextColor(dwColour);
        pText->SetText(sz, 0);
    }
    pText->SetVisible(1);
}

// Takes the next pool rectangle; when the pool is used up, nothing is drawn. It will lie below the
// rectangles already taken in this redraw.
void FillActivityRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    ActivityPools& p = g_ActivityPools;
    if (p.nRectsUsed >= kActivityRectPool || p.apRects[p.nRectsUsed] == nullptr) {
        return;
    }
    SPanel* pRect = p.apRects[p.nRectsUsed++];
    pRect->SetPosition(ActivityScaleX(fX), ActivityScaleY(fY));
    pRect->SetSize(ActivityScaleX(fWidth), ActivityScaleY(fHeight));
    pRect->m_Sprite.m_dwColor = dwColour;
    pRect->SetVisible(1);
}

void DrawActivityBox(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder) {
    // The fill comes first so that it lies above the border, which is a full-size rectangle
    // showing only at its edges. A box of 86 by 24 gets a fill of 84 by 22 and so a rim of one
    // unit.
    FillActivityRect(fX + 1, fY + 1, fWidth - 2, fHeight - 2, dwFill);
    FillActivityRect(fX, fY, fWidth, fHeight, dwBorder);
}

void DrawActivityLine(float fX, float fY, float fWidth) {
    FillActivityRect(fX, fY, fWidth, 1, kLineColour);
}

// The filled part is drawn before the track so that it lies on top. A width of 200 at 0.25 fills
// 50; a fraction above 1 fills the whole bar, and 0 or less leaves just the track.
void DrawActivityBar(float fX, float fY, float fWidth, float fHeight, float fFraction) {
    fFraction = std::min(fFraction, 1.0f);
    if (fFraction > 0.0f) {
        FillActivityRect(fX, fY, fWidth * fFraction, fHeight, 0xFF5E9A3C);
    }
    FillActivityRect(fX, fY, fWidth, fHeight, 0xFF2E2822);
}

// Draws a caption over a box and, when enabled, lays a real pool button there with its request. A
// disabled button is only a picture: it takes no pool button and stores no request.
void PlaceActivityButton(float fX, float fY, float fWidth, float fHeight, const char* szCaption, int32_t nOp,
                         int32_t nArg, int32_t nArg2, bool bEnabled, bool bHighlighted, int32_t nStyle) {
    ActivityPools& p = g_ActivityPools;
    uint32_t dwText = 0xFF7E766C, dwFill = 0xFF2A2622, dwBorder = 0xFF3E3830;
    if (bEnabled) {
        // With the pool used up the enabled button is left out entirely, so no box appears that
        // cannot be pressed.
        if (p.nButtonsUsed >= kActivityButtonPool || p.apButtons[p.nButtonsUsed] == nullptr) {
            return;
        }
        const int i = p.nButtonsUsed++;
        // Button and request share the index i, which is also the button's offset from
        // kActivityFirstButtonId. The request must be renewed at each redraw, because the same
        // control may stand for something else on another page.
        p.aButtonRequests[i] = ActivityRequest{nOp, nArg, nArg2};
        SButton* pButton = p.apButtons[i];
        pButton->SetPosition(ActivityScaleX(fX), ActivityScaleY(fY));
        pButton->SetSize(ActivityScaleX(fWidth), ActivityScaleY(fHeight));
        pButton->SetVisible(1);
        // For pool buttons the hover index is the pool index, so it depends on the order in which
        // the page places its buttons.
        const bool bHovered = i == g_ActivityCenterState.m_nHoverIndex;
        if (bHighlighted) {
            dwText = 0xFFF0C878;
            dwFill = nStyle == 1 ? 0xFF3A2F20 : 0xFF4A3B24;
            dwBorder = 0xFFB08A4A;
        } else if (nStyle == 1) {
            dwText = bHovered ? 0xFFF2EEE6 : 0xFFC8BBA6;
            dwFill = bHovered ? 0xFF453828 : 0xFF29231D;
            dwBorder = 0xFF4E4234;
        } else {
            dwText = 0xFFF0DCA8;
            dwFill = bHovered ? 0xFF453828 : 0xFF372D21;
            dwBorder = 0xFF8A6A3A;
        }
    }
    PlaceActivityText(fX, ActivityTextTop(fY, fHeight), fWidth, szCaption, dwText, kTextAlignCentre, 40);
    DrawActivityBox(fX, fY, fWidth, fHeight, dwFill, dwBorder);
}

void PlaceActivityToggle(float fX, float fY, bool bOn, int32_t nOp, int32_t nArg, int32_t nArg2) {
    ActivityPools& p = g_ActivityPools;
    if (p.nButtonsUsed < kActivityButtonPool && p.apButtons[p.nButtonsUsed] != nullptr) {
        const int i = p.nButtonsUsed++;
        p.aButtonRequests[i] = ActivityRequest{nOp, nArg, nArg2};
        SButton* pButton = p.apButtons[i];
        pButton->SetPosition(ActivityScaleX(fX), ActivityScaleY(fY));
        pButton->SetSize(ActivityScaleX(44), ActivityScaleY(20));
        pButton->SetVisible(1);
    }
    // The knob is taken before the track to lie above it. In the 44-wide track it covers 27 to 41
    // when on and 3 to 17 when off, a margin of 3 either way.
    FillActivityRect(bOn ? fX + 27 : fX + 3, fY + 3, 14, 14, bOn ? 0xFFF2F2F2 : 0xFFA09888);
    FillActivityRect(fX, fY, 44, 20, bOn ? 0xFF5E8E3A : 0xFF4A4540);
}

void ShowActivityStatusText(const char* szText) {
    PlaceActivityText(22, 76, 400, szText, 0xFFA89F92, kTextAlignLeft, 82);
}

// Negative means no time and gives the dash text. 3725 gives 01:02:05; from 86400 on the days are
// split off, so 90061 gives 1 day and 01:01:01 with the default format.
void FormatActivityCountdown(int32_t nSeconds, char* szOut, size_t uSize) {
    if (nSeconds < 0) {
        std::snprintf(szOut, uSize, "%s", GetStringById(2799, "-"));
    } else if (nSeconds < 86400) {
        std::snprintf(szOut, uSize, "%02d:%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
    } else {
        FormatStringById(szOut, uSize, 2822, "%dd %02d:%02d:%02d", nSeconds / 86400, nSeconds / 3600 % 24,
                         nSeconds / 60 % 60, nSeconds % 60);
    }
}

void FormatRankText(int32_t nRank, char* szOut, size_t uSize) {
    if (nRank > 0) {
        FormatStringById(szOut, uSize, 2777, "#%d", nRank);
    } else {
        std::snprintf(szOut, uSize, "%s", GetStringById(2778, "Not ranked"));
    }
}

// Zero is a real count and is printed; only negative values give the dash.
void FormatCountOrDash(int32_t n, char* szOut, size_t uSize) {
    if (n < 0) {
        std::snprintf(szOut, uSize, "%s", GetStringById(2799, "-"));
    } else {
        std::snprintf(szOut, uSize, "%d", n);
    }
}

void FormatAmountString(int64_t nAmount, char* szOut, size_t uSize) {
    FormatGroupedNumber(szOut, uSize, nAmount);
}

// The item is cut without splitting a two-byte character, and szOut must hold uLimit + 1 bytes.
void ActivityListItem(int32_t nTextId, const char* szDefault, int32_t n, char* szOut, size_t uLimit) {
    char sz[256];
    GetListItem(GetStringById(nTextId, szDefault), n, sz, sizeof(sz));
    CopyTextLimited(szOut, sz, uLimit);
}

// nPage counts from 0 and the label from 1, so page 0 of 3 reads "Page 1 / 3". Each button carries
// its target page as the second argument; bViaServer picks operation 8 for both, otherwise 105
// goes back and 106 forward.
void DrawActivityPager(int32_t nPage, int32_t nPages, bool bViaServer) {
    // The titles page is the server's and may lie anywhere in its type: its neighbours are taken wide and
    // kept within it (a button beyond either end is disabled anyway).
    const auto Step = [nPage](int64_t nBy) {
        return static_cast<int32_t>(std::clamp<int64_t>(nPage + nBy, INT32_MIN, INT32_MAX));
    };
    PlaceActivityButton(180, 426, 60, 22, "<", bViaServer ? 8 : 105, 0, Step(-1), nPage > 0, false, 0);
    char sz[64];
    FormatStringById(sz, sizeof(sz), 2792, "Page %d / %d", Step(1), std::max(nPages, 1));
    PlaceActivityText(250, ActivityTextTop(426, 22), 160, sz, 0xFFF2EEE6, kTextAlignCentre, 82);
    // Compared in 64 bits, since nPage + 1 could overflow an int32_t. With nPages 0 or 1, page 0
    // has both buttons disabled.
    PlaceActivityButton(420, 426, 60, 22, ">", bViaServer ? 8 : 106, 0, Step(1), int64_t(nPage) + 1 < nPages, false, 0);
}

// Runs in two passes: the first measures every entry and notes where pages start, the second draws
// the entries of the chosen page. The page is kept by the caller and corrected through pnPage.
void DrawActivityPagedList(const std::vector<ActivityListEntry>& vEntries, int32_t* pnPage, float fTop,
                           uint32_t dwHeading, uint32_t dwText) {
    const float fLineStep = static_cast<float>(g_nUIFontHeight + 1);
    std::vector<float> vHeights;
    std::vector<size_t> vStarts{0};
    float fRunning = 0.0f;
    for (size_t i = 0; i < vEntries.size(); ++i) {
        char szText[97];
        ActivityFieldText(reinterpret_cast<const uint8_t*>(vEntries[i].m_szText), 96, szText, sizeof(szText));
        // A text over 42 bytes counts as two lines. With a font height of 12 the step is 13, so a
        // row is 21 or 34 high.
        const float fHeight = (std::strlen(szText) > 42 ? 2.0f : 1.0f) * fLineStep + 8.0f;
        vHeights.push_back(fHeight);
        // An entry that would pass 420 opens a new page, unless it is already the first of its
        // page; without that test an entry taller than the page would leave an empty page before
        // it. With fTop 100 and rows of 21, fifteen rows take 315 of 320 and entry 15 starts page
        // two.
        if (fRunning + fHeight > 420.0f - fTop && vStarts.back() < i) {
            vStarts.push_back(i);
            fRunning = 0.0f;
        }
        fRunning += fHeight;
    }
    // vStarts begins with one 0, so there is at least one page even for an empty list and the
    // clamp below has a valid range. A page number left over from a longer list falls back to the
    // last page.
    const int32_t nPages = static_cast<int32_t>(vStarts.size());
    *pnPage = std::clamp(*pnPage, 0, nPages - 1);
    const size_t uFirst = vStarts[static_cast<size_t>(*pnPage)];
    const size_t uEnd = *pnPage + 1 < nPages ? vStarts[static_cast<size_t>(*pnPage) + 1] : vEntries.size();
    float fY = fTop;
    for (size_t i = uFirst; i < uEnd; ++i) {
        char szHeading[25];
        char szText[97];
        ActivityFieldText(reinterpret_cast<const uint8_t*>(vEntries[i].m_szHeading), 24, szHeading, sizeof(szHeading));
        ActivityFieldText(reinterpret_cast<const uint8_t*>(vEntries[i].m_szText), 96, szText, sizeof(szText));
        PlaceActivityText(18, fY + 2, 190, szHeading, dwHeading, kTextAlignLeft, 24);
        PlaceActivityText(210, fY + 2, 400, szText, dwText, kTextAlignLeft, 82);
        DrawActivityLine(14, fY + vHeights[i] - 1, 632);
        fY += vHeights[i];
    }
    DrawActivityPager(*pnPage, nPages, false);
}

void DrawActivityCenterFrame() {
    const ActivityCenterState& s = g_ActivityCenterState;
    PlaceActivityText(144, ActivityTextTop(4, 26), 120, "(F9)", 0xFFA89F92, kTextAlignLeft, 82);
    PlaceActivityText(624, ActivityTextTop(5, 24), 28, "X", s.m_nHoverIndex == 55 ? 0xFFF2EEE6 : 0xFFF0C878,
                      kTextAlignCentre, 82);
    for (int i = 0; i < kActivityTabCount; ++i) {
        if (g_ActivityPools.apTabs[i] == nullptr) {
            continue;
        }
        char sz[40];
        ActivityListItem(2701, "Events|Sign-in|Titles|Shortcuts|Notices|Alerts|Commands", i, sz, 32);
        const float fX = 10.0f + 91.0f * static_cast<float>(i);
        const bool bCurrent = s.m_nCurrentTab == i + 1;
        // The hover index has separate values for the frame: 48 + i for tab i and 55 for the close
        // button. The current tab counts from 1, hence i + 1 above.
        const bool bHovered = s.m_nHoverIndex == 48 + i;
        PlaceActivityText(fX, ActivityTextTop(36, 24), 86, sz,
                          bCurrent ? 0xFFF0C878 : (bHovered ? 0xFFF2EEE6 : 0xFFC8BBA6), kTextAlignCentre, 82);
        DrawActivityBox(fX, 36, 86, 24, bCurrent ? 0xFF3A2F20 : (bHovered ? 0xFF453828 : 0xFF29231D),
                        bCurrent ? 0xFFB08A4A : 0xFF4E4234);
    }
    // The edges cover 660 by 460, so the last lines start at 659 and 459. The title fill spans 1
    // to 30 and meets the line at 30 without overlapping it.
    FillActivityRect(0, 0, 660, 1, 0xFF7A5E36);
    FillActivityRect(0, 459, 660, 1, 0xFF7A5E36);
    FillActivityRect(0, 0, 1, 460, 0xFF7A5E36);
    FillActivityRect(659, 0, 1, 460, 0xFF7A5E36);
    FillActivityRect(1, 30, 658, 1, 0xFF4A3B28);
    FillActivityRect(1, 1, 658, 29, 0xFF28221B);
    FillActivityRect(1, 60, 658, 1, kLineColour);
}

// Must run after the frame and the page have drawn, when the used counts are final. Items from the
// count upward are leftovers of an earlier, fuller redraw.
void HideUnusedActivityPoolItems() {
    ActivityPools& p = g_ActivityPools;
    for (int i = p.nTextsUsed; i < kActivityTextPool; ++i) {
        if (p.apTexts[i] != nullptr && p.apTexts[i]->IsVisible() != 0) {
            p.apTexts[i]->SetVisible(0);
        }
    }
    for (int i = p.nButtonsUsed; i < kActivityButtonPool; ++i) {
        if (p.apButtons[i] != nullptr && p.apButtons[i]->IsVisible() != 0) {
            p.apButtons[i]->SetVisible(0);
        }
    }
    for (int i = p.nRectsUsed; i < kActivityRectPool; ++i) {
        if (p.apRects[i] != nullptr && p.apRects[i]->IsVisible() != 0) {
            p.apRects[i]->SetVisible(0);
        }
    }
}

// The counts are reset before the first primitive, and the frame precedes the page so that its
// rectangles lie on top. Without a panel nothing is touched.
void RefreshActivityCenterWindow() {
    ActivityPools& p = g_ActivityPools;
    ActivityCenterState& s = g_ActivityCenterState;
    if (!p.panel) {
        return;
    }
    p.fLine = static_cast<float>(g_nUIFontHeight + 6);
    ResetActivityPools();
    DrawActivityCenterFrame();
    // Only tabs 1 and 2 wait for the server's state; the others draw without it.
    if ((s.m_nCurrentTab == 1 || s.m_nCurrentTab == 2) && s.m_bStateReceived == 0) {
        ShowActivityStatusText(GetStringById(2824, "Waiting for the server..."));
    } else {
        switch (s.m_nCurrentTab) {
        case 1:
            DrawActivityEventsPage();
            break;
        case 2:
            DrawActivityOverviewPage();
            break;
        case 3:
            DrawActivityTitlesPage();
            break;
        case 4:
            DrawActivityShortcutsPage();
            break;
        case 5:
            DrawActivityNoticesPage();
            break;
        case 6:
            DrawActivityAlertsPage();
            break;
        case 7:
            DrawActivityCommandsPage();
            break;
        default:
            break;
        }
    }
    HideUnusedActivityPoolItems();
    const int32_t anSignature[8] = {s.m_nCurrentTab,  s.m_nCommandCategory,  s.m_nCommandPage, s.m_nNoticeSubTab,
                                    s.m_nCityTaxPage, s.m_nVersionNotesPage, p.nButtonsUsed,   p.nTextsUsed};
    // A log line is written only when the tab, a page choice or the number of used buttons or
    // texts differs from the last one logged, so steady redraws do not flood the log.
    if (!std::equal(std::begin(anSignature), std::end(anSignature), std::begin(p.anLastSignature))) {
        std::copy(std::begin(anSignature), std::end(anSignature), std::begin(p.anLastSignature));
        WriteLogLine("ActivityCenter: render tab %d cat %d pageCmd %d city %d %d %d buttons %d texts %d\n",
                     anSignature[0], anSignature[1], anSignature[2], anSignature[3], anSignature[4], anSignature[5],
                     anSignature[6], anSignature[7]);
    }
}
