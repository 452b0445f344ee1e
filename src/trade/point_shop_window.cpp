// The point shop window's controls: built once hidden when the field scene starts, then only filled,
// shown and hidden by the views. Later children lie behind earlier ones, so backgrounds come last.
#include <cstdio>
#include <initializer_list>

#include "field/field_scene.h"
#include "fieldtools/listed_texts.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "trade/auction_texts.h"
#include "trade/player_shop_state.h"
#include "trade/point_shop_state.h"
#include "trade/preview_tryon.h"
#include "trade/trade_services.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Creates the shop's controls under one hidden root and gives the views helpers to fill, show and
// hide them. KXFieldScene::BuildPointShopWindow makes the root and passes it to the Build
// functions, which store each control's pointer in the shared PointShopControls table. The
// visibility functions later walk that table, so a control missing from their lists keeps its
// state when the view changes. The order of the Build calls decides depth, which is why the
// coloured panels have their own pass after the texts, grids and buttons. Coordinates are laid out
// for a root of 760 by 480.
constexpr uint32_t kRootColour = 0xFF1E1A16;
constexpr float kRootWidth = 760.0f;
constexpr float kRootHeight = 480.0f;
constexpr float kRootStyle = 30.0f;
constexpr int32_t kPlainPicture = -2;
constexpr int32_t kPreviewPicture = -31100;
constexpr int32_t kFlatSpriteKind = 4;
constexpr int32_t kDisplayGridKind = 55;

constexpr uint32_t kGold = 0xFFF0C878;
constexpr uint32_t kWhite = 0xFFF2EEE6;
constexpr uint32_t kGrey = 0xFFA89F92;
constexpr uint32_t kHelp = 0xFFE0E0E0;
constexpr uint32_t kDescription = 0xFFBFB5A5;
constexpr uint32_t kCard = 0xFF25201A;

// Hands the new button to its parent through AddChild and returns a plain pointer for later
// filling and toggling. Nothing in this file deletes the control. The id tells the listener which
// button an event came from, so it has to be unique within the window.
SFlatButton* NewPointShopButton(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY, float fW,
                                float fH, const char* szCaption, int32_t nStyle) {
    auto* p = new SFlatButton(fX, fY, fW, fH, szCaption, nStyle);
    p->SetControlId(nId);
    p->SetEventListener(pListener);
    pParent->AddChild(p);
    return p;
}

SGridControl* NewPointShopGrid(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY,
                               float fSize) {
    // A grid of one column and one row, so it holds a single item icon; SetPointShopIcon empties
    // it before putting in another.
    auto* p = new SGridControl(-1, 1, 1, fX, fY, fSize, fSize, 0);
    p->m_nGridKind = kDisplayGridKind;
    p->SetControlId(nId);
    p->SetEventListener(pListener);
    pParent->AddChild(p);
    return p;
}

// A button without picture or caption that turns a whole card into one click target. It is added
// after the card's icon, so the icon lies in front and gets the mouse first.
SButton* NewPointShopHitArea(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY, float fW,
                             float fH) {
    auto* p = new SButton(kPlainPicture, fX, fY, fW, fH, 0, 1, "");
    // Drops the hover text object so that pointing at the card brings up no tooltip from the area
    // itself.
    p->m_pHoverText.reset();
    p->SetControlId(nId);
    p->SetEventListener(pListener);
    pParent->AddChild(p);
    return p;
}

SPanel* NewPointShopPanel(SControl* pParent, float fX, float fY, float fW, float fH, uint32_t dwColour) {
    auto* p = new SPanel(kPlainPicture, fX, fY, fW, fH, dwColour, kFlatSpriteKind);
    // Panels are decoration. With the mouse flag off, a click on a card's background or badge is
    // left to the hit area that shares its rectangle.
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

SText* NewPointShopText(SControl* pParent, float fX, float fY, float fW, uint32_t dwColour, int32_t nAlignment) {
    auto* p = new SText(kPlainPicture, "", dwColour, fX, fY, fW, 16, 0, 0x77777777, 1, nAlignment);
    // Texts lie in front of the hit areas, so they must not take the mouse, or clicking a name or
    // price would miss the card.
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// Writes the caption of tab i into the caller's buffer, cut to uSize by snprintf for tab 10. The
// bar-separated string has ten fields, for tabs 0 to 9, so tab 10 needs its own source. Adding a
// tab in the middle means moving this special case and the matching id choice in BuildHeader.
void TabCaption(int32_t i, char* szOut, size_t uSize) {
    if (i == 10) {
        std::snprintf(szOut, uSize, "%s", GetListedText(4424));
        return;
    }
    PickTextField(GetStringById(2310, "Home|Featured|Consumables|Level up|PVP|Mounts|Dyes|Costumes|Skill effects|"
                                      "Normal effects"),
                  i, szOut, uSize);
}

struct Rect {
    float x, y, w, h;
};
// One large banner on the left and two small ones stacked on the right. The small ones are 72 high
// with a gap of 6, and 72 + 6 + 72 gives the 150 of the large one. BuildHome and BuildBackgrounds
// both read these rectangles, so a banner's contents and its background move together.
constexpr Rect kBanners[kPointShopFeatured] = {{10, 66, 470, 150}, {486, 66, 264, 72}, {486, 144, 264, 72}};
// Runs parallel to kBanners: entry b colours the banner with rectangle b.
constexpr uint32_t kBannerColours[kPointShopFeatured] = {0xFF1B2633, 0xFF2E2414, 0xFF2C1A24};

// Builds the controls that belong to neither view. SetPointShopHomeVisible and
// SetPointShopPageVisible leave them alone, so the title, balance, tabs and status text stay as
// they are when the view switches.
void BuildHeader(SControl* pRoot, IEventListener* pL, PointShopControls& c) {
    c.pTitle = NewPointShopText(pRoot, 10, 8, 200, kGold, 0);
    c.pBalance = NewPointShopText(pRoot, 360, 8, 240, kWhite, 2);
    c.pTopUp = NewPointShopButton(pRoot, pL, kPointShopTopUpId, 610, 3, 100, 26, GetStringById(2313, "+ Top-up"), 0);
    c.pClose = NewPointShopButton(pRoot, pL, kPointShopCloseButtonId, 716, 3, 36, 26, "X", 0);
    for (int i = 0; i < kPointShopTabs; ++i) {
        char szCaption[64];
        TabCaption(i, szCaption, sizeof(szCaption));
        // Tabs 0 to 9 have consecutive ids, while tab 10 has a separate one, so an event handler
        // can't get its index by subtracting the first tab id. Tabs are 68 apart and 64 wide: tab
        // 10 starts at 690 and ends at 754, just inside the root.
        const int32_t nId = i == 10 ? kPointShopCompanionsTabId : kPointShopTabFirstId + i;
        c.apTabs[i] = NewPointShopButton(pRoot, pL, nId, 10.0f + 68.0f * float(i), 36, 64, 24, szCaption, 1);
    }
    c.pStatus = NewPointShopText(pRoot, 10, 216, 478, kGrey, 1);
}

void BuildCells(SControl* pRoot, IEventListener* pL, PointShopControls& c) {
    for (int i = 0; i < kPointShopCellsShown; ++i) {
        // Four cells to a row, 121 apart across and 125 down. Cells are 114 by 118, which leaves a
        // gap of 7 both ways. Cell 5 is column 1 of row 1, at 131, 191. BuildBackgrounds repeats
        // this formula, so both have to change together.
        const float X = 10.0f + 121.0f * float(i % 4);
        const float Y = 66.0f + 125.0f * float(i / 4);
        PointShopCell& r = c.aCells[i];
        r.pBadgeText = NewPointShopText(pRoot, X + 2, Y + 2, 40, kWhite, 0);
        r.pName1 = NewPointShopText(pRoot, X + 2, Y + 70, 110, kWhite, 1);
        r.pName2 = NewPointShopText(pRoot, X + 2, Y + 85, 110, kWhite, 1);
        r.pPrice = NewPointShopText(pRoot, X + 2, Y + 100, 110, kGold, 1);
        // Grid and area ids each run in step with the cell index, so subtracting the first id
        // gives the cell that was clicked, whether the mouse hit the icon or the area around it.
        r.pIcon = NewPointShopGrid(pRoot, pL, kPointShopFirstCellGridId + i, X + 29, Y + 10, 56);
        r.pArea = NewPointShopHitArea(pRoot, pL, kPointShopFirstCellAreaId + i, X, Y, 114, 118);
    }
}

void BuildDetail(SControl* pRoot, IEventListener* pL, PointShopControls& c) {
    c.pPageBack = NewPointShopButton(pRoot, pL, kPointShopPageBackId, 160, 446, 44, 24, "<", 0);
    c.pPageCounter = NewPointShopText(pRoot, 208, 450, 80, kWhite, 1);
    c.pPageForward = NewPointShopButton(pRoot, pL, kPointShopPageForwardId, 292, 446, 44, 24, ">", 0);
    c.pDetailIcon = NewPointShopGrid(pRoot, pL, kPointShopDetailGridId, 591, 76, 64);
    c.pDetailName = NewPointShopText(pRoot, 504, 146, 238, kGold, 1);
    for (int k = 0; k < kPointShopHelpLines; ++k) {
        c.apHelp[k] = NewPointShopText(pRoot, 506, 168.0f + 16.0f * float(k), 234, kHelp, 0);
    }
    // Row positions are listed by hand because the gaps differ: the space between 348 and 392
    // leaves room for the quick quantity buttons at 372.
    constexpr float kRowY[kPointShopDetailRows] = {306, 324, 348, 392, 410};
    for (int k = 0; k < kPointShopDetailRows; ++k) {
        c.apRowLabels[k] = NewPointShopText(pRoot, 506, kRowY[k], 120, kGrey, 0);
        // Row 2 is the quantity. Its value is 50 wide and runs from 662 to 712, so it fits between
        // the minus button, which ends at 660, and the plus button, which starts at 714.
        c.apRowValues[k] = k == 2 ? NewPointShopText(pRoot, 662, kRowY[k], 50, kWhite, 1)
                                  : NewPointShopText(pRoot, 620, kRowY[k], 120, kGold, 2);
    }
    c.pQuantityLess = NewPointShopButton(pRoot, pL, kPointShopQuantityLessId, 634, 344, 26, 24, "-", 0);
    c.pQuantityMore = NewPointShopButton(pRoot, pL, kPointShopQuantityMoreId, 714, 344, 26, 24, "+", 0);
    constexpr const char* kQuantityCaptions[3] = {"1", "5", "10"};
    for (int k = 0; k < 3; ++k) {
        // The id offset k is the button's position, not the amount: the button captioned 10 has
        // the first quantity id plus 2.
        c.apQuantity[k] = NewPointShopButton(pRoot, pL, kPointShopQuantityFirstId + k, 634.0f + 36.0f * float(k), 372,
                                             32, 22, kQuantityCaptions[k], 0);
    }
    c.pBuy = NewPointShopButton(pRoot, pL, kPointShopBuyButtonId, 506, 434, 234, 28, GetStringById(2315, "Buy"), 0);
}

void BuildHome(SControl* pRoot, IEventListener* pL, PointShopControls& c) {
    // Added before the banner hit areas, because it lies inside the first banner. Placed later it
    // would be behind that banner's area and the area would get its clicks.
    c.pBuyNow = NewPointShopButton(pRoot, pL, kPointShopBuyNowId, 26, 178, 100, 26, GetStringById(2317, "Buy now"), 0);
    c.apBannerLines[0] = NewPointShopText(pRoot, 26, 124, 320, kDescription, 0);
    c.apBannerLines[1] = NewPointShopText(pRoot, 26, 140, 320, kDescription, 0);
    for (int b = 0; b < kPointShopFeatured; ++b) {
        const Rect& r = kBanners[b];
        // The first banner has its own offsets and icon size. Its price starts at 10 + 130 = 140,
        // to the right of the Buy now button, which ends at 126.
        const bool bBig = b == 0;
        PointShopBanner& rBanner = c.aBanners[b];
        rBanner.pLabel = NewPointShopText(pRoot, r.x + 16, r.y + (bBig ? 12 : 8), 200, kGold, 0);
        rBanner.pName = NewPointShopText(pRoot, r.x + 16, r.y + (bBig ? 34 : 28), bBig ? 320 : 180, kWhite, 0);
        rBanner.pPrice = NewPointShopText(pRoot, r.x + (bBig ? 130 : 16), r.y + (bBig ? 117 : 48), 180, kGold, 0);
        const float s = bBig ? 96 : 52;
        // The icon is set in from the right edge and centred vertically. For the large banner that
        // is 10 + 470 - 96 - 36 = 348 across and 66 + (150 - 96) / 2 = 93 down; for the first
        // small one it is 686 and 76.
        rBanner.pIcon = NewPointShopGrid(pRoot, pL, kPointShopFirstBannerGridId + b, r.x + r.w - s - (bBig ? 36 : 12),
                                         r.y + (r.h - s) / 2, s);
        rBanner.pArea = NewPointShopHitArea(pRoot, pL, kPointShopFirstBannerAreaId + b, r.x, r.y, r.w, r.h);
    }
    c.pHotTitle = NewPointShopText(pRoot, 10, 226, 120, kGold, 0);
    c.pHotSubtitle = NewPointShopText(pRoot, 120, 226, 300, kGrey, 0);
    for (int i = 0; i < kPointShopHot; ++i) {
        // Cards are 93 apart and 87 wide, which leaves a gap of 6. BuildBackgrounds uses the same
        // step for the panels behind them.
        const float X = 10.0f + 93.0f * float(i);
        PointShopHotCard& r = c.aHot[i];
        r.pRank = NewPointShopText(pRoot, X + 4, 249, 20, kGold, 0);
        r.pName1 = NewPointShopText(pRoot, X + 2, 298, 83, kWhite, 1);
        r.pName2 = NewPointShopText(pRoot, X + 2, 312, 83, kWhite, 1);
        r.pPrice = NewPointShopText(pRoot, X + 2, 330, 83, kGold, 1);
        r.pIcon = NewPointShopGrid(pRoot, pL, kPointShopFirstHotGridId + i, X + 23, 254, 40);
        r.pArea = NewPointShopHitArea(pRoot, pL, kPointShopFirstHotAreaId + i, X, 246, 87, 104);
    }
    c.pSaleTitle = NewPointShopText(pRoot, 10, 358, 120, kGold, 0);
    c.pSaleSubtitle = NewPointShopText(pRoot, 120, 358, 300, kGrey, 0);
    for (int j = 0; j < kPointShopSaleShown; ++j) {
        const float X = 10.0f + 186.0f * float(j);
        PointShopSaleCard& r = c.aSale[j];
        r.pDiscount = NewPointShopText(pRoot, X + 1, 379, 42, kWhite, 1);
        r.pName = NewPointShopText(pRoot, X + 56, 388, 122, kWhite, 0);
        r.pPriceLine = NewPointShopText(pRoot, X + 56, 408, 122, kGold, 0);
        r.pEndLine = NewPointShopText(pRoot, X + 56, 428, 122, kGrey, 0);
        r.pIcon = NewPointShopGrid(pRoot, pL, kPointShopFirstSaleGridId + j, X + 8, 402, 40);
        r.pArea = NewPointShopHitArea(pRoot, pL, kPointShopFirstSaleAreaId + j, X, 378, 180, 76);
    }
}

// Runs after the functions that add texts, icons and hit areas, so that the panels come out behind
// them. Within a card the front panel is added first: badge, then background, then frame. Swapping
// badge and background would cover the badge.
void BuildBackgrounds(SControl* pRoot, PointShopControls& c) {
    for (int j = 0; j < kPointShopSaleShown; ++j) {
        const float X = 10.0f + 186.0f * float(j);
        c.aSale[j].pBadge = NewPointShopPanel(pRoot, X, 378, 44, 18, 0xFFA8432E);
        c.aSale[j].pBackground = NewPointShopPanel(pRoot, X, 378, 180, 76, kCard);
    }
    for (int i = 0; i < kPointShopHot; ++i) {
        c.aHot[i].pBackground = NewPointShopPanel(pRoot, 10.0f + 93.0f * float(i), 246, 87, 104, kCard);
    }
    for (int b = 0; b < kPointShopFeatured; ++b) {
        const Rect& r = kBanners[b];
        c.aBanners[b].pBackground = NewPointShopPanel(pRoot, r.x, r.y, r.w, r.h, kBannerColours[b]);
    }
    for (int i = 0; i < kPointShopCellsShown; ++i) {
        const float X = 10.0f + 121.0f * float(i % 4);
        const float Y = 66.0f + 125.0f * float(i / 4);
        c.aCells[i].pBadge = NewPointShopPanel(pRoot, X, Y, 44, 18, 0xFF5E8E3A);
        c.aCells[i].pBackground = NewPointShopPanel(pRoot, X, Y, 114, 118, kCard);
        // The frame is 2 larger than the cell on each side and lies behind the background, so it
        // shows as a gold border 2 wide: 114 + 4 = 118 and 118 + 4 = 122.
        c.aCells[i].pFrame = NewPointShopPanel(pRoot, X - 2, Y - 2, 118, 122, kGold);
    }
}

// Comes last because the preview picture and the detail background lie behind the detail controls
// from BuildDetail. The try-on and turn buttons overlap the picture, so they are added before it.
void BuildPreview(SControl* pRoot, IEventListener* pL, PointShopControls& c) {
    c.pTryOn = NewPointShopButton(pRoot, pL, kPointShopTryOnId, 686, 76, 54, 22, GetStringById(2033, "Try on"), 0);
    c.pTurnLeft = NewPointShopButton(pRoot, pL, kPointShopTurnLeftId, 506, 232, 28, 22, "<", 0);
    c.pTurnRight = NewPointShopButton(pRoot, pL, kPointShopTurnRightId, 712, 232, 28, 22, ">", 0);
    c.pPreviewName = NewPointShopText(pRoot, 504, 262, 238, kGold, 1);
    c.pPreviewNote = NewPointShopText(pRoot, 504, 280, 238, kGrey, 1);
    auto* pPreview = new SPanel(kPlainPicture, 502, 72, 242, 186, 0xFFFFFFFF, kFlatSpriteKind);
    pPreview->m_bTakesMouse = 0;
    // Unlike the plain panels this one is given a picture number of its own, and its white colour
    // leaves that picture untinted.
    pPreview->SetPicture(kPreviewPicture);
    pRoot->AddChild(pPreview);
    c.pPreviewPanel = pPreview;
    c.pSeparator = NewPointShopPanel(pRoot, 506, 298, 234, 1, 0xFF3A322A);
    c.pDetailBackground = NewPointShopPanel(pRoot, 496, 66, 254, 404, kCard);
}

} // namespace

PointShopWindow::PointShopWindow() : SFlatWindow(0, 0, kRootWidth, kRootHeight, kRootStyle, kRootColour) {}
PointShopWindow::~PointShopWindow() = default;

// Clears the stored window state before anything else, so the old pointers are dropped even when
// there is no control container and no window gets built. The container also serves as the event
// listener for the buttons, grids and hit areas.
void KXFieldScene::BuildPointShopWindow() {
    ResetPointShopWindowState();
    SControlContainer* pContainer = m_pControlContainer.get();
    if (pContainer == nullptr) {
        return;
    }
    auto* pRoot = new PointShopWindow();
    pRoot->SetControlId(kPointShopRootId);
    MakePanelFixed(pRoot);
    RegisterTopWindow(pRoot);
    pContainer->AddControl(pRoot);
    SetPointShopRoot(pRoot);
    PointShopControls& c = GetPointShopControls();
    BuildHeader(pRoot, pContainer, c);
    BuildCells(pRoot, pContainer, c);
    BuildDetail(pRoot, pContainer, c);
    BuildHome(pRoot, pContainer, c);
    BuildBackgrounds(pRoot, c);
    BuildPreview(pRoot, pContainer, c);
    // Both views are hidden one by one as well as the root, so showing the root later brings up
    // neither until a view is chosen. Hiding the page also resets the shop preview slots.
    SetPointShopHomeVisible(false);
    SetPointShopPageVisible(false);
    pRoot->SetVisible(0);
    // The window is placed next to the player shop panel in the node order if that panel exists;
    // otherwise it stays where AddControl put it.
    if (m_pPlayerShopPanel != nullptr) {
        MoveNodeAfter(pRoot, m_pPlayerShopPanel);
    }
}

// Ignores null, so the toggles below can run over table entries that hold no control.
void SetPointShopVisible(SControl* pControl, bool bFlag) {
    if (pControl != nullptr) {
        pControl->SetVisible(bFlag ? 1 : 0);
    }
}

// A colour of 0 means keep the present colour, and a null string clears the text.
void SetPointShopText(SText* pText, const char* szText, uint32_t dwColour) {
    if (pText == nullptr) {
        return;
    }
    if (dwColour != 0) {
        pText->SetTextColor(dwColour);
    }
    pText->SetText(szText != nullptr ? szText : "", 0);
}

void SetPointShopIcon(SGridControl* pGrid, const ItemSlot* pItem, float fSize) {
    if (pGrid == nullptr) {
        return;
    }
    // Clearing comes first, so a null item or a code of 0 or less leaves an empty grid and not the
    // previous icon.
    pGrid->Clear();
    if (pItem == nullptr || pItem->m_nItemCode <= 0) {
        return;
    }
    if (pGrid->AddItem(pItem, 0, 0) == 0 || pGrid->m_nItemCount <= 0) {
        return;
    }
    // After a successful AddItem the newest entry is the last one, hence the index of count minus
    // one.
    SGridControlItem* pNew = pGrid->m_apItems[pGrid->m_nItemCount - 1];
    if (pNew != nullptr) {
        // Turns a design size into screen pixels, with width and height scaled separately. With a
        // render width 1.5 times the design width, a size of 64 becomes 96 across.
        pNew->SetSize(fSize * GetRenderWidth() / g_fDesignWidth, fSize * GetRenderHeight() / g_fDesignHeight);
    }
}

// Switches the item page and its detail column. Two groups don't follow the flag: the cells are
// hidden either way, and the preview controls are hidden with the page but not shown with it. The
// code that fills them has to show them after this call.
void SetPointShopPageVisible(bool bFlag) {
    PointShopControls& c = GetPointShopControls();
    for (PointShopCell& r : c.aCells) {
        for (SControl* p : std::initializer_list<SControl*>{r.pBadgeText, r.pName1, r.pName2, r.pPrice, r.pIcon,
                                                            r.pArea, r.pBadge, r.pBackground, r.pFrame}) {
            SetPointShopVisible(p, false);
        }
    }
    for (SControl* p : std::initializer_list<SControl*>{c.pPageBack, c.pPageForward, c.pPageCounter,
                                                        c.pDetailBackground, c.pDetailIcon, c.pDetailName, c.pSeparator,
                                                        c.pQuantityLess, c.pQuantityMore, c.pBuy}) {
        SetPointShopVisible(p, bFlag);
    }
    for (SText* p : c.apHelp) {
        SetPointShopVisible(p, bFlag);
    }
    for (int k = 0; k < kPointShopDetailRows; ++k) {
        SetPointShopVisible(c.apRowLabels[k], bFlag);
        SetPointShopVisible(c.apRowValues[k], bFlag);
    }
    for (SFlatButton* p : c.apQuantity) {
        SetPointShopVisible(p, bFlag);
    }
    if (!bFlag) {
        for (SControl* p : std::initializer_list<SControl*>{c.pPreviewPanel, c.pTryOn, c.pTurnLeft, c.pTurnRight,
                                                            c.pPreviewName, c.pPreviewNote}) {
            SetPointShopVisible(p, false);
        }
        // Resets the preview slots together with hiding their panel, so no preview is kept for a
        // page that is no longer shown.
        ResetShopPreviewSlots();
    }
}

// Switches every home control by the flag, including the card backgrounds and badges from
// BuildBackgrounds. A new home control has to be added to these lists, or it will stay visible
// over the item page.
void SetPointShopHomeVisible(bool bFlag) {
    PointShopControls& c = GetPointShopControls();
    for (const PointShopBanner& r : c.aBanners) {
        for (SControl* p :
             std::initializer_list<SControl*>{r.pBackground, r.pArea, r.pIcon, r.pLabel, r.pName, r.pPrice}) {
            SetPointShopVisible(p, bFlag);
        }
    }
    for (SControl* p : std::initializer_list<SControl*>{c.apBannerLines[0], c.apBannerLines[1], c.pBuyNow, c.pHotTitle,
                                                        c.pHotSubtitle, c.pSaleTitle, c.pSaleSubtitle}) {
        SetPointShopVisible(p, bFlag);
    }
    for (const PointShopHotCard& r : c.aHot) {
        for (SControl* p :
             std::initializer_list<SControl*>{r.pBackground, r.pArea, r.pIcon, r.pRank, r.pName1, r.pName2, r.pPrice}) {
            SetPointShopVisible(p, bFlag);
        }
    }
    for (const PointShopSaleCard& r : c.aSale) {
        for (SControl* p : std::initializer_list<SControl*>{r.pBackground, r.pArea, r.pIcon, r.pName, r.pPriceLine,
                                                            r.pEndLine, r.pBadge, r.pDiscount}) {
            SetPointShopVisible(p, bFlag);
        }
    }
}
