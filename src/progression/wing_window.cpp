// The wing workshop window: its build, its buttons, closing, and the part of the redraw common to all pages.
#include "core/core_services.h"
#include "field/field_scene.h"
#include "progression/wing_state.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Builds the workshop window once, hidden, and keeps pointers to its controls in the shared state.
// A pressed control comes in by its id: closing, tabs, look steps and preview turning act at once,
// while the rest pass through a minimum gap before a request is sent. Handlers change the state
// and then call the refresh, which redraws everything from the state and the kept messages. The
// answer to a request arrives as a new wing state and reaches the screen through that same
// refresh.
constexpr int32_t kWindowId = 62100;
constexpr int32_t kCloseId = 62101;
// The first three tabs take 62102 to 62104; the ids after them are in use, which is why the skins
// tab has an id apart.
constexpr int32_t kTabFirstId = 62102;
constexpr int32_t kTabSkinsId = 62117;
constexpr int32_t kRefineId = 62105;
constexpr int32_t kChangeLookId = 62106;
constexpr int32_t kWingGridId = 62107;
// The look grid and skin grid ids are defined again in wing_update.cpp for the clicks and must be
// changed in both places.
constexpr int32_t kLookGridId = 62108;
constexpr int32_t kPrevLookId = 62109;
// One id for each attribute slot, 62110 to 62112, right up against the next-look button.
constexpr int32_t kClearFirstId = 62110;
constexpr int32_t kNextLookId = 62113;
constexpr int32_t kSkinGridId = 62114;
constexpr int32_t kWearSkinId = 62115;
constexpr int32_t kTakeSkinOffId = 62116;
constexpr int32_t kTurnBackId = 62118;
constexpr int32_t kTurnOnId = 62119;
// Twelve ids, 62120 to 62131, one for each possible attribute kind.
constexpr int32_t kKindFirstId = 62120;
constexpr int32_t kPlayerShopWindowId = 6000011;
constexpr int32_t kGridKindWindowHooks = 55;
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kSpriteKind = 4;
constexpr uint32_t kTextBackground = 0x77777777;

constexpr uint32_t kWindowColour = 0xff1e1a16;
constexpr uint32_t kRuleColour = 0xff3a322a;
constexpr uint32_t kGold = 0xfff0c878;
constexpr uint32_t kBody = 0xfff2eee6;
constexpr uint32_t kValue = 0xffe0e0e0;
constexpr uint32_t kHint = 0xffa89f92;
constexpr uint32_t kLightHint = 0xffbfb5a5;
constexpr uint32_t kSuccess = 0xff8cd46a;
constexpr uint32_t kFailure = 0xffff8a7a;
constexpr uint32_t kFineColour = 0xffe8901c;

// Creates controls under one parent and wires the clickable ones to one listener. The control tree
// owns what is made here; the returned pointers are kept just for later updates.
struct Builder {
    SControl* pParent;
    IEventListener* pListener;

    SText* Text(float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlign = kTextAlignLeft,
                const char* szText = "") const {
        auto* p = new SText(kPlainPicture, szText, dwColour, fX, fY, fWidth, 16, 0, kTextBackground, 1, nAlign);
        pParent->AddChild(p);
        return p;
    }
    SFlatButton* Button(int32_t nId, float fX, float fY, float fWidth, float fHeight, const char* szCaption,
                        int32_t nStyle = 0) const {
        auto* p = new SFlatButton(fX, fY, fWidth, fHeight, szCaption, nStyle);
        p->SetControlId(nId);
        p->SetEventListener(pListener);
        pParent->AddChild(p);
        return p;
    }
    SPanel* Panel(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) const {
        auto* p = new SPanel(kPlainPicture, fX, fY, fWidth, fHeight, dwColour, kSpriteKind);
        // Panels serve as rules and selection frames, so they leave the mouse to the controls they
        // lie over.
        p->m_bTakesMouse = 0;
        pParent->AddChild(p);
        return p;
    }
    SGridControl* Grid(int32_t nId, int32_t nRows, int32_t nColumns, float fX, float fY, float fWidth,
                       float fHeight) const {
        auto* p = new SGridControl(-1, nRows, nColumns, fX, fY, fWidth, fHeight, 0);
        p->SetControlId(nId);
        p->m_nGridKind = kGridKindWindowHooks;
        p->m_bShowEmptyCells = 1;
        p->SetEventListener(pListener);
        pParent->AddChild(p);
        return p;
    }
};

void Show(SControl* p, bool bShown) {
    if (p != nullptr) {
        p->SetVisible(bShown ? 1 : 0);
    }
}

bool AttributesAvailable() {
    // Until skin data has arrived the attributes count as available; afterwards its flag decides.
    return !g_WingMessages.m_bLooksReceived || WingLooksField(kWingAttributesEnabled) != 0;
}

bool SkinsAvailable() {
    // Zero before the skin data arrives, so the skins tab stays hidden until the server names at
    // least one skin.
    return WingSkinCount() >= 1;
}

// Dropping the pending slot makes a half-confirmed Clear start over after a page change. The
// refresh may still send an unavailable page back to page 1.
void SetPage(int32_t nPage) {
    WingWorkshopState& s = g_WingWorkshop;
    s.m_nPage = nPage;
    s.m_nShownResult = 0;
    s.m_nPendingClearSlot = -1;
    RefreshWingWorkshopWindow();
}

// In draw mode the arrows turn whole pages, since the player doesn't pick the look; otherwise they
// move the selection and its preview by one.
void StepLook(int32_t nDirection) {
    WingWorkshopState& s = g_WingWorkshop;
    const int32_t n = WingLookCount();
    if (WingStateField(kWingDrawMode) == 1) {
        const int32_t nPages = (n + kWingLooksPerPage - 1) / kWingLooksPerPage;
        if (nPages > 1 && !s.m_bDrawing) {
            // A selection would take precedence over m_nLookPage when the current page is worked
            // out.
            s.m_nSelectedLook = -1;
            // The remainder of a negative number is negative in C++, so nPages is added before the
            // second one: from page 0 of 4, a step of -1 gives (4 - 1) % 4 = 3.
            s.m_nLookPage = (nPages + (s.m_nLookPage + nDirection) % nPages) % nPages;
        }
    } else if (n > 0) {
        // With nothing selected either arrow starts at look 0; after that the ends wrap, so -1
        // from look 0 of 10 lands on 9.
        const int32_t nNext = s.m_nSelectedLook < 0 ? 0 : s.m_nSelectedLook + nDirection;
        s.m_nSelectedLook = (n + nNext % n) % n;
        s.m_nPreviewLook = WingLook(s.m_nSelectedLook);
    }
    RefreshWingWorkshopWindow();
}

// Clearing takes two presses on the same slot. The first marks it and asks; pressing another
// slot's button moves the mark there instead of sending.
void PressClear(int32_t nSlot) {
    WingWorkshopState& s = g_WingWorkshop;
    if (s.m_nPendingClearSlot != nSlot) {
        s.m_nPendingClearSlot = nSlot;
        // Must come before the prompt, because the refresh ends by writing the status line itself.
        RefreshWingWorkshopWindow();
        SetWingText(s.m_pStatusLine, GetStringById(2990, "Press Clear again to clear this line (its points are lost)."),
                    kFailure);
        return;
    }
    s.m_nPendingClearSlot = -1;
    SendWingRequest(3, nSlot);
}

void WearSkin() {
    const int32_t nSlot = g_WingWorkshop.m_nSelectedSkinSlot;
    if (nSlot < 0 || nSlot >= kWingBagSlots) {
        return;
    }
    // The bag can change after the skin was selected, so the slot's present item is checked again.
    // The request carries the bag slot, not the item code.
    if (IsWingSkinItem(GetOwnCharacterRecord().m_aInventory[nSlot].m_nItemCode)) {
        SendWingRequest(5, nSlot);
    }
}

void ChangeLook() {
    WingWorkshopState& s = g_WingWorkshop;
    // In draw mode the request carries 0 and the answer names the look; otherwise the selected
    // look's code is sent. A new draw can't be asked for while one is still being shown.
    if (WingStateField(kWingDrawMode) == 1) {
        if (!s.m_bDrawing) {
            s.m_nDrawnLook = 0;
            SendWingRequest(4, 0);
        }
    } else if (s.m_nSelectedLook >= 0 && s.m_nSelectedLook < WingLookCount()) {
        SendWingRequest(4, WingLook(s.m_nSelectedLook));
    }
}

void RunRequest(int32_t nId) {
    WingWorkshopState& s = g_WingWorkshop;
    const uint32_t dwNow = GetGameTimeNow();
    // Unsigned subtraction stays right when the clock wraps. After a request at 1000, a press at
    // 1349 is dropped, not queued, and one at 1350 goes through. The first Clear press is held to
    // the gap too, but sends nothing and so doesn't restart it.
    if (dwNow - s.m_dwLastRequestTime < kWingRequestGapMs) {
        return;
    }
    if (nId == kRefineId) {
        SendWingRequest(1, 0);
    } else if (nId >= kKindFirstId && nId < kKindFirstId + kWingMaxKinds) {
        const int32_t k = nId - kKindFirstId;
        // Buttons exist for all twelve kinds, but just those below the received count have a
        // record behind them.
        if (k < WingKindCount()) {
            // Sends the kind's effect code, so the request doesn't depend on the order of the
            // rows.
            SendWingRequest(2, WingKind(k).m_nCode);
        }
        // Spending a point cancels a Clear that was waiting for its second press.
        s.m_nPendingClearSlot = -1;
    } else if (nId >= kClearFirstId && nId < kClearFirstId + kWingSlots) {
        PressClear(nId - kClearFirstId);
    } else if (nId == kWearSkinId) {
        WearSkin();
    } else if (nId == kTakeSkinOffId) {
        // Reads 0 while no skin is worn or no skin data has come, and then nothing is sent.
        if (WingLooksField(kWingWornSkin) > 0) {
            SendWingRequest(6, 0);
        }
    } else if (nId == kChangeLookId) {
        ChangeLook();
    }
}

} // namespace

bool IsWingWindowShown() {
    return g_WingWorkshop.Window() != nullptr && g_WingWorkshop.Window()->IsVisible() != 0;
}

void KXFieldScene::BuildWingWorkshopWindow() {
    // Comes first, even when there is no container, so pointers to an earlier window's controls
    // are forgotten.
    ResetWingWorkshop();
    if (m_pControlContainer == nullptr) {
        return;
    }
    WingWorkshopState& s = g_WingWorkshop;
    auto* pRoot = new WingWorkshopWindow(0, 0, 600, 430, 30, kWindowColour);
    pRoot->SetControlId(kWindowId);
    // The scene's container is the listener for the buttons and grids made below.
    const Builder b{pRoot, m_pControlContainer.get()};

    b.Text(10, 8, 240, kGold, kTextAlignLeft, GetStringById(2950, "Wing Workshop"));
    b.Button(kCloseId, 564, 5, 28, 22, "X", 0);
    const char* aszTabs[3] = {GetStringById(2951, "Refine"), GetStringById(2952, "Attributes"),
                              GetStringById(2953, "Look")};
    for (int32_t i = 0; i < 3; ++i) {
        // Tabs sit 106 apart, at 10, 116 and 222; the skins tab at 328 continues the row.
        s.m_apTabs[i] = b.Button(kTabFirstId + i, 10.0f + 106.0f * float(i), 36, 100, 24, aszTabs[i], 1);
    }
    s.m_apTabs[3] = b.Button(kTabSkinsId, 328, 36, 100, 24, GetStringById(2954, "Skins"), 1);
    b.Panel(1, 62, 598, 1, kRuleColour);
    s.m_pWingGrid = b.Grid(kWingGridId, 1, 1, 14, 70, 34, 34);
    s.m_pWingLine = b.Text(56, 70, 400, kGold);
    s.m_pGradeLine = b.Text(56, 90, 400, kHint);
    b.Panel(14, 112, 572, 1, kRuleColour);

    for (int32_t i = 0; i < 6; ++i) {
        s.m_apRefineLines[i] = b.Text(18, i == 5 ? 236.0f : 120.0f + 22.0f * float(i), 572, kValue);
    }
    for (int32_t i = 0; i < kWingMaxAbilities; ++i) {
        // Two columns filled row by row: ability 3 goes to column 1, row 1, at 312, 282.
        s.m_apAbilityLines[i] = b.Text(26.0f + 286.0f * float(i % 2), 260.0f + 22.0f * float(i / 2), 270, kBody);
    }
    s.m_pRefineButton = b.Button(kRefineId, 220, 360, 160, 26, GetStringById(2962, "Refine +1"));

    s.m_pAttributesHeading = b.Text(18, 120, 286, kGold);
    s.m_pClearCost = b.Text(300, 120, 286, kHint);
    for (int32_t i = 0; i < kWingSlots; ++i) {
        s.m_apSlotLines[i] = b.Text(22, 144.0f + 26.0f * float(i), 452, kBody);
        s.m_apClearButtons[i] =
            b.Button(kClearFirstId + i, 494, 142.0f + 26.0f * float(i), 86, 22, GetStringById(2967, "Clear"));
    }
    for (int32_t k = 0; k < kWingMaxKinds; ++k) {
        // Six kinds to a column, filled downwards: kind 7 is second in the right column, at 300,
        // 255.
        const float fX = 14.0f + 286.0f * float(k / 6);
        const float fY = 230.0f + 25.0f * float(k % 6);
        s.m_apKindNames[k] = b.Text(fX + 6, fY + 3, 78, kBody);
        s.m_apKindValues[k] = b.Text(fX + 86, fY + 3, 146, kLightHint);
        s.m_apKindButtons[k] = b.Button(kKindFirstId + k, fX + 236, fY + 1, 42, 21, GetStringById(2970, "+1"));
    }

    s.m_pLookHint = b.Text(18, 120, 340, kHint);
    s.m_pLookGrid = b.Grid(kLookGridId, 4, 10, 14, 140, 340, 136);
    s.m_pLookText = b.Text(18, 284, 340, kGold);
    s.m_pLookCost = b.Text(18, 306, 340, kValue);
    s.m_pFineLegend = b.Text(18, 328, 340, kGold);
    s.m_pPrevLook = b.Button(kPrevLookId, 130, 360, 60, 26, "<");
    s.m_pChangeLook = b.Button(kChangeLookId, 220, 360, 160, 26, GetStringById(2973, "Change look"));
    s.m_pNextLook = b.Button(kNextLookId, 410, 360, 60, 26, ">");
    // Made by hand because Builder's panels take the plain picture and this one has its own.
    s.m_pPreviewPanel = new SPanel(-31100, 368, 118, 218, 228, 0xffffffff, kSpriteKind);
    s.m_pPreviewPanel->m_bTakesMouse = 0;
    pRoot->AddChild(s.m_pPreviewPanel);
    s.m_pPreviewPanel->SetVisible(0);
    s.m_pPreviewCaption = b.Text(372, 122, 210, kGold, kTextAlignCentre);
    s.m_pTurnBack = b.Button(kTurnBackId, 372, 320, 28, 22, "<");
    s.m_pTurnOn = b.Button(kTurnOnId, 554, 320, 28, 22, ">");
    s.m_pPreviewHint = b.Text(404, 324, 146, kHint, kTextAlignCentre);
    for (SPanel*& p : s.m_apLookFrame) {
        p = b.Panel(0, 0, 2, 2, kGold);
    }
    // Four panels for each of the 40 cells on a look page, all hidden at first.
    for (auto& apFrame : s.m_apFineFrames) {
        for (SPanel*& p : apFrame) {
            p = b.Panel(0, 0, 2, 2, kFineColour);
            p->SetVisible(0);
        }
    }

    // The gap between 142 and 242 leaves room for the skin grid, which covers 164 to 232.
    const float afSkinY[5] = {120, 142, 242, 264, 286};
    const uint32_t adwSkinColours[5] = {kGold, kHint, kGold, kValue, kHint};
    for (int32_t i = 0; i < 5; ++i) {
        s.m_apSkinLines[i] = b.Text(18, afSkinY[i], 572, adwSkinColours[i]);
    }
    s.m_pSkinGrid = b.Grid(kSkinGridId, 2, 16, 14, 164, 544, 68);
    s.m_pWearSkin = b.Button(kWearSkinId, 130, 360, 160, 26, GetStringById(2955, "Wear skin"));
    s.m_pTakeSkinOff = b.Button(kTakeSkinOffId, 310, 360, 160, 26, GetStringById(2963, "Take skin off"));
    for (SPanel*& p : s.m_apSkinFrame) {
        p = b.Panel(0, 0, 2, 2, kGold);
    }
    s.m_pStatusLine = b.Text(18, 398, 572, kSuccess);

    MakePanelFixed(pRoot);
    pRoot->m_bDraggable = 1;
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);
    // Stays hidden until a wing state with a page of 1 to 3 opens it.
    pRoot->SetVisible(0);
    // From here on Window() isn't null, so wing states are accepted and button presses are acted
    // on.
    s.m_Window.Set(pRoot);
    // When the player shop window exists, the new window is moved to directly after it among the
    // container's controls.
    if (SControl* pShop = m_pControlContainer->FindControl(kPlayerShopWindowId)) {
        MoveNodeAfter(pRoot, pShop);
    }
}

// Ids that change just the view are handled here and aren't held to the request gap; what is left
// goes to RunRequest, which ignores ids it doesn't know.
int32_t KXFieldScene::OnWingWorkshopControl(int32_t nId) {
    WingWorkshopState& s = g_WingWorkshop;
    if (s.Window() == nullptr) {
        return 1;
    }
    if (nId == kCloseId) {
        CloseWingWorkshopWindow();
    } else if (nId >= kTabFirstId && nId < kTabFirstId + 3) {
        // Turns the id into a page from 1: 62103 gives page 2.
        SetPage(nId - kTabFirstId + 1);
    } else if (nId == kTabSkinsId) {
        SetPage(4);
    } else if (nId == kPrevLookId || nId == kNextLookId) {
        StepLook(nId == kPrevLookId ? -1 : 1);
    } else if (nId == kTurnBackId || nId == kTurnOnId) {
        if (s.m_bPreviewActive && g_WingPreview.pfnRotateShopPreview != nullptr) {
            g_WingPreview.pfnRotateShopPreview(nId == kTurnBackId ? -1 : 1);
        }
    } else {
        RunRequest(nId);
    }
    return 1;
}

void CloseWingWorkshopWindow() {
    WingWorkshopState& s = g_WingWorkshop;
    // The window is hidden, not destroyed, so its controls and the kept messages remain for the
    // next opening. Hiding comes before the preview update, which follows the window's state.
    Show(s.Window(), false);
    s.m_nPendingClearSlot = -1;
    UpdateWingPreview();
}

void RefreshWingWorkshopWindow() {
    WingWorkshopState& s = g_WingWorkshop;
    if (s.Window() == nullptr) {
        return;
    }
    const bool bAttributes = AttributesAvailable();
    const bool bSkins = SkinsAvailable();
    // Settled before the tabs and sections are drawn, so they all agree on the page. New skin data
    // can withdraw a page while it is open.
    if ((s.m_nPage == 2 && !bAttributes) || (s.m_nPage == 4 && !bSkins)) {
        s.m_nPage = 1;
    }
    for (int32_t i = 0; i < 3; ++i) {
        if (s.m_apTabs[i] != nullptr) {
            s.m_apTabs[i]->SetSelected(s.m_nPage == i + 1 ? 1 : 0);
        }
    }
    Show(s.m_apTabs[1], bAttributes);
    Show(s.m_apTabs[3], bSkins);
    if (s.m_apTabs[3] != nullptr) {
        s.m_apTabs[3]->SetSelected(s.m_nPage == 4 ? 1 : 0);
    }

    // During a draw the old wing stays on show although the kept state already has the new one.
    // StepDraw ends the draw before its last refresh, and that refresh reveals the new wing.
    const int32_t nShownWing = s.m_bDrawing ? s.m_nWingBeforeDraw : WingStateField(kWingItemCode);
    if (s.m_pWingGrid != nullptr) {
        // Emptied first, so no earlier wing stays when the slot is now empty.
        s.m_pWingGrid->Clear();
        if (nShownWing > 0) {
            ItemSlot slot{};
            slot.m_nItemCode = int16_t(nShownWing);
            s.m_pWingGrid->AddItem(&slot, 0, 0);
        }
    }
    if (nShownWing < 1) {
        SetWingText(s.m_pWingLine, GetStringById(2980, "There is no wing in the wing slot."), kHint);
    } else {
        char sz[128];
        FormatDataText(sz, sizeof(sz), nullptr, "%s +%d", GetWingItemName(nShownWing),
                       WingStateField(kWingRefineLevel));
        SetWingText(s.m_pWingLine, sz, kGold);
    }
    char szGrade[48];
    // The grade was forced into 0..2 when stored, which matches the three names: grade 1 gives
    // "Hero / Ascendant".
    GetDelimitedPart(GetStringById(2956, "Novice|Hero / Ascendant|Sub ascendant"), WingStateField(kWingGrade), szGrade,
                     sizeof(szGrade));
    SetWingText(s.m_pGradeLine, szGrade, kHint);

    RefreshWingRefineSection();
    RefreshWingAttributesSection();
    RefreshWingLookSection();
    UpdateLookSelectionFrame();
    RefreshWingFineFrames();
    RefreshWingSkinsSection();
    UpdateSkinSelectionFrame();
    UpdateWingPreview();

    // Written last and on each refresh, so result 0 empties the line. Results below 1 take the
    // failure colour: -4 shows "Not enough gold." in it.
    SetWingText(s.m_pStatusLine, GetWingResultText(s.m_nShownResult), s.m_nShownResult < 1 ? kFailure : kSuccess);
}
