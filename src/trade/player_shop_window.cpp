// The player shop window: building the panel and the window over the layout's controls, showing and
// hiding it with the cargo or inventory beside it, opening it, and its 'b' key.
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "field/field_scene.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "trade/player_shop_state.h"
#include "ui/grid_item.h"
#include "ui/item_tooltip.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

constexpr int32_t kPriceBoxId = 565885;
constexpr int32_t kPriceBoxGridId = 565225;
constexpr int32_t kTitleId = 6810069;
constexpr int32_t kFrameFirstId = 6220011; // .. 6220015
constexpr int32_t kCloseButtonId = 6000163;
constexpr int32_t kPrevPageId = 6010060;
constexpr int32_t kNextPageId = 6010061;
constexpr int32_t kAllListingsTabId = 6000063;
constexpr int32_t kCargoSideId = 812;
constexpr int32_t kCargoSideId2 = 813;
constexpr int32_t kHudProbeId = 65672;
constexpr int32_t kNpcShopWindowId = 65692;
constexpr int32_t kCharacterWindowId = 65696;
constexpr int32_t kSkillWindowId = 65567;
constexpr int32_t kShopHiddenId = 65879;
constexpr int32_t kShopHiddenId2 = 65602;
constexpr int32_t kInventoryWindowId = 589832;
constexpr int32_t kGridKindBrowsing = 29;
constexpr int32_t kGridKindShop = 10;
constexpr int32_t kGridKindCargo = 2;
// OpenPlayerShop compares cargo items with exactly this colour and sets matches back to
// kPlainTint, so an item marked with another shade would keep its mark.
constexpr uint32_t kInShopTint = 0xffff0000;
constexpr uint32_t kPlainTint = 0xffffffff;
// Design units, scaled by PlaceAt. Cargo and inventory share this one spot, so ShowPlayerShop
// shows only one of them at a time.
constexpr float kSideX = 575.0f;
constexpr float kSideY = 1.0f;
// The HUD controls the shown shop takes the place of.
constexpr int32_t kHudControls[] = {65672, 65667, 65944, 65943, 65677,  65678,  65679, 65680,
                                    65673, 65674, 65675, 65676, 131072, 131073, 131074};
// The order is the left to right order of the tabs: BuildPlayerShopWindow takes the index as the
// column, so 6000063 at index 3 lands at x = 15 + 90 * 3 = 285.
constexpr int32_t kTabIds[] = {6000060, 6000061, 6000062, 6000063, 6000064, 6002211};

// Screen pixels per design unit. Multiply to go from design to screen, divide to go back; a render
// width twice the design width gives 2.
float ScaleX() {
    return GetRenderWidth() / g_fDesignWidth;
}
float ScaleY() {
    return GetRenderHeight() / g_fDesignHeight;
}

// Accepts null so that callers can pass a FindControl result straight in, whether or not the
// layout has the control.
void SetShown(SControl* p, int32_t bShown) {
    if (p != nullptr) {
        p->SetVisible(bShown);
    }
}

// Places a control at a design position.
void PlaceAt(SControl* p, float fX, float fY) {
    if (p != nullptr) {
        p->SetPosition(fX * ScaleX(), fY * ScaleY());
    }
}

// The array reference fixes the length at kFieldBagPages. The cargo grids are passed here too, so
// both arrays must keep that same length to compile.
void SetGridKind(SGridControl* const (&apGrids)[kFieldBagPages], int32_t nKind) {
    for (SGridControl* p : apGrids) {
        if (p != nullptr) {
            p->m_nGridKind = nKind;
        }
    }
}

// Replaces a button of the layout by a flat button with its caption and id at a design rectangle; nothing
// when the layout has no such control.
void RetireToFlatButton(SControlContainer& rControls, SControl& rWindow, int32_t nId, float fX, float fY, float fW,
                        float fH, const char* szCaption, int32_t nStyle) {
    SControl* pOld = rControls.FindControl(nId);
    if (pOld == nullptr) {
        return;
    }
    // Zero filled, and both copies below stop one byte short, so the text stays terminated even
    // when the source fills the buffer.
    char szText[kSpriteTextBytes] = {};
    if (szCaption != nullptr) {
        // A given caption wins; with a null one the old panel's own text is carried over, which is
        // how the tabs keep their names.
        std::strncpy(szText, szCaption, sizeof(szText) - 1);
    } else if (auto* pPanel = dynamic_cast<SPanel*>(pOld); pPanel != nullptr) {
        std::memcpy(szText, pPanel->m_Sprite.m_szText, sizeof(szText) - 1);
    }
    // The old control stays in the tree, hidden and without its id, so that a later lookup of nId
    // has only the new button to find.
    pOld->SetVisible(0);
    pOld->SetControlId(0);
    auto* pButton = new SFlatButton(fX, fY, fW, fH, szText, nStyle);
    pButton->SetControlId(nId);
    pButton->SetEventListener(&rControls);
    rWindow.AddChild(pButton);
}

// One column of rows, each a whole-width cell; the old cells and items go.
void ReshapeSaleGrid(SGridControl& rGrid, float fX, float fY, float fWidth, float fRowHeight, int32_t nRows) {
    // Emptied while the grid still has its old shape; the cell map and the row count are replaced
    // further down.
    rGrid.Clear();
    for (SpriteDesc& r : rGrid.m_vCellSprites) {
        // Sprites are taken out of the queues by address, so this has to come before the assign
        // below overwrites or reallocates them. Otherwise a queue could keep a pointer to a dead
        // sprite.
        UnqueueFromLiveContainers(&r);
    }
    rGrid.m_nColumns = 1;
    rGrid.m_nRows = nRows;
    // Map and sprites hold one entry per row because there is a single column; both must change
    // together with m_nColumns and m_nRows.
    rGrid.m_vCellMap.assign(size_t(nRows), 0);
    rGrid.m_vCellSprites.assign(size_t(nRows), SpriteDesc{});
    for (int32_t i = 0; i < nRows; ++i) {
        SpriteDesc& r = rGrid.m_vCellSprites[size_t(i)];
        r.Reset();
        r.Init(kSpriteKindStretched, kGridCellPicture, 0.0f, 0.0f, fWidth * ScaleX(), fRowHeight * ScaleY(), 0,
               0xffffffff);
        // The frame number is the row index, which tells the rows apart.
        r.m_nFrame = i;
    }
    rGrid.SetPosition(fX * ScaleX(), fY * ScaleY());
    rGrid.SetSize(fWidth * ScaleX(), fRowHeight * float(nRows) * ScaleY());
}

} // namespace

// Has to run before BuildPlayerShopWindow, which reads the window, panel and grid pointers found
// here. A pointer stays null when the layout lacks the control or, for the grid, when it has
// another type.
void KXFieldScene::BuildPlayerShopPanel() {
    SControlContainer* pControls = m_pControlContainer.get();
    if (pControls == nullptr) {
        return;
    }
    m_pPrizeCountdownText =
        new SText(-2, "00 : 00", 0xff00ff00, g_fDesignWidth * 0.5f - 42.0f, 30.0f, 200.0f, 16.0f, 0, 0x77777777, 1, 0);
    m_pPrizeCountdownText->SetVisible(0);
    pControls->AddControl(m_pPrizeCountdownText);

    // The panel's rectangle is the window's once the shop shows.
    auto* pPanel = new CapeLeilaoStore("", 160.0f, 80.0f, 560.0f * ScaleX(), 420.0f * ScaleY());
    pPanel->m_Sprite.m_nPicture = 759;
    pPanel->m_bTakesMouse = 0;
    pPanel->m_nControlId = kPlayerShopPanelId;
    pPanel->Show(0, 0);
    pControls->AddControl(pPanel);
    m_pPlayerShopPanel = pPanel;

    m_pPlayerShopWindow = pControls->FindControl(kPlayerShopWindowControlId);
    SetShown(m_pPlayerShopWindow, 0);
    m_pPlayerShopGrid = dynamic_cast<SGridControl*>(pControls->FindControl(kPlayerShopGridId));
    if (m_pPlayerShopGrid != nullptr) {
        m_pPlayerShopGrid->m_bShowEmptyCells = 1;
        m_pPlayerShopGrid->m_nGridKind = kGridKindBrowsing;
        m_pPlayerShopGrid->Clear();
    }
    if (auto* pBoxGrid = dynamic_cast<SGridControl*>(pControls->FindControl(kPriceBoxGridId)); pBoxGrid != nullptr) {
        pBoxGrid->m_nGridKind = kGridKindBrowsing;
        pBoxGrid->Clear();
    }
    m_pPlayerShopPriceBox = pControls->FindControl(kPriceBoxId);
    if (m_pPlayerShopPriceBox != nullptr) {
        m_pPlayerShopPriceBox->SetVisible(0);
        // Puts the box left of and above the centre. On an 800 by 600 screen, a box of 200 by 100
        // goes to x = 400 - 160 = 240 and y = 300 - 150 = 150.
        m_pPlayerShopPriceBox->SetPosition(GetRenderWidth() * 0.5f - m_pPlayerShopPriceBox->m_fWidth * 0.8f,
                                           GetRenderHeight() * 0.5f - m_pPlayerShopPriceBox->m_fHeight * 1.5f);
    }
}

void KXFieldScene::BuildPlayerShopWindow() {
    SControlContainer* pControls = m_pControlContainer.get();
    // The cast gives null both for a missing window and for one that is not a panel, so the single
    // test below covers both.
    auto* pWindow = dynamic_cast<SPanel*>(m_pPlayerShopWindow);
    if (pControls == nullptr || pWindow == nullptr) {
        return;
    }
    if (m_pPlayerShopPanel != nullptr) {
        // Drawn and hit just after the window.
        m_pPlayerShopPanel->Unlink();
        pWindow->InsertAfter(m_pPlayerShopPanel);
        m_pPlayerShopPanel->SetPicture(-2);
        m_pPlayerShopPanel->m_Sprite.m_dwColor = 0;
    }
    // Back to design units, since the literals combined with them below are design units too: a
    // window 1120 pixels wide at scale 2 gives 560.
    const float fW = pWindow->m_fWidth / ScaleX();
    const float fH = pWindow->m_fHeight / ScaleY();
    MakePanelFixed(pWindow);
    RegisterTopWindow(pWindow);
    if (auto* pTitle = dynamic_cast<SText*>(pControls->FindControl(kTitleId)); pTitle != nullptr) {
        pTitle->SetTextColor(0xfff0c878);
        // Only y is set anew; m_fX is already in pixels and therefore goes in without scaling.
        pTitle->SetPosition(pTitle->m_fX, 8.0f * ScaleY());
    }
    for (int32_t nId = kFrameFirstId; nId < kFrameFirstId + 5; ++nId) {
        if (auto* pFrame = dynamic_cast<SPanel*>(pControls->FindControl(nId)); pFrame != nullptr) {
            pFrame->SetPicture(-2);
            pFrame->m_Sprite.m_dwColor = 0xff25201a;
        }
    }
    // Tabs are 80 wide at a step of 90, leaving gaps of 10: the first starts at 15 and the last at
    // 465. The null caption keeps each tab's own text.
    for (int k = 0; k < 6; ++k) {
        RetireToFlatButton(*pControls, *pWindow, kTabIds[k], 15.0f + 90.0f * float(k), fH - 32.0f, 80.0f, 24.0f,
                           nullptr, 1);
    }
    // Measured from the right edge: starting at fW - 36 with a width of 28 leaves a margin of 8.
    RetireToFlatButton(*pControls, *pWindow, kCloseButtonId, fW - 36.0f, 5.0f, 28.0f, 22.0f, "X", 0);
    RetireToFlatButton(*pControls, *pWindow, kPrevPageId, 238.0f, 358.0f, 36.0f, 24.0f, "<", 0);
    RetireToFlatButton(*pControls, *pWindow, kNextPageId, 368.0f, 358.0f, 36.0f, 24.0f, ">", 0);
    if (m_pPlayerShopGrid != nullptr) {
        // Starting at 12 with a width of fW - 24 leaves 12 units free on either side.
        ReshapeSaleGrid(*m_pPlayerShopGrid, 12.0f, 70.0f, fW - 24.0f, 34.0f, kPlayerShopEntriesPerPage);
    }
    auto* pFrame = new SFlatWindow(0.0f, 0.0f, fW, fH, 30.0f, 0xff1e1a16);
    // The frame covers the whole window, so it must not take the mouse from the buttons and the
    // grid lying in the same rectangle.
    pFrame->m_bTakesMouse = 0;
    pWindow->AddChild(pFrame);
}

// Shows the shop for nShow 1 and puts the normal field state back for 0. nWithCargo matters only
// when showing: 1 sets the cargo beside the shop, other values the inventory. Grid kinds changed
// on the way in are restored on the way out, so the two halves must be kept in step.
void KXFieldScene::ShowPlayerShop(int32_t nShow, int32_t nWithCargo) {
    g_nHoveredItemCode = -1;
    if (m_pPlayerShopPanel != nullptr) {
        m_pPlayerShopPanel->Show(nShow, 1);
        // Slots are emptied only on hiding, and before the early return below, so this happens
        // even when the window or grid was not found.
        if (nShow == 0) {
            for (int32_t i = 0; i < kPlayerShopEntryCount; ++i) {
                m_pPlayerShopPanel->ClearSlot(i);
            }
        }
    }
    SControlContainer* pControls = m_pControlContainer.get();
    if (pControls == nullptr || m_pPlayerShopWindow == nullptr || m_pPlayerShopGrid == nullptr) {
        return;
    }
    auto fnFind = [pControls](int32_t nId) { return pControls->FindControl(nId); };
    SControl* pSide = fnFind(kCargoSideId);
    SControl* pSide2 = fnFind(kCargoSideId2);
    m_pPlayerShopWindow->SetVisible(nShow);
    if (m_pPlayerShopPanel != nullptr) {
        // The panel takes the window's rectangle on each call, so it follows the window if that
        // was moved or resized since.
        m_pPlayerShopPanel->SetPosition(m_pPlayerShopWindow->m_fX, m_pPlayerShopWindow->m_fY);
        m_pPlayerShopPanel->SetSize(m_pPlayerShopWindow->m_fWidth, m_pPlayerShopWindow->m_fHeight);
    }
    m_nPlayerShopActionTime = GetGameTimeNow();
    // One HUD control stands for the whole set: when it is not in the layout, none of the others
    // is touched.
    if (fnFind(kHudProbeId) != nullptr) {
        for (int32_t nId : kHudControls) {
            SetShown(fnFind(nId), nShow == 1 ? 0 : 1);
        }
    }
    SControl* pCargo = fnFind(kFieldCargoWindowId);
    SControl* pInventory = fnFind(kInventoryWindowId);
    SControl* pNpcShop = fnFind(kNpcShopWindowId);
    if (nShow == 1) {
        if (g_pCursor != nullptr) {
            // A drag in progress ends before the windows and grid kinds under it change.
            g_pCursor->EndDrag();
        }
        SetShown(fnFind(kCharacterWindowId), 0);
        SetShown(fnFind(kSkillWindowId), 0);
        SetShown(fnFind(kShopHiddenId), 0);
        SetShown(fnFind(kShopHiddenId2), 0);
        if (nWithCargo == 1) {
            SetShown(pCargo, 1);
            SetShown(pInventory, 0);
            SetShown(pNpcShop, 0);
            PlaceAt(pInventory, kSideX, kSideY);
            PlaceAt(pCargo, kSideX, kSideY);
            SetShown(pSide, 1);
            SetShown(pSide2, 1);
        } else {
            SetShown(pCargo, 0);
            SetShown(pNpcShop, 0);
            SetShown(pSide, 0);
            SetShown(pSide2, 0);
            // The bag grids change kind only in this branch; with the cargo beside the shop they
            // keep the kind they had.
            SetGridKind(m_apBagGrids, kGridKindShop);
            SetShown(pInventory, 1);
            PlaceAt(pInventory, kSideX, kSideY);
            PlaceAt(pCargo, kSideX, kSideY);
            SetEquipmentGridKind(0);
        }
        SetGridKind(m_apCargoGrids, kGridKindShop);
        // Showing ends here; everything below is the hiding half.
        return;
    }
    if (m_pMyHuman != nullptr) {
        m_pMyHuman->m_szShopTitle[0] = '\0';
        if (SText* pSign = m_pMyHuman->m_pShopSignText.Get(); pSign != nullptr) {
            pSign->SetText("", 0);
        }
    }
    // Must be tested before the inventory is hidden below. Afterwards the condition would always
    // fail, and the bag and equipment grids would stay in their shop kind.
    if (pInventory != nullptr && pInventory->IsVisible() != 0) {
        SetGridKind(m_apBagGrids, 0);
        SetEquipmentGridKind(1);
    }
    SetShown(pInventory, 0);
    SetShown(pCargo, 0);
    SetShown(pNpcShop, 0);
    SetGridKind(m_apCargoGrids, kGridKindCargo);
    pControls->SetFocus(nullptr);
    // A plain byte wipe, so the table type must stay free of members that own memory or have
    // constructors.
    std::memset(&m_PlayerShopTable, 0, sizeof(m_PlayerShopTable));
    ResetGridMode();
}

// Only -1 opens the shop with the cargo beside it; any other mode opens it with the inventory.
void KXFieldScene::OpenPlayerShop(int32_t nMode) {
    if (nMode != -1) {
        ShowPlayerShop(1, 0);
        return;
    }
    ShowPlayerShop(1, 1);
    for (SGridControl* pGrid : m_apCargoGrids) {
        // The null test sits in the loop condition, so a missing grid ends its loop at once and
        // the next grid is still handled.
        for (int32_t i = 0; pGrid != nullptr && i < pGrid->m_nItemCount; ++i) {
            if (SGridControlItem* pItem = pGrid->m_apItems[i];
                pItem != nullptr && pItem->m_Sprite.m_dwColor == kInShopTint) {
                pItem->m_Sprite.m_dwColor = kPlainTint;
            }
        }
    }
    if (m_pControlContainer != nullptr) {
        // ShowPlayerShop returns early when the window or grid is missing; the cargo window still
        // gets its place here.
        PlaceAt(m_pControlContainer->FindControl(kFieldCargoWindowId), kSideX, kSideY);
    }
}

// True means the key is used up. That holds for 'b' and 'B' even when there is no shop window;
// every other key is left to others.
bool KXFieldScene::OnPlayerShopKey(int32_t nChar, int32_t) {
    if (nChar != 'b' && nChar != 'B') {
        return false;
    }
    // The auction is asked first, and a nonzero answer keeps the shop's tab from being opened by
    // the same key press.
    if (ToggleAuctionFromShopKey() != 0) {
        return true;
    }
    if (m_pPlayerShopWindow != nullptr) {
        // Opens or reloads the all-listings tab; the key never closes the shop.
        OnControlEvent(kAllListingsTabId, 0);
    }
    return true;
}
