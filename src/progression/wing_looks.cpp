// The wing workshop's Look and Skins sections of the redraw, their selection and fine-look frames, and the
// try-on preview beside the look grid.
#include <cstring>

#include "casino/casino_format.h"
#include "core/core_services.h"
#include "progression/wing_state.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Redraws the look page (3) and the skin page (4) of the wing workshop from g_WingWorkshop and the
// kept wing fields, and runs the try-on preview. The two section functions set visibility first
// and return when their page is not open. They also write state: a selection that no longer exists
// is dropped, and the bag slots behind the skin grid are recorded. The frame functions read that
// state, so they give the right result only after the matching section has been refreshed.
// UpdateWingPreview works through the function pointers in g_WingPreview and remembers in
// m_bPreviewActive whether its look was on show.
constexpr uint32_t kGold = 0xfff0c878;
constexpr uint32_t kValue = 0xffe0e0e0;
constexpr uint32_t kHint = 0xffa89f92;
constexpr uint32_t kFailure = 0xffff8a7a;

void Show(SControl* p, bool bShown) {
    if (p != nullptr) {
        p->SetVisible(bShown ? 1 : 0);
    }
}

void Enable(SControl* p, bool bEnabled) {
    if (p != nullptr) {
        p->SetEnabled(bEnabled ? 1 : 0);
    }
}

bool IsFineLook(int32_t nCode) {
    // Both ends belong to the range.
    return nCode >= 7061 && nCode <= 7099;
}

int32_t LookPageCount() {
    // Rounds up, so a partly filled last page counts: with 40 looks to a page, 41 looks give (41 +
    // 39) / 40 = 2. An empty list gives 0 pages.
    return (WingLookCount() + kWingLooksPerPage - 1) / kWingLooksPerPage;
}

void AddCodeToGrid(SGridControl* pGrid, int32_t nCode, int32_t nColumn, int32_t nRow) {
    ItemSlot slot{};
    slot.m_nItemCode = int16_t(nCode & 0xffff);
    pGrid->AddItem(&slot, nColumn, nRow);
}

// Four bars of a frame around (x, y, w, h), in the window's pixels.
void PlaceFrame(SPanel* const (&apBars)[4], float fX, float fY, float fW, float fH, bool bShown) {
    // The order is top, bottom, left, right. The bars are 2 thick and lie inside the rectangle:
    // for a cell of 50 by 40 at the origin the bottom bar starts at y 38 and the right one at x
    // 48.
    const float afRects[4][4] = {{fX, fY, fW, 2}, {fX, fY + fH - 2, fW, 2}, {fX, fY, 2, fH}, {fX + fW - 2, fY, 2, fH}};
    for (int32_t i = 0; i < 4; ++i) {
        SPanel* p = apBars[i];
        if (p == nullptr) {
            continue;
        }
        // A hidden frame keeps its old place and size, so callers may pass zeros when hiding.
        if (bShown) {
            p->SetPosition(afRects[i][0], afRects[i][1]);
            p->SetSize(afRects[i][2], afRects[i][3]);
        }
        p->SetVisible(bShown ? 1 : 0);
    }
}

} // namespace

void RefreshWingLookSection() {
    WingWorkshopState& s = g_WingWorkshop;
    const bool bPage = s.m_nPage == 3;
    const bool bDrawMode = WingStateField(kWingDrawMode) == 1;
    const int32_t nPages = LookPageCount();
    Show(s.m_pLookHint, bPage);
    Show(s.m_pLookText, bPage);
    Show(s.m_pLookCost, bPage);
    Show(s.m_pLookGrid, bPage);
    Show(s.m_pChangeLook, bPage);
    // The arrows go away only in draw mode with fewer than two pages; outside draw mode they stay
    // even for a single page.
    const bool bArrows = bPage && !(bDrawMode && nPages < 2);
    Show(s.m_pPrevLook, bArrows);
    Show(s.m_pNextLook, bArrows);
    if (!bPage) {
        return;
    }
    const int32_t n = WingLookCount();
    const int32_t p = GetWingCurrentLookPage();
    if (s.m_pLookGrid != nullptr) {
        s.m_pLookGrid->Clear();
        // Three limits end the loop: the number of looks, index 127 and the 40 cells of a 10 by 4
        // grid. The offset from the page start gives the cell, so offset 23 lands in column 3, row
        // 2.
        for (int32_t k = kWingLooksPerPage * p; k < n && k <= 127 && k < kWingLooksPerPage * p + 40; ++k) {
            const int32_t r = k - kWingLooksPerPage * p;
            AddCodeToGrid(s.m_pLookGrid, WingLook(k), r % 10, r / 10);
        }
    }
    s.m_nDrawnLookPage = p;
    // The list may have become shorter since the click. Dropping the index here keeps the WingLook
    // calls below within the list.
    if (s.m_nSelectedLook >= n) {
        s.m_nSelectedLook = -1;
    }

    char sz[256];
    const char* szHint = bDrawMode ? GetStringById(2992, "Press Change: one of these looks is drawn at random (never "
                                                         "the one you wear).")
                                   : GetStringById(2972, "Click a look, then press Change.");
    std::strncpy(sz, szHint, sizeof(sz) - 1);
    sz[sizeof(sz) - 1] = '\0';
    // The page counter is written directly behind the hint, in whatever room is left. The page
    // index counts from 0, so the first of three pages reads (1/3).
    if (nPages > 1) {
        const size_t uUsed = std::strlen(sz);
        FormatDataText(sz + uUsed, sizeof(sz) - uUsed, nullptr, "  (%d/%d)", p + 1, nPages);
    }
    SetWingText(s.m_pLookHint, sz, kHint);

    // The buffer still holds the hint. In draw mode with nothing drawn yet, or with no look
    // selected, no branch below writes to it, and the hint would appear a second time.
    sz[0] = '\0';
    if (bDrawMode) {
        if (s.m_bDrawing) {
            std::strncpy(sz, GetStringById(2993, "Drawing..."), sizeof(sz) - 1);
        } else if (s.m_nDrawnLook >= 1) {
            FormatDataText(sz, sizeof(sz), GetStringById(2991, nullptr), "New look: %s",
                           GetWingItemName(s.m_nDrawnLook));
        }
    } else if (s.m_nSelectedLook >= 0) {
        FormatDataText(sz, sizeof(sz), GetStringById(2989, nullptr), "Selected: %s",
                       GetWingItemName(WingLook(s.m_nSelectedLook)));
    }
    SetWingText(s.m_pLookText, sz, kGold);

    char szGold[48];
    FormatGroupedNumber(szGold, sizeof(szGold), WingStateField(kWingLookGold));
    const int32_t nNeeded = WingStateField(kWingLookMaterialNeeded);
    const int32_t nOwned = WingStateField(kWingLookMaterialOwned);
    FormatDataText(sz, sizeof(sz), GetStringById(2974, nullptr), "Cost: %s x%d + %s gold (you have %d)",
                   GetWingItemName(WingStateField(kWingLookMaterial)), nNeeded, szGold, nOwned);
    // Too little material only changes the colour of this line; the conditions for the Change
    // button below do not look at it.
    SetWingText(s.m_pLookCost, sz, nOwned < nNeeded ? kFailure : kValue);

    const int32_t nWing = WingStateField(kWingItemCode);
    // A draw needs a wing, at least two looks and no draw under way. A chosen look needs a wing
    // and a selection whose code differs from the wing's present one, so changing to the same look
    // is not offered.
    if (bDrawMode) {
        Enable(s.m_pChangeLook, nWing >= 1 && n >= 2 && !s.m_bDrawing);
    } else {
        Enable(s.m_pChangeLook, nWing >= 1 && s.m_nSelectedLook >= 0 && WingLook(s.m_nSelectedLook) != nWing);
    }
}

// Only reads the state: turning to another page hides the frame but keeps the selection, and
// turning back shows it again. On page 0 the lower bound also rejects the -1 that stands for no
// selection.
void UpdateLookSelectionFrame() {
    const WingWorkshopState& s = g_WingWorkshop;
    SGridControl* pGrid = s.m_pLookGrid;
    const int32_t p = GetWingCurrentLookPage();
    const int32_t nSelected = s.m_nSelectedLook;
    const bool bShown = pGrid != nullptr && s.m_nPage == 3 && nSelected >= kWingLooksPerPage * p &&
                        nSelected < kWingLooksPerPage * p + kWingLooksPerPage && nSelected < WingLookCount();
    if (!bShown) {
        PlaceFrame(s.m_apLookFrame, 0, 0, 0, 0, false);
        return;
    }
    // The cell size comes from the same 10 by 4 layout that RefreshWingLookSection uses to place
    // the items; changing one without the other puts the frame on the wrong cell.
    const float w = pGrid->m_fWidth / 10.0f;
    const float h = pGrid->m_fHeight / 4.0f;
    const int32_t r = nSelected - kWingLooksPerPage * p;
    PlaceFrame(s.m_apLookFrame, pGrid->m_fX + float(r % 10) * w, pGrid->m_fY + float(r / 10) * h, w, h, true);
}

void RefreshWingFineFrames() {
    WingWorkshopState& s = g_WingWorkshop;
    SGridControl* pGrid = s.m_pLookGrid;
    const int32_t p = GetWingCurrentLookPage();
    const int32_t n = WingLookCount();
    bool bAny = false;
    // Goes through every cell of a page and not just the filled ones, so frames left over from a
    // fuller page are hidden.
    for (int32_t i = 0; i < kWingLooksPerPage; ++i) {
        const int32_t k = kWingLooksPerPage * p + i;
        // The order of the tests matters: k is checked against both limits before WingLook(k) is
        // asked.
        const bool bShown = pGrid != nullptr && s.m_nPage == 3 && k < n && k < kWingMaxLooks && IsFineLook(WingLook(k));
        if (!bShown) {
            PlaceFrame(s.m_apFineFrames[i], 0, 0, 0, 0, false);
            continue;
        }
        bAny = true;
        const float w = pGrid->m_fWidth / 10.0f;
        const float h = pGrid->m_fHeight / 4.0f;
        // Inset by 3 on each side. The selection frame takes the outer 2 of the same cell, so both
        // frames can be seen at once.
        PlaceFrame(s.m_apFineFrames[i], pGrid->m_fX + float(i % 10) * w + 3, pGrid->m_fY + float(i / 10) * h + 3, w - 6,
                   h - 6, true);
    }
    Show(s.m_pFineLegend, bAny);
    if (bAny) {
        SetWingText(s.m_pFineLegend, GetStringById(2037, "Amber frame: fine looks (lower chance)"), kGold);
    }
}

// Works in a fixed order: the bag scan rebuilds the list of shown skins, the selection is checked
// against that list, and only then are the texts and buttons derived from the selection.
void RefreshWingSkinsSection() {
    WingWorkshopState& s = g_WingWorkshop;
    const bool bPage = s.m_nPage == 4;
    for (SText* p : s.m_apSkinLines) {
        Show(p, bPage);
    }
    Show(s.m_pSkinGrid, bPage);
    Show(s.m_pWearSkin, bPage);
    Show(s.m_pTakeSkinOff, bPage);
    if (!bPage) {
        return;
    }
    char sz[256];
    const int32_t nWorn = WingLooksField(kWingWornSkin);
    if (nWorn < 1) {
        SetWingText(s.m_apSkinLines[0], GetStringById(2634, "No skin worn."), kHint);
    } else {
        char szBack[64];
        // The name is copied first, so it stays valid whatever the next GetWingItemName call does
        // to the earlier result.
        std::strncpy(szBack, GetWingItemName(WingLooksField(kWingSkinBackLook)), sizeof(szBack) - 1);
        szBack[sizeof(szBack) - 1] = '\0';
        FormatDataText(sz, sizeof(sz), GetStringById(2633, nullptr), "Skin worn: %s (taking it off brings back %s)",
                       GetWingItemName(nWorn), szBack);
        SetWingText(s.m_apSkinLines[0], sz, kGold);
    }

    const CharacterRecord& rOwn = GetOwnCharacterRecord();
    if (s.m_pSkinGrid != nullptr) {
        s.m_pSkinGrid->Clear();
    }
    s.m_nShownSkinCount = 0;
    // The second bound keeps c below kWingShownSkins; skins further along in the bag are left out
    // of the grid.
    for (int32_t i = 0; i < kWingBagSlots && s.m_nShownSkinCount < kWingShownSkins; ++i) {
        const int32_t nCode = rOwn.m_aInventory[i].m_nItemCode;
        if (!IsWingSkinItem(nCode)) {
            continue;
        }
        const int32_t c = s.m_nShownSkinCount;
        if (s.m_pSkinGrid != nullptr) {
            // Sixteen cells to a row: the eighteenth skin has c = 17 and goes to column 1, row 1.
            AddCodeToGrid(s.m_pSkinGrid, nCode, c % 16, c / 16);
        }
        // Maps the grid cell back to its inventory slot. It is filled even when there is no grid,
        // because the selection check below depends on it.
        s.m_anShownSkinSlots[c] = i;
        ++s.m_nShownSkinCount;
    }
    // Taken right after the scan, so the stored signature belongs to the bag contents just drawn.
    s.m_dwBagSignature = ComputeWingBagSignature();
    bool bSelectionShown = false;
    // The selection is an inventory slot and not a grid cell, so it survives other skins coming or
    // going. It is cleared once its slot is no longer among the shown ones; if another skin now
    // lies in that slot, the selection passes to it.
    for (int32_t c = 0; c < s.m_nShownSkinCount; ++c) {
        bSelectionShown = bSelectionShown || s.m_anShownSkinSlots[c] == s.m_nSelectedSkinSlot;
    }
    if (!bSelectionShown) {
        s.m_nSelectedSkinSlot = -1;
    }
    SetWingText(s.m_apSkinLines[1],
                s.m_nShownSkinCount > 0 ? GetStringById(2635, "Skins in your bag: click one, then press Wear skin.")
                                        : GetStringById(2639, "There is no skin in your bag."),
                kHint);
    if (s.m_nSelectedSkinSlot < 0) {
        SetWingText(s.m_apSkinLines[2], "", 0);
    } else {
        FormatDataText(sz, sizeof(sz), GetStringById(2989, nullptr), "Selected: %s",
                       GetWingItemName(rOwn.m_aInventory[s.m_nSelectedSkinSlot].m_nItemCode));
        SetWingText(s.m_apSkinLines[2], sz, kGold);
    }
    char szWear[128];
    char szTakeOff[128];
    FormatWingCost(szWear, sizeof(szWear), WingLooksField(kWingWearItem), WingLooksField(kWingWearCount),
                   WingLooksField(kWingWearGold));
    FormatWingCost(szTakeOff, sizeof(szTakeOff), WingLooksField(kWingTakeOffItem), WingLooksField(kWingTakeOffCount),
                   WingLooksField(kWingTakeOffGold));
    FormatDataText(sz, sizeof(sz), GetStringById(2636, nullptr), "Wear: %s gold   Take off: %s gold", szWear,
                   szTakeOff);
    SetWingText(s.m_apSkinLines[3], sz, kValue);
    SetWingText(s.m_apSkinLines[4],
                GetStringById(2638, "Skins can be traded. A look stone change gives the worn skin back (mailbox if "
                                    "the bag is full)."),
                kHint);
    // Wearing needs both a wing and a selected skin, while taking off depends only on a skin being
    // worn.
    Enable(s.m_pWearSkin, WingStateField(kWingItemCode) >= 1 && s.m_nSelectedSkinSlot >= 0);
    Enable(s.m_pTakeSkinOff, nWorn >= 1);
}

void UpdateSkinSelectionFrame() {
    const WingWorkshopState& s = g_WingWorkshop;
    SGridControl* pGrid = s.m_pSkinGrid;
    int32_t nIndex = -1;
    // With no selection the loop body is not entered and nIndex stays -1, which hides the frame
    // below.
    for (int32_t c = 0; c < s.m_nShownSkinCount && s.m_nSelectedSkinSlot >= 0; ++c) {
        if (s.m_anShownSkinSlots[c] == s.m_nSelectedSkinSlot) {
            nIndex = c;
            break;
        }
    }
    if (pGrid == nullptr || s.m_nPage != 4 || nIndex < 0) {
        PlaceFrame(s.m_apSkinFrame, 0, 0, 0, 0, false);
        return;
    }
    // The skin grid is 16 by 2, matching the c % 16 and c / 16 used when it is filled.
    const float w = pGrid->m_fWidth / 16.0f;
    const float h = pGrid->m_fHeight / 2.0f;
    PlaceFrame(s.m_apSkinFrame, pGrid->m_fX + float(nIndex % 16) * w, pGrid->m_fY + float(nIndex / 16) * h, w, h, true);
}

void UpdateWingPreview() {
    WingWorkshopState& s = g_WingWorkshop;
    const WingPreviewService& svc = g_WingPreview;
    // Each service pointer is tested before its call, so an unset service means no preview rather
    // than a crash.
    const bool bMayRun =
        IsWingWindowShown() && s.m_nPage == 3 && svc.pfnIsPreviewAllowed != nullptr && svc.pfnIsPreviewAllowed();
    int32_t nLook = 0;
    if (bMayRun) {
        // While a draw runs the preview holds the wing from before the draw. Otherwise a look
        // picked for preview comes first and the current wing is the fallback; 0 means there is
        // nothing to show.
        nLook = s.m_bDrawing ? s.m_nWingBeforeDraw
                             : (s.m_nPreviewLook > 0 ? s.m_nPreviewLook : WingStateField(kWingItemCode));
    }
    bool bShown = false;
    if (nLook > 0) {
        // The try-on is requested only when the wanted look is not already on show, so repeated
        // calls do not start it again.
        bShown = (svc.pfnIsTryOnPreviewShown != nullptr && svc.pfnIsTryOnPreviewShown() == nLook) ||
                 (svc.pfnTryOnShopPreview != nullptr && svc.pfnTryOnShopPreview(nLook));
    }
    // A look of ours that is no longer wanted (or could not be replaced) is let go.
    if (!bShown && s.m_bPreviewActive && svc.pfnIsTryOnPreviewShown != nullptr && svc.pfnIsTryOnPreviewShown() != 0 &&
        svc.pfnResetShopPreviewSlots != nullptr) {
        // Reached only if the last call left a look of this page on show. A preview seen while
        // m_bPreviewActive is false is left alone.
        svc.pfnResetShopPreviewSlots();
    }
    // Has to come after the reset test, which needs the value from the previous call.
    s.m_bPreviewActive = bShown;
    Show(s.m_pPreviewPanel, bShown);
    Show(s.m_pPreviewCaption, bShown);
    Show(s.m_pPreviewHint, bShown);
    const bool bTurns = bShown && svc.pfnIsShopPreviewRotatable != nullptr && svc.pfnIsShopPreviewRotatable();
    Show(s.m_pTurnBack, bTurns);
    Show(s.m_pTurnOn, bTurns);
    if (bShown) {
        SetWingText(s.m_pPreviewCaption, GetWingItemName(nLook), kGold);
        SetWingText(s.m_pPreviewHint, GetStringById(2036, "Click a look to try it on"), kHint);
    }
}
