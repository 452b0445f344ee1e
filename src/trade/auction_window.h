// The auction house's windows: the ten windows built once with the field scene, the controls the drawing
// writes, the kept auction notice, and the small building blocks every auction window is made of.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "trade/auction_messages.h"
#include "ui/s_flat_window.h"

class IEventListener;
class KXFieldScene;
class SButton;
class SControl;
class SFlatButton;
class SGridControl;
class SPanel;
class SText;

// List kinds of the main window besides the request kinds 1-3, and the auction's input codes.
constexpr int32_t kAuctionListBoard = 30;
constexpr int32_t kAuctionInputSearch = 7000;
constexpr int32_t kAuctionInputBid = 7003;
constexpr uint32_t kAuctionThrottleMs = 400;

// The main window's ids.
constexpr int32_t kAuctionMainId = 61780;
constexpr int32_t kAuctionShopButtonId = 61781; // "Auction" on the player shop window
constexpr int32_t kAuctionPersonalShopId = 61782;
constexpr int32_t kAuctionTabFirstId = 61783; // .. 61785: browse, my listings, collection box
constexpr int32_t kAuctionCloseId = 61786;
constexpr int32_t kAuctionCurrencyFilterId = 61793;
constexpr int32_t kAuctionSearchFieldId = 61795;
constexpr int32_t kAuctionSearchId = 61796;
constexpr int32_t kAuctionListGridId = 61797;
constexpr int32_t kAuctionRowActionFirstId = 61800; // .. 61807
constexpr int32_t kAuctionRowBuyNowFirstId = 61808; // .. 61815
constexpr int32_t kAuctionPrevId = 61816;
constexpr int32_t kAuctionNextId = 61817;
constexpr int32_t kAuctionActionId = 61818;
constexpr int32_t kAuctionRefreshId = 61819;
constexpr int32_t kAuctionSellWindowId = 61820;
constexpr int32_t kAuctionClassColumnId = 61834;
constexpr int32_t kAuctionResetId = 61835;
constexpr int32_t kAuctionContentsId = 61836;
constexpr int32_t kAuctionContentsGridId = 61837;
constexpr int32_t kAuctionContentsCloseId = 61838;
constexpr int32_t kAuctionPriceColumnId = 61839;
constexpr int32_t kAuctionConfirmBuyNow = 61840;
constexpr int32_t kAuctionConfirmRemove = 61841;
constexpr int32_t kAuctionConfirmBid = 61842;
constexpr int32_t kAuctionClassButtonFirstId = 61843; // .. 61847
constexpr int32_t kAuctionUnitColumnId = 61848;
constexpr int32_t kAuctionTimeColumnId = 61849;
constexpr int32_t kAuctionRequestsTabId = 62840;
constexpr int32_t kAuctionPricesId = 62841;
constexpr int32_t kAuctionMyRequestsId = 62842;
// The request windows.
constexpr int32_t kAuctionPostWindowId = 62850;
constexpr int32_t kAuctionItemPickWindowId = 62860;
constexpr int32_t kAuctionSellToRequestWindowId = 62870;
constexpr int32_t kAuctionPriceHistoryWindowId = 62880;
constexpr int32_t kAuctionOfferWindowId = 62884;
constexpr int32_t kAuctionOffersWindowId = 62889;

// The player shop window the auction chains itself after.
constexpr int32_t kAuctionPlayerShopWindowId = 6000011;
// The field scene's notice button that a pending auction notice takes over.
constexpr int32_t kAuctionNoticeButtonId = 875;

constexpr uint32_t kAuctionWindowColour = 0xFF1E1A16;
constexpr uint32_t kAuctionTitleColour = 0xFFF0C878;
constexpr uint32_t kAuctionPlainColour = 0xFFF2EEE6;
constexpr uint32_t kAuctionSecondaryColour = 0xFFA89F92;
constexpr uint32_t kAuctionLabelColour = 0xFFE0E0E0;
constexpr uint32_t kAuctionHighlightColour = 0xFF9CD8FF;
constexpr uint32_t kAuctionGoodColour = 0xFF8CD46A;
constexpr uint32_t kAuctionWeakColour = 0xFFC0C0C0;
constexpr uint32_t kAuctionWarningColour = 0xFFFF8080;
constexpr uint32_t kAuctionRowEvenColour = 0xFF25201A;
constexpr uint32_t kAuctionRowOddColour = 0xFF2A241D;

constexpr float kAuctionMainWidth = 560.0f;
constexpr float kAuctionMainHeight = 432.0f;
constexpr int kAuctionCategoryCount = 8;
constexpr int kAuctionClassButtons = 5;
// Rows shift this much on my listings and the collection box, which have no filters or name column.
constexpr float kAuctionRowShiftX = -74.0f;
constexpr float kAuctionRowShiftY = -54.0f;

// One of the auction's windows; the controls refer to it through a checked reference.
class AuctionWindow : public SFlatWindow, public RefTarget {
public:
    AuctionWindow(float fWidth, float fHeight);
    ~AuctionWindow() override;
};

// One row of the main window's list, children of the main window.
struct AuctionRowControls {
    SPanel* pPanel = nullptr;
    SText* pName = nullptr;
    SText* pSecond = nullptr;
    SText* pClass = nullptr;
    SText* pPrice = nullptr;
    SText* pSecondPrice = nullptr;
    SText* pUnit = nullptr;
    SText* pTime = nullptr;
    SFlatButton* pAction = nullptr; // Bid, Remove or Collect
    SFlatButton* pBuyNow = nullptr;
};

// The windows and the controls that the drawing writes; a child is valid while its window is.
struct AuctionWindowControlsFields {
    AuctionWindow* pLastWindow = nullptr; // the end of the chained auction windows

    SText* pTitle = nullptr;
    SText* pInfo = nullptr;
    SText* pBalance = nullptr;
    SText* pNameHeader = nullptr;
    SText* pPageText = nullptr;
    SText* pSearchLabel = nullptr;
    SFlatButton* pShopButton = nullptr; // on the player shop window
    SFlatButton* pPersonalShop = nullptr;
    SFlatButton* pClose = nullptr;
    SFlatButton* apTabs[3] = {};
    SFlatButton* pRequestsTab = nullptr;
    SFlatButton* apCategories[kAuctionCategoryCount] = {};
    SFlatButton* pCurrencyFilter = nullptr;
    SButton* pSearchField = nullptr;
    SPanel* pSearchBack = nullptr;
    SFlatButton* pSearch = nullptr;
    SFlatButton* pReset = nullptr;
    SFlatButton* pPrices = nullptr;
    SFlatButton* pMyRequests = nullptr;
    SFlatButton* pClassColumn = nullptr;
    SFlatButton* pPriceColumn = nullptr;
    SFlatButton* pUnitColumn = nullptr;
    SFlatButton* pTimeColumn = nullptr;
    SGridControl* pListGrid = nullptr;
    AuctionRowControls aRows[kAuctionRowsPerPage];
    SFlatButton* pPrev = nullptr;
    SFlatButton* pNext = nullptr;
    SFlatButton* pRefresh = nullptr;
    SFlatButton* pAction = nullptr; // Sell an item, Collect all or Post a request
    SFlatButton* apClassButtons[kAuctionClassButtons] = {};
    SText* pContentsTitle = nullptr;
    SGridControl* pContentsGrid = nullptr;
    // The row shift now applied, in design units.
    float fRowShiftX = 0.0f;
    float fRowShiftY = 0.0f;
    // The kept auction notice.
    int32_t bNoticePending = 0;
    char szNoticeText[128] = {};
};

struct AuctionWindowControls : AuctionWindowControlsFields {
    NodeRef<AuctionWindow> main;
    NodeRef<AuctionWindow> sell;
    NodeRef<AuctionWindow> contents;
    NodeRef<AuctionWindow> classList;
    NodeRef<AuctionWindow> post;
    NodeRef<AuctionWindow> itemPick;
    NodeRef<AuctionWindow> sellToRequest;
    NodeRef<AuctionWindow> priceHistory;
    NodeRef<AuctionWindow> offer;
    NodeRef<AuctionWindow> offers;
    // Forgets every window and control (the notice too).
    void Reset();
};

extern AuctionWindowControls g_AuctionWindowControls;

// Building blocks; each adds the new control to the parent.
SFlatButton* NewAuctionButton(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY, float fW,
                              float fH, const char* szText);
// A label over a click area over a dark frame; returns the click area, the label through pLabel.
SButton* NewAuctionField(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY, float fW,
                         SText** pLabel, SPanel** pBack);
SText* NewAuctionText(SControl* pParent, float fX, float fY, float fW, uint32_t dwColour, int32_t nAlignment);
// A fixed window at (0, 0) in the scene's control container, hidden.
AuctionWindow* NewAuctionSubWindow(KXFieldScene& rScene, float fW, float fH, int32_t nId);
// A colour of 0 keeps the text's colour.
void SetAuctionText(SText* pText, const char* szText, uint32_t dwColour);
void SetAuctionButtonText(SButton* pButton, const char* szText);
// Lowers the window's left and top edges so that a main-window-sized window fits on the render area.
void ClampAuctionWindowOnScreen(SControl* pWindow);

// The visible flag of a window that may be missing.
bool IsAuctionWindowShown(const NodeRef<AuctionWindow>& rWindow);
