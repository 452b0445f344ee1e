// The companion window's spine: its build, the per-frame update with the hover rules and the 400 ms
// redraw, the page dispatcher, closing, and the notice line.
#include "mercenaries/mercenary_window.h"

#include <algorithm>
#include <cstring>

#include "field/field_bindings.h"
#include "field/field_scene.h"
#include "fieldinput/field_chat_line.h"
#include "fieldinput/field_window_family.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/doll_kinds.h"
#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_rules.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window_seams.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

// The controls are created once by BuildMercenaryWindow and then reused, while what they show is
// worked out afresh at each redraw from g_MercenaryWindow and the received mercenary state. Hover
// checks and notices do not draw: they change the state and raise m_bRedraw, which
// UpdateMercenaryWindow lowers when it next draws. A redraw runs from BeginMercenaryUiFrame
// through the tabs and one page, overlay or hint to HideUnusedPoolControls. The build has to come
// first, because update, redraw and close return at once while the window reference is null.
MercenaryWindowState g_MercenaryWindow;
MercenaryWindowControls g_MercenaryWindowControls;

namespace {

constexpr uint32_t kWindowColour = 0xFF1E1A16;
constexpr float kWindowTitleHeight = 30.0f;
constexpr int32_t kWindowAnchorId = 6000011;
// The index is the page number, so the order has to match the cases of DrawPage. The eighth id
// stands outside the run of the first seven.
constexpr int32_t kTabTextIds[kMercenaryTabCount] = {4321, 4322, 4323, 4324, 4325, 4326, 4327, 4737};
constexpr int32_t kGearGridKind = 55;
constexpr float kGearCell = 35.0f;
// Gear slots Helmet, Armor, Weapon, Shield sit in columns 3, 2, 0, 1.
constexpr int32_t kGearColumns[4] = {3, 2, 0, 1};
// The notice buffer holds up to 199 bytes of text, but the line at the bottom of the window is
// drawn with this smaller limit.
constexpr int32_t kNoticeShownBytes = 90;
constexpr int32_t kStoppedByYouText = 4652;

// Collection cells: 5 rows of 6, 60 x 64 each, the first at (184, 124).
constexpr float kCellLeft = 184.0f;
constexpr float kCellTop = 124.0f;
constexpr float kCellWidth = 60.0f;
constexpr float kCellHeight = 64.0f;

// Pages 0 to 3 and 7 depend on the mercenary part being switched on, pages 4 to 6 on the doll
// part; RedrawMercenaryWindow picks the flag to test by this.
bool IsMercenaryPage(int32_t nPage) {
    return nPage <= 3 || nPage == 7;
}

void BuildTabs(MercenaryWindowPanel* pWindow, IEventListener* pListener) {
    MercenaryWindowControls& c = g_MercenaryWindowControls;
    for (int32_t i = 0; i < kMercenaryTabCount; ++i) {
        // These places are in design units and last until the first redraw, when DrawTabs sets
        // position and size again. Tab 3, for example, starts at 10 + 97 * 3 = 301.
        auto* pTab = new SFlatButton(10.0f + 97.0f * float(i), 36, 92, 24, GetListedText(kTabTextIds[i]), 1);
        pTab->SetControlId(GetMercenaryTabControlId(i));
        pTab->SetEventListener(pListener);
        pWindow->AddChild(pTab);
        c.m_apTabs[i] = pTab;
    }
    // The challenge tab stays hidden until DrawTabs finds the challenge open.
    c.m_apTabs[7]->SetVisible(0);
}

void BuildGearGrids(MercenaryWindowPanel* pWindow, IEventListener* pListener) {
    for (int32_t s = 0; s < 4; ++s) {
        // The slot number s gives the control id and the array place; only the screen position
        // goes through kGearColumns. Slot 2 lands in column 0 at x = 235, slot 0 in column 3 at
        // 235 + 342 = 577.
        auto* pGrid =
            new SGridControl(-1, 1, 1, 235.0f + 114.0f * float(kGearColumns[s]), 477, kGearCell, kGearCell, 0);
        pGrid->SetControlId(GetGearGridControlId(s));
        pGrid->m_nGridKind = kGearGridKind;
        pGrid->SetEventListener(pListener);
        pGrid->SetVisible(0);
        pWindow->AddChild(pGrid);
        g_MercenaryWindowControls.m_apGearGrids[s] = pGrid;
    }
}

void BuildPlates(KXFieldScene& rScene) {
    SControlContainer* pContainer = rScene.m_pControlContainer.get();
    for (int32_t i = 0; i < 3; ++i) {
        // The plates are added to the scene's container and not to the window, so they can show
        // while the window is closed. A step of 62 with a height of 56 leaves 6 units between
        // them: they start at 150, 212 and 274.
        auto* pPlate = new SFlatWindow(8, 150.0f + 62.0f * float(i), 176, 56, 0, 0xC01E1A16);
        pPlate->SetControlId(GetMercenaryPlateControlId(i));
        pContainer->AddControl(pPlate);
        MakeMercenaryText(pPlate, 8, 6, 160, kMercenarySuccessColour, kTextAlignLeft);
        MakeMercenaryText(pPlate, 8, 24, 160, kMercenaryHintColour, kTextAlignLeft);
        // The cover spans the whole plate and is the one part given a listener here. It carries
        // the plate's own id, so a click reports which plate was hit.
        auto* pCover = new SButton(-2, 0, 0, 176, 56, 0x00000000, 1, " ");
        pCover->SetControlId(GetMercenaryPlateControlId(i));
        pCover->SetEventListener(pContainer);
        pPlate->AddChild(pCover);
        // The child added first is drawn last: the fill lies over its background.
        MakeMercenaryBar(pPlate, 8, 42, 160, 0xFFC0463C);
        MakeMercenaryBar(pPlate, 8, 42, 160, kMercenaryBarBackground);
        pPlate->SetVisible(0);
    }
}

void DrawTabs() {
    MercenaryWindowState& w = g_MercenaryWindow;
    const bool bChallenge = IsChallengeOpen();
    // The challenge may close while its page is open. Falling back to page 0 here works because
    // RedrawMercenaryWindow draws the tabs before it reads the page number to choose what to draw.
    if (!bChallenge && w.m_nPage == 7) {
        w.m_nPage = 0;
    }
    // The narrower step makes room for the eighth tab: it starts at 10 + 7 * 85 = 605 and is 80
    // wide, ending at 685 of 700. With seven tabs the last one starts at 592 and ends at 684.
    const float fStep = bChallenge ? 85.0f : 97.0f;
    for (int32_t i = 0; i < kMercenaryTabCount; ++i) {
        SFlatButton* pTab = g_MercenaryWindowControls.m_apTabs[i];
        if (pTab == nullptr) {
            continue;
        }
        pTab->SetPosition(ScaleMercenaryX(10.0f + float(i) * fStep), ScaleMercenaryY(36));
        pTab->SetSize(ScaleMercenaryX(fStep - 5.0f), ScaleMercenaryY(24));
        pTab->SetSelected(i == w.m_nPage ? 1 : 0);
        if (i == 7) {
            pTab->SetVisible(bChallenge ? 1 : 0);
        }
    }
}

void DrawPage(int32_t nPage) {
    // Pages 4 to 6 exist in two forms, and this flag picks between them. A page number outside 0
    // to 6 ends in the default case, the challenge page.
    const bool bSecond = g_MercenaryFlags.m_bSecondGeneration;
    switch (nPage) {
    case 0:
        DrawMercenaryPage();
        break;
    case 1:
        DrawMercenarySkillsPage();
        break;
    case 2:
        DrawMercenaryQuestsPage();
        break;
    case 3:
        DrawMercenaryShopPage();
        break;
    case 4:
        bSecond ? DrawValuedDollPage() : DrawDollPage();
        break;
    case 5:
        bSecond ? DrawValuedDollSynthesisPage() : DrawDollSynthesisPage();
        break;
    case 6:
        bSecond ? DrawValuedDollCollectionPage() : DrawDollCollectionPage();
        break;
    default:
        DrawMercenaryChallengePage();
        break;
    }
}

// True means that a window and a cursor exist, not that the cursor lies inside: the point may be
// negative or past the window's edge, and the hit tests have to reject it. The offset from the
// window's corner is turned from screen pixels into design units, so at twice the design width 200
// pixels become 100 units. The current container's cursor goes before the global one.
bool CursorInWindow(float* pfX, float* pfY) {
    MercenaryWindowPanel* pWindow = g_MercenaryWindowControls.m_Window.Get();
    SControlContainer* pContainer = GetCurrentContainer();
    SCursor* pCursor = pContainer != nullptr && pContainer->m_pCursor != nullptr ? pContainer->m_pCursor : g_pCursor;
    if (pWindow == nullptr || pCursor == nullptr) {
        return false;
    }
    *pfX = (pCursor->m_fX - pWindow->m_fX) * g_fDesignWidth / GetRenderWidth();
    *pfY = (pCursor->m_fY - pWindow->m_fY) * g_fDesignHeight / GetRenderHeight();
    return true;
}

void UpdateCollectionHover(uint32_t now) {
    MercenaryWindowState& w = g_MercenaryWindow;
    float fX = 0.0f;
    float fY = 0.0f;
    if (w.m_nPage != 6 || !g_MercenaryState.m_bReceived || !CursorInWindow(&fX, &fY)) {
        w.m_nHoveredCollectionCell = -1;
        w.m_bHoverGraceRunning = false;
        return;
    }
    const int32_t nHit = HitTestCollectionCell(fX, fY);
    int32_t nNext = nHit;
    if (nHit >= 0) {
        w.m_bHoverGraceRunning = false;
    } else if (w.m_nHoveredCollectionCell >= 0) {
        // The start is stamped once, in the first frame off the cells. Stamping it in each frame
        // would keep the grace time from ever running out.
        if (!w.m_bHoverGraceRunning) {
            w.m_bHoverGraceRunning = true;
            w.m_dwHoverGraceStart = now;
        }
        // The old cell stays hovered for a moment after the cursor leaves. If it leaves at 1000,
        // the cell is still held at 1149 and dropped at 1150; the unsigned difference also holds
        // across the clock's wrap.
        if (now - w.m_dwHoverGraceStart < kMercenaryHoverGraceMs) {
            nNext = w.m_nHoveredCollectionCell;
        } else {
            w.m_bHoverGraceRunning = false;
        }
    }
    // A redraw is asked for when the cell changes, not for each frame of hovering.
    if (nNext != w.m_nHoveredCollectionCell) {
        w.m_nHoveredCollectionCell = nNext;
        w.m_bRedraw = true;
    }
}

void UpdateTacticHover() {
    const MercenaryWindowState& w = g_MercenaryWindow;
    MercenaryTacticHover& h = g_MercenaryTacticHover;
    // UpdateMercenaryWindow clears m_bDrawn before it redraws, so the hit test is skipped unless
    // the flag has been set again since then.
    if (w.m_nPage != 0 || w.m_nOverlayMode != 0 || !h.m_bDrawn) {
        return;
    }
    float fX = 0.0f;
    float fY = 0.0f;
    const int32_t nHover = CursorInWindow(&fX, &fY) ? FindHoveredTactic(fX, fY) : -1;
    if (nHover != h.m_nHovered) {
        h.m_nHovered = nHover;
        g_MercenaryWindow.m_bRedraw = true;
    }
}

} // namespace

// This forgets the pointers and deletes no control. The build sets m_pScene after calling it,
// since it would be cleared otherwise.
void MercenaryWindowControls::Reset() {
    m_Window.Reset();
    m_pScene = nullptr;
    m_pTitle = nullptr;
    std::fill(std::begin(m_apTabs), std::end(m_apTabs), nullptr);
    std::fill(std::begin(m_apGearGrids), std::end(m_apGearGrids), nullptr);
}

SFlatWindow* GetMercenaryWindowPanel() {
    return g_MercenaryWindowControls.m_Window.Get();
}

bool IsMercenaryWindowBuilt() {
    return g_MercenaryWindowControls.m_Window.Get() != nullptr;
}

bool IsMercenaryWindowShown() {
    const MercenaryWindowPanel* pWindow = g_MercenaryWindowControls.m_Window.Get();
    return pWindow != nullptr && pWindow->IsVisible() != 0;
}

void RequestMercenaryRedraw() {
    g_MercenaryWindow.m_bRedraw = true;
}

void ShowMercenaryNotice(const char* szText, uint32_t dwColour) {
    MercenaryWindowState& w = g_MercenaryWindow;
    CutTextAtCharacter(w.m_szNotice, sizeof(w.m_szNotice), szText, kMercenaryNoticeBytes - 1);
    w.m_dwNoticeColour = dwColour;
    // The stamp has to come from the same clock that RedrawMercenaryWindow reads when it tests the
    // notice's age. Nothing here needs the window, so a notice may be set while it is hidden.
    w.m_dwNoticeTime = GetGameClockMs();
    w.m_bRedraw = true;
}

int32_t HitTestCollectionCell(float fX, float fY) {
    // This test must come before the casts, which cut toward zero: x = 150 would give -0.57,
    // become column 0 and count as a hit.
    if (fX < kCellLeft || fY < kCellTop) {
        return -1;
    }
    const auto nColumn = int32_t((fX - kCellLeft) / kCellWidth);
    const auto nRow = int32_t((fY - kCellTop) / kCellHeight);
    if (nColumn >= 6 || nRow >= 5) {
        return -1;
    }
    // Rows are numbered in tens though they have six columns, so last digits 6 to 9 do not occur.
    // The point (310, 260) on page 1 gives column 2 and row 2, hence 50 + 20 + 2 = 72.
    return g_MercenaryWindow.m_nCollectionPage * 50 + nRow * 10 + nColumn;
}

// The stores, states and control pointers are reset before the container is tested. Without a
// container the window therefore counts as not built, and no pointer from an earlier field is left
// in the controls.
void KXFieldScene::BuildMercenaryWindow() {
    ResetMercenaryStores();
    // A lock left from an earlier field would hold the new window's gear clicks back.
    ReleaseGearActionBusy();
    ResetOutPlateCaches();
    ResetChainSynthesis();
    ResetMercenaryChallenge();
    g_MercenaryWindow = MercenaryWindowState{};
    g_MercenarySynthesis = MercenarySynthesisSlots{};
    g_MercenaryWindowControls.Reset();
    ResetMercenaryKit();
    g_MercenaryWindowControls.m_pScene = this;
    if (m_pControlContainer == nullptr) {
        return;
    }
    IEventListener* pListener = m_pControlContainer.get();
    auto* pWindow =
        new MercenaryWindowPanel(kMercenaryWindowWidth, kMercenaryWindowHeight, kWindowTitleHeight, kWindowColour);
    pWindow->SetControlId(kMercenaryWindowId);
    MakePanelFixed(pWindow);
    RegisterTopWindow(pWindow);
    m_pControlContainer->AddControl(pWindow);
    g_MercenaryWindowControls.m_Window.Set(pWindow);
    AttachMercenaryKit(pWindow);
    auto* pTitle = new SText(-2, GetListedText(4320), kMercenaryTitleColour, 10, 8, 200, 16, 0, 0x77777777, 1, 0);
    pTitle->m_bTakesMouse = 0;
    pWindow->AddChild(pTitle);
    g_MercenaryWindowControls.m_pTitle = pTitle;
    // Children added earlier are drawn later, so the order of these calls sets the layers: labels
    // lie over buttons, and the panel pool, added last, lies under the rest.
    BuildMercenaryLabelPool(pWindow);
    auto* pClose = new SFlatButton(658, 3, 36, 28, "X", 0);
    pClose->SetControlId(kMercenaryCloseButtonId);
    pClose->SetEventListener(pListener);
    pWindow->AddChild(pClose);
    BuildTabs(pWindow, pListener);
    BuildMercenaryButtonPool(pWindow, pListener);
    BuildMercenaryClickAreaPool(pWindow, pListener);
    BuildGearGrids(pWindow, pListener);
    BuildMercenaryPanelPool(pWindow);

    // The window starts hidden; until it is shown, UpdateMercenaryWindow runs just the plates and
    // the challenge parts.
    pWindow->SetVisible(0);
    MoveNodeAfter(pWindow, m_pControlContainer->FindControl(kWindowAnchorId));
    if (m_pInventoryWindow != nullptr) {
        RegisterChildWindow(m_pInventoryWindow, pWindow);
    }
    BuildPlates(*this);
    BuildChallengeWindows(*this);
    g_bMercenaryWindowBuilt = true;
}

void KXFieldScene::UpdateMercenaryWindow(uint32_t now) {
    if (!IsMercenaryWindowBuilt()) {
        return;
    }
    // The plates and the challenge windows have a life of their own beside this window, so they
    // are brought up to date before the test for its being shown.
    RefreshOutPlates();
    UpdateChallengeRoomWindow();
    UpdateChallengeResultWindow();
    UpdateChallengeRequests(now);
    if (!IsMercenaryWindowShown()) {
        return;
    }
    StepChainSynthesis();
    UpdateCollectionHover(now);
    UpdateTacticHover();
    MercenaryWindowState& w = g_MercenaryWindow;
    // The periodic time is an unsigned difference from the last redraw: it comes across the clock's wrap,
    // and the first one is due within one interval wherever the clock stands (the stamp starts at 0).
    if (w.m_bRedraw || now - w.m_dwLastPeriodicRedraw >= kMercenaryRedrawIntervalMs) {
        // The flag is lowered before drawing, so a request raised during the redraw is kept for
        // the next frame.
        w.m_bRedraw = false;
        g_MercenaryTacticHover.m_bDrawn = false;
        w.m_dwLastPeriodicRedraw = now;
        RedrawMercenaryWindow();
    }
}

void RedrawMercenaryWindow() {
    if (!IsMercenaryWindowShown()) {
        return;
    }
    MercenaryWindowState& w = g_MercenaryWindow;
    BeginMercenaryUiFrame();
    ValidateSynthesisSlots();
    const bool bReceived = g_MercenaryState.m_bReceived;
    // The gear grids belong to page 0 without an overlay. In the other cases they are hidden and
    // the chosen slot is dropped; this function never shows them itself.
    if (w.m_nPage != 0 || w.m_nOverlayMode != 0 || !bReceived || !g_MercenaryFlags.m_bMercenaryPart) {
        w.m_nChosenGearSlot = -1;
        SetGearGridsVisible(false);
    }
    const int32_t nCoins = bReceived ? GetMercenaryState()->m_nCoins : 0;
    AddLabel(360, 8, 290, FormatMercenaryText(GetListedText(4328), GetListedTextDefault(4328), nCoins),
             kMercenaryTitleColour, kTextAlignRight, kMercenaryLabelBytes - 1);
    DrawTabs();
    // This is read after DrawTabs, which may have changed the page from 7 to 0.
    const bool bPartOn = IsMercenaryPage(w.m_nPage) ? g_MercenaryFlags.m_bMercenaryPart : g_MercenaryFlags.m_bDollPart;
    if (!bReceived) {
        AddLabel(14, 68, 400, GetListedText(4422), kMercenaryHintColour, kTextAlignLeft, kMercenaryLabelBytes - 1);
    } else if (!bPartOn) {
        AddLabel(14, 68, 600, GetListedText(4421), kMercenaryHintColour, kTextAlignLeft, kMercenaryLabelBytes - 1);
    } else if (w.m_nOverlayMode != 0) {
        DrawMercenaryOverlay();
    } else {
        DrawPage(w.m_nPage);
    }
    // An old notice is not erased, it just stops being drawn. Its removal waits for a redraw, so
    // it can stay a little past 6000 ms, by up to about one redraw interval.
    if (w.m_szNotice[0] != '\0' && GetGameClockMs() - w.m_dwNoticeTime < kMercenaryNoticeMs) {
        AddLabel(14, 544, 672, w.m_szNotice, w.m_dwNoticeColour, kTextAlignLeft, kNoticeShownBytes);
    }
    FlushQueuedRects();
    // Pooled controls that this redraw did not use would otherwise keep showing the content of an
    // earlier one.
    HideUnusedPoolControls();
}

bool KXFieldScene::IsMercenaryWindowOpen() {
    return IsMercenaryWindowShown();
}

void KXFieldScene::CloseMercenaryWindow() {
    MercenaryWindowPanel* pWindow = g_MercenaryWindowControls.m_Window.Get();
    if (pWindow == nullptr) {
        return;
    }
    MercenaryWindowState& w = g_MercenaryWindow;
    // The chain is stepped only while the window is shown, so it is ended here and not left
    // standing half done.
    StopChainSynthesis(kStoppedByYouText);
    w.m_nOverlayMode = 0;
    w.m_nChosenGearSlot = -1;
    // The text-entry box is shared, so it is closed only when its pending code says that it was
    // opened for a mercenary's name.
    if (m_nPendingInputCode == kMercenaryNameInputCode &&
        windowfamily::IsShown(*this, windowfamily::kTextEntryPanelId)) {
        windowfamily::SetShown(*this, windowfamily::kTextEntryPanelId, 0);
        if (m_pControlContainer != nullptr) {
            // Focus goes back to the chat line if that is kept open, and otherwise to nothing.
            SControl* pChat = g_bChatAlwaysOpen != 0 ? windowfamily::Find(*this, chatline::kChatInputId) : nullptr;
            m_pControlContainer->SetFocus(pChat);
        }
        m_nPendingInputCode = 0;
    }
    // The page, the selected mercenary and the list filters are left as they are.
    pWindow->SetVisible(0);
}
