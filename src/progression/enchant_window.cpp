// The enchant window: its build, its buttons and confirm box, bag clicks, closing, the two server messages
// and the per-frame wait and bag dimming.
#include <cstring>

#include "casino/casino_format.h"
#include "core/core_services.h"
#include "field/field_scene.h"
#include "progression/enchant_state.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "trade/trade_services.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Builds the enchant window hidden and runs its exchange with the server. An info message fills
// the kept state and may open the window; bag clicks, Take out and a confirmed enchant then send
// requests and set m_bWaiting, which a reply or the 5000 ms limit clears. Enchanting takes two
// steps: the button opens a confirm box, and the confirm handler tests the state again before it
// sends. BuildEnchantWindow has to run first, since the other handlers do nothing without the
// window.
constexpr int32_t kWindowId = 62520;
constexpr int32_t kCloseId = 62521;
constexpr int32_t kTakeOutId = 62522;
constexpr int32_t kTabFirstId = 62523;
constexpr int32_t kPreviousId = 62526;
constexpr int32_t kNextId = 62527;
constexpr int32_t kEnchantId = 62528;
constexpr int32_t kCancelId = 62529;
constexpr int32_t kPreviewId = 62530;
constexpr int32_t kWindowAnchorId = 6000011;
constexpr int32_t kInventoryWindowId = 589832;
constexpr int32_t kGridKindWindowHooks = 55;
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kSpriteKind = 4;
constexpr uint32_t kTextBackground = 0x77777777;
constexpr uint32_t kDimTint = 0xff606060;
constexpr uint32_t kNormalTint = 0xffffffff;
constexpr float kWidth = 620;
constexpr float kHeight = 470;

constexpr uint32_t kWindowColour = 0xff1e1a16;
constexpr uint32_t kRuleColour = 0xff3a322a;
constexpr uint32_t kGold = 0xfff0c878;
constexpr uint32_t kValue = 0xffe0e0e0;
constexpr uint32_t kHint = 0xffa89f92;
constexpr uint32_t kSuccess = 0xff8cd46a;
constexpr uint32_t kFailure = 0xffff8a7a;
constexpr uint32_t kBar = 0xff5e9a3c;
constexpr uint32_t kBarBack = 0xff2e2822;
constexpr uint32_t kItemFrame = 0xff7a5e36;

// Creates controls under one parent and returns raw pointers for EnchantState to keep; the control
// tree owns the controls. Texts and panels do not take the mouse. Buttons get an id and a
// listener, because OnEnchantControl tells them apart by id.
struct Builder {
    SControl* pParent;
    IEventListener* pListener;

    SText* Text(float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlign = kTextAlignLeft) const {
        auto* p = new SText(kPlainPicture, "", dwColour, fX, fY, fWidth, 16, 0, kTextBackground, 1, nAlign);
        p->m_bTakesMouse = 0;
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
        p->m_bTakesMouse = 0;
        pParent->AddChild(p);
        return p;
    }
};

// Converts a design width to render pixels: with a design width of 1024 and a render width of
// 2048, 620 becomes 1240.
float ScaleDesignX(float f) {
    return f * GetRenderWidth() / g_fDesignWidth;
}

// The current container's cursor comes first and the global one is the fallback; with neither,
// nothing counts as carried.
bool CursorCarries() {
    SControlContainer* pContainer = GetCurrentContainer();
    const SCursor* pCursor =
        pContainer != nullptr && pContainer->m_pCursor != nullptr ? pContainer->m_pCursor : g_pCursor;
    return pCursor != nullptr && pCursor->m_pCarried != nullptr;
}

// The item is looked up again by slot, so no item pointer has to stay valid between frames. The
// slot is forgotten even if no item is found there.
void Undim(EnchantState& s) {
    if (s.m_nDimmedSlot >= 0) {
        if (SGridControlItem* p = GetBagGridItemForSlot(s.m_nDimmedSlot)) {
            p->m_Sprite.m_dwColor = kNormalTint;
        }
    }
    s.m_nDimmedSlot = -1;
}

// The scene's own pointer is preferred to the lookup by id. The result can be null, so callers
// test it.
SControl* Inventory(KXFieldScene& rScene) {
    if (rScene.m_pInventoryWindow != nullptr) {
        return rScene.m_pInventoryWindow;
    }
    return rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(kInventoryWindowId)
                                                 : nullptr;
}

// Right of the inventory, else left of it, else above it at the right edge, else where it already stands.
void PlaceBesideInventory(EnchantWindow& rWindow, const SControl& rInventory) {
    const float fRenderWidth = GetRenderWidth();
    const float fW = rWindow.m_fWidth;
    const float fH = rWindow.m_fHeight;
    const float x = rInventory.m_fX;
    const float y = rInventory.m_fY;
    const float w = rInventory.m_fWidth;
    const float fTop = 0.08f * GetRenderHeight();
    // With a render width of 1280, an inventory at x 300 and 250 wide, and a window 620 wide, 300
    // + 250 + 8 + 620 = 1178 fits, so the window goes to x 558.
    if (x + w + 8 + fW <= fRenderWidth) {
        rWindow.SetPosition(x + w + 8, fTop);
    } else if (x - fW - 8 >= 0) {
        rWindow.SetPosition(x - fW - 8, fTop);
    } else if (y >= fH + 4) {
        rWindow.SetPosition(fRenderWidth - fW - 8, y - fH - 4);
    }
}

void AskEnchant(KXFieldScene& rScene) {
    const int32_t nRefine = EnchantInfoField(kEnchantRefine);
    const int32_t nKept = EnchantInfoField(kEnchantKeptRefine);
    const char* szWords = GetStringById(2859, "kept|goes back to +%d");
    char szWord[96];
    char szPart[96];
    // With refine 9 and kept refine 7 the built-in words give "goes back to +7"; with both at 9
    // they give "kept".
    if (nKept < nRefine) {
        GetListItem(szWords, 1, szPart, sizeof(szPart));
        // The built-in part is cut from the same list position as the looked-up one, so that both
        // expect the same single integer.
        char szDefault[96];
        GetListItem("kept|goes back to +%d", 1, szDefault, sizeof(szDefault));
        FormatDataText(szWord, sizeof(szWord), szPart, szDefault, nKept);
    } else {
        GetListItem(szWords, 0, szPart, sizeof(szPart));
        // Part 0 is shown as it stands; a conversion in it would read an argument that is not there.
        FormatDataText(szWord, sizeof(szWord), szPart, "kept");
    }
    const char* szDefault = "Enchant %s? Its effects will be overwritten and 1 of each enchant orb is used. Refine: %s";
    char szQuestion[400];
    // The item name fills the first %s and the refine words the second, so a replacement for
    // string 2858 must keep that order.
    FormatDataText(szQuestion, sizeof(szQuestion), GetStringById(2858, szDefault), szDefault,
                   GetItemDef(EnchantInfoField(kEnchantItemCode)).m_szName, szWord);
    // No request goes out here; OnEnchantConfirm sends it. Without a box the question is dropped
    // and the state stays as it was.
    if (SMessageBox* pBox = rScene.GetConfirmBox()) {
        pBox->Ask(szQuestion, kEnchantConfirmCode, nullptr);
        pBox->SetVisible(1);
    }
}

} // namespace

void KXFieldScene::BuildEnchantWindow() {
    // The reset comes before the container test, so pointers to controls of an earlier window are
    // dropped even when no new window can be built.
    ResetEnchantWindow();
    if (m_pControlContainer == nullptr) {
        return;
    }
    EnchantState& s = GetEnchantState();
    auto* pRoot = new EnchantWindow(0, 0, kWidth, kHeight, 30, kWindowColour);
    pRoot->SetControlId(kWindowId);
    const Builder b{pRoot, m_pControlContainer.get()};
    const EnchantRowLayout& l = GetEnchantRowLayout(0);

    s.m_pTitle = b.Text(10, 8, 400, kGold);
    b.Button(kCloseId, 578, 3, 36, 28, "X");
    s.m_pItemName = b.Text(62, 40, 400, kGold);
    s.m_pRefineRule = b.Text(62, 58, 560, kSuccess);
    s.m_pEffects = b.Text(62, 76, 560, kHint);
    s.m_pHint = b.Text(62, 52, 560, kHint);
    s.m_pTakeOut = b.Button(kTakeOutId, 510, 42, 92, 22, GetStringById(2842, "Take out"));
    const char* szTabs = GetStringById(2843, "Overview|Values|Top results");
    for (int32_t i = 0; i < 3; ++i) {
        char sz[64];
        GetListItem(szTabs, i, sz, sizeof(sz));
        // The id carries the tab index, which OnEnchantControl recovers by subtraction. The tabs
        // stand at x 14, 118 and 222 with ids 62523 to 62525.
        s.m_apTabs[i] = b.Button(kTabFirstId + i, 14.0f + 104.0f * float(i), 100, 100, 24, sz, 1);
    }
    s.m_pPrevious = b.Button(kPreviousId, 430, 334, 50, 20, "<");
    s.m_pNext = b.Button(kNextId, 556, 334, 50, 20, ">");
    s.m_pSubPageText = b.Text(482, 336, 70, kHint, kTextAlignCentre);
    s.m_pSummary = b.Text(14, 336, 400, kValue);
    for (int32_t j = 0; j < 4; ++j) {
        s.m_apHeaders[j] = b.Text(l.afX[j], 132, l.afWidth[j], kGold, j < 2 ? kTextAlignLeft : kTextAlignRight);
    }
    for (int32_t k = 0; k < kEnchantRowsPerPage; ++k) {
        for (int32_t j = 0; j < 4; ++j) {
            // Nine rows 20 apart run from y 152 to 312, which keeps them above the page buttons at
            // 334. More rows would need the controls below moved.
            s.m_apCells[k][j] = b.Text(l.afX[j], 152.0f + 20.0f * float(k), l.afWidth[j], kValue,
                                       j < 2 ? kTextAlignLeft : kTextAlignRight);
        }
    }
    s.m_pMaterials = b.Text(14, 360, 400, kGold);
    for (int32_t i = 0; i < kEnchantBallKinds; ++i) {
        s.m_apBalls[i] = b.Text(14.0f + 84.0f * float(i), 380, 82, kSuccess);
    }
    s.m_pMessage = b.Text(14, 406, 592, kFailure);
    s.m_pEnchant = b.Button(kEnchantId, 150, 430, 150, 28, GetStringById(2844, "Enchant"));
    s.m_pCancel = b.Button(kCancelId, 320, 430, 110, 28, GetStringById(2845, "Cancel"));
    s.m_pPreview = new SGridControl(-1, 1, 1, 18, 42, kGridItemDesignSize, kGridItemDesignSize, 0);
    s.m_pPreview->SetControlId(kPreviewId);
    s.m_pPreview->m_nGridKind = kGridKindWindowHooks;
    s.m_pPreview->m_bShowEmptyCells = 1;
    s.m_pPreview->SetEventListener(m_pControlContainer.get());
    pRoot->AddChild(s.m_pPreview);
    for (int32_t k = 0; k < kEnchantRowsPerPage; ++k) {
        // Position and size here are only start values, the same for all nine rows.
        s.m_apBarFills[k] = b.Panel(0, 0, 10, 8, kBar);
        s.m_apBarBacks[k] = b.Panel(0, 0, 10, 8, kBarBack);
    }
    b.Panel(14, 40, 38, 38, kItemFrame);
    b.Panel(14, 128, 592, 1, kRuleColour);

    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    m_pControlContainer->AddControl(pRoot);
    // The window stays hidden until OnReceiveEnchantResult gets an info whose open code is 1.
    pRoot->SetVisible(0);
    s.m_Window.Set(pRoot);
    // Sets the window's place among its siblings relative to the anchor; without an anchor it
    // stays where AddControl put it.
    if (SControl* pAnchor = m_pControlContainer->FindControl(kWindowAnchorId)) {
        MoveNodeAfter(pRoot, pAnchor);
    }
}

int32_t KXFieldScene::OnEnchantControl(int32_t nId) {
    EnchantState& s = GetEnchantState();
    if (s.Window() == nullptr) {
        return 1;
    }
    // The cancel button has two meanings: in the outcome view it goes back to the info pages,
    // otherwise it closes the window like the X button.
    if (nId == kCloseId || (nId == kCancelId && !s.m_bOutcomeView)) {
        CloseEnchantWindow();
    } else if (nId == kCancelId) {
        s.m_bOutcomeView = false;
        RefreshEnchantWindow();
    } else if (nId >= kTabFirstId && nId < kTabFirstId + 3) {
        s.m_nPage = nId - kTabFirstId;
        // The sub-page index belongs to the page being left, so the new page starts at its first
        // one.
        s.m_nSubPage = 0;
        RefreshEnchantWindow();
    } else if (nId == kPreviousId || nId == kNextId) {
        s.m_nSubPage += nId == kPreviousId ? -1 : 1;
        RefreshEnchantWindow();
    } else if (nId == kTakeOutId) {
        // A second click while a reply is pending sends nothing. Slot -1 and item code 0 go out
        // because this request names no bag item.
        if (!s.m_bWaiting) {
            s.m_bOutcomeView = false;
            s.m_bWaiting = true;
            SendEnchantRequest(kEnchantTakeOut, -1, 0);
        }
    } else if (nId == kEnchantId) {
        // Leaving the outcome view and refreshing happen even when CanEnchantNow refuses; only the
        // question depends on it.
        s.m_bOutcomeView = false;
        if (CanEnchantNow()) {
            AskEnchant(*this);
        }
        RefreshEnchantWindow();
    }
    return 1;
}

void KXFieldScene::OnEnchantConfirm() {
    EnchantState& s = GetEnchantState();
    // The state may have changed while the confirm box was open, for example through a new info
    // message, so the test made at the button is repeated.
    if (s.Window() == nullptr || !CanEnchantNow()) {
        return;
    }
    s.m_bWaiting = true;
    // Slot and item code come from the kept info at this moment, not from the time the question
    // was asked.
    SendEnchantRequest(kEnchantEnchant, EnchantInfoField(kEnchantSlot), EnchantInfoField(kEnchantItemCode));
    RefreshEnchantWindow();
}

bool KXFieldScene::OnEnchantGridClick(int32_t nGridId, SGridControl* pGrid, int32_t nColumn, int32_t nRow) {
    EnchantState& s = GetEnchantState();
    // Four bag grids, ids 67072 to 67075, cover the 120 slots. A click with an item on the cursor
    // is refused, so dropping an item does not choose one.
    if (!IsEnchantWindowShown() || s.m_bWaiting || nGridId < kEnchantFirstBagGrid ||
        nGridId > kEnchantFirstBagGrid + 3 || pGrid == nullptr || CursorCarries()) {
        return false;
    }
    SGridControlItem* pItem = pGrid->PickItemAt(nColumn, nRow);
    const ItemSlot* pSlot = pItem != nullptr ? pItem->GetItem() : nullptr;
    if (pSlot == nullptr || pSlot->m_nItemCode < 1) {
        return false;
    }
    // Uses the item's own column and row, not the clicked cell. This is the inverse of
    // GetBagGridItemForSlot: second grid, column 2, row 3 gives 30 + 2 + 15 = 47.
    const int32_t nSlot = (nGridId - kEnchantFirstBagGrid) * 30 + pItem->m_nColumn + pItem->m_nRow * 5;
    s.m_bOutcomeView = false;
    s.m_bWaiting = true;
    SendEnchantRequest(kEnchantChoose, nSlot, pSlot->m_nItemCode);
    return true;
}

bool KXFieldScene::IsEnchantWindowOpen() {
    return IsEnchantWindowShown();
}

void KXFieldScene::CloseEnchantWindow() {
    EnchantState& s = GetEnchantState();
    if (!IsEnchantWindowShown()) {
        return;
    }
    // Without a received info there is no interaction to cancel. The flag is cleared further down,
    // so this test has to come first.
    if (s.m_bInfoReceived) {
        SendEnchantRequest(kEnchantCancel, -1, 0);
    }
    s.Window()->SetVisible(0);
    s.m_bWaiting = false;
    // Closes the inventory only if this window opened it. The visibility test matters because
    // ToggleInventory would open it again if the player had already closed it.
    if (s.m_bInventoryOpenedHere) {
        if (SControl* pInventory = Inventory(*this); pInventory != nullptr && pInventory->IsVisible() != 0) {
            ToggleInventory();
        }
    }
    s.m_bInventoryOpenedHere = false;
    s.m_bInfoReceived = false;
    Undim(s);
}

int32_t KXFieldScene::OnReceiveEnchantResult(const uint8_t* pMessage) {
    EnchantState& s = GetEnchantState();
    EnchantWindow* pWindow = s.Window();
    if (pWindow == nullptr || pMessage == nullptr) {
        return 1;
    }
    // Read before the copy below overwrites it; the comparison further down needs the old slot.
    const int32_t nPreviousSlot = EnchantInfoField(kEnchantSlot);
    // Copies a fixed 1392 bytes, header included, so pMessage must point to a complete info
    // message.
    std::memcpy(s.m_abyInfo, pMessage, kEnchantInfoSize);
    const auto nCount = static_cast<int32_t>(GetMsgU32(s.m_abyInfo, kEnchantOutcomeCount));
    // 160 is accepted and 161 is stored as 0. Correcting the kept copy means that code reading the
    // raw field also sees a usable count.
    if (nCount < 0 || nCount > kEnchantMaxOutcomes) {
        WriteLogLine("Enchant info: outcome count %d is outside 0..160, kept as 0\r\n", nCount);
        SetMsgU32(s.m_abyInfo, kEnchantOutcomeCount, 0);
    }
    s.m_bInfoReceived = true;
    s.m_bWaiting = false;
    s.m_nResultCode = EnchantInfoField(kEnchantResult);
    // Ends before the odds are rebuilt. m_bInfoReceived is already true, so closing a shown window
    // also sends a cancel.
    if (s.m_nResultCode == -1) {
        CloseEnchantWindow();
        return 1;
    }
    if (EnchantInfoField(kEnchantOpenCode) == 1) {
        s.m_bOutcomeView = false;
        s.m_nPage = 0;
        s.m_nSubPage = 0;
        s.m_nResultCode = 0;
        // A first position at the right edge, which remains if there is no visible inventory or no
        // place beside or above it.
        pWindow->SetPosition(GetRenderWidth() - ScaleDesignX(kWidth) - 8, 0.08f * GetRenderHeight());
        pWindow->SetVisible(1);
        SControl* pInventory = Inventory(*this);
        if (pInventory != nullptr && pInventory->IsVisible() == 0) {
            ToggleInventory();
            // Set only when the inventory was hidden before, so CloseEnchantWindow leaves open one
            // that the player had opened.
            s.m_bInventoryOpenedHere = true;
        }
        if (pInventory != nullptr && pInventory->IsVisible() != 0) {
            PlaceBesideInventory(*pWindow, *pInventory);
        }
    } else if (EnchantInfoField(kEnchantSlot) != nPreviousSlot) {
        // A different weapon has a different table, so paging starts again. With the same slot,
        // the player keeps the current sub-page.
        s.m_nSubPage = 0;
    }
    // The odds come from the new info, so they are rebuilt before the refresh. This and the
    // preview also run while the window is hidden.
    RebuildEnchantOdds();
    RefreshEnchantItemPreview();
    if (IsEnchantWindowShown()) {
        RefreshEnchantWindow();
    }
    return 1;
}

int32_t KXFieldScene::OnReceiveEnchantState(const uint8_t* pMessage) {
    EnchantState& s = GetEnchantState();
    if (s.Window() == nullptr || pMessage == nullptr) {
        return 1;
    }
    s.m_bWaiting = false;
    std::memcpy(s.m_abyOutcome, pMessage, kEnchantOutcomeSize);
    const int32_t nStatus = EnchantOutcomeField(kEnchantStatus);
    if (nStatus == 1) {
        s.m_bOutcomeView = true;
        s.m_nSubPage = 0;
        s.m_nResultCode = 0;
        // Copies 28 bytes, seven 32-bit counts, from offset 80 of the outcome to 68 of the info.
        // They end at 96, just before the outcome count. CanEnchantNow then sees the orbs left
        // without a new info message.
        std::memcpy(s.m_abyInfo + kEnchantBalls, s.m_abyOutcome + kEnchantBallsLeft, 4 * kEnchantBallKinds);
    } else {
        // Any status other than 1 is kept as the result code, and the current view and sub-page
        // stay as they are.
        s.m_nResultCode = nStatus;
    }
    if (IsEnchantWindowShown()) {
        RefreshEnchantWindow();
    }
    return 1;
}

void KXFieldScene::UpdateEnchantWindow(uint32_t dwNow) {
    EnchantState& s = GetEnchantState();
    if (s.Window() == nullptr) {
        return;
    }
    // The tint is removed and set again on each call, so it follows a changed slot and goes away
    // when the window is hidden or shows the outcome.
    Undim(s);
    if (!IsEnchantWindowShown()) {
        return;
    }
    // Unsigned subtraction survives a clock wrap: a request at 0xfffffff0 and a time of 5000 give
    // 5016, which is over the limit. A gap of exactly 5000 still waits. dwNow must use the same
    // clock as GetGameTimeNow.
    if (s.m_bWaiting && dwNow - s.m_dwLastRequestTime > kEnchantWaitMs) {
        s.m_bWaiting = false;
        RefreshEnchantWindow();
    }
    const int32_t nSlot = EnchantInfoField(kEnchantSlot);
    if (nSlot >= 0 && !s.m_bOutcomeView) {
        // The slot is remembered only if an item was tinted, so Undim has nothing to restore for
        // an empty cell.
        if (SGridControlItem* p = GetBagGridItemForSlot(nSlot)) {
            p->m_Sprite.m_dwColor = kDimTint;
            s.m_nDimmedSlot = nSlot;
        }
    }
}
