// The windows around the buy-request board: posting an item or gear request, picking an item by name,
// selling to an item request, offering to a gear request and the offers of a gear request.
#pragma once
#include <cstdint>

class KXFieldScene;
class SFlatButton;
class SGridControl;
class SText;

// Typed texts of the request windows.
constexpr int32_t kAuctionInputItemName = 7010;
constexpr int32_t kAuctionInputQuantity = 7011;
constexpr int32_t kAuctionInputUnitPrice = 7012;
constexpr int32_t kAuctionInputSellQuantity = 7013;
constexpr int32_t kAuctionInputLeastRefine = 7014;
constexpr int32_t kAuctionInputOfferPrice = 7015;
constexpr int32_t kAuctionMostLeastRefine = 15;
constexpr int32_t kAuctionPickButtons = 8;

// Control ids.
constexpr int32_t kAuctionPostGridId = 62851;
constexpr int32_t kAuctionPostChooseId = 62852;
constexpr int32_t kAuctionPostPricesId = 62853;
constexpr int32_t kAuctionPostCurrencyId = 62854;
constexpr int32_t kAuctionPostDurationId = 62855;
constexpr int32_t kAuctionPostFirstFieldId = 62856;
constexpr int32_t kAuctionPostPriceFieldId = 62857;
constexpr int32_t kAuctionPostSendId = 62858;
constexpr int32_t kAuctionPostCloseId = 62859;
constexpr int32_t kAuctionPickFirstId = 62861; // .. 62868
constexpr int32_t kAuctionPickCloseId = 62869;
constexpr int32_t kAuctionSellToGridId = 62871;
constexpr int32_t kAuctionSellToQuantityId = 62872;
constexpr int32_t kAuctionSellToSendId = 62873;
constexpr int32_t kAuctionSellToCloseId = 62874;
constexpr int32_t kAuctionPostTypeId = 62883;
constexpr int32_t kAuctionOfferGridId = 62885;
constexpr int32_t kAuctionOfferPriceId = 62886;
constexpr int32_t kAuctionOfferSendId = 62887;
constexpr int32_t kAuctionOfferCloseId = 62888;
constexpr int32_t kAuctionOffersGridId = 62890;
constexpr int32_t kAuctionOffersAgreeFirstId = 62891;  // .. 62895
constexpr int32_t kAuctionOffersSecondFirstId = 62896; // .. 62900
constexpr int32_t kAuctionOffersCancelId = 62901;
constexpr int32_t kAuctionOffersXId = 62902;
constexpr int32_t kAuctionOffersCloseId = 62903;

// The sell-to-request and offer windows share one layout.
struct AuctionServeControls {
    SText* pTitle = nullptr;
    SGridControl* pGrid = nullptr;
    SText* pItemName = nullptr;
    SText* pCondition = nullptr;
    SText* pOwnItem = nullptr;
    SText* pLabel = nullptr;
    SText* pValue = nullptr;
    SText* pTotal = nullptr;
    SText* pNet = nullptr;
};

struct AuctionRequestControls {
    // Post window.
    SText* pPostTitle = nullptr;
    SText* pPostItem = nullptr;
    SGridControl* pPostGrid = nullptr;
    SFlatButton* pPostCurrency = nullptr;
    SFlatButton* pPostDuration = nullptr;
    SFlatButton* pPostType = nullptr;
    SText* apPostLabels[2] = {};
    SText* apPostValues[2] = {};
    SText* apPostLines[3] = {};
    // Item pick window.
    SText* pPickTitle = nullptr;
    SFlatButton* apPickButtons[kAuctionPickButtons] = {};
    SText* pPickLine = nullptr;
    AuctionServeControls sellTo;
    AuctionServeControls offer;
    // Offers window.
    SText* pOffersTitle = nullptr;
    SText* pOffersCondition = nullptr;
    SText* apOfferTexts[5][2] = {};
    SFlatButton* apOfferAgree[5] = {};
    SFlatButton* apOfferSecond[5] = {};
    SGridControl* pOffersGrid = nullptr;
    SText* pOffersBalance = nullptr;
    SFlatButton* pOffersCancel = nullptr;
};
extern AuctionRequestControls g_AuctionRequestControls;

// Builds the controls of the five windows, which the auction's build made just before.
void BuildAuctionRequestControls(KXFieldScene& rScene);

// Gear requests are open: a board page has been received with its gear flag.
bool IsGearRequestOpen();
// Walks codes 1-9999 for askable items whose name holds szText: the first 8 into the pick list, the rest
// counted. Returns the number of matches.
int32_t SearchAskableItems(const char* szText);

void ShowAuctionPostWindow(KXFieldScene& rScene);
void ShowAuctionItemPick(KXFieldScene& rScene);
void ShowAuctionSellToRequest(KXFieldScene& rScene);
void ShowAuctionOfferWindow(KXFieldScene& rScene);
void ShowAuctionOffers(KXFieldScene& rScene);

// Controls 62852-62903; uNow is the game clock. Returns 1 when the id is one of them.
int32_t OnAuctionRequestControl(KXFieldScene& rScene, int32_t nId, uint32_t uNow);
// Typed texts 7010-7015.
void OnAuctionRequestInput(KXFieldScene& rScene, int32_t nCode, const char* szText);
// The offer or the sell-to-request window is shown: bag clicks are theirs, not the sell window's.
bool IsAuctionRequestPickShown();
// A bag click while the offer or sell-to-request window is shown; true when taken.
bool OnAuctionRequestGridClick(KXFieldScene& rScene, int32_t nGridId, SGridControl* pGrid, int32_t nColumn,
                               int32_t nRow);
