// The auction's sell window: one to ten bag items put up as one listing with a currency, a duration, a
// start price and an optional buy-now price.
#pragma once
#include <cstdint>

class KXFieldScene;
class SGridControl;
class SText;
class SFlatButton;
class AuctionWindow;

constexpr int32_t kAuctionSellGridId = 61821;
constexpr int32_t kAuctionSellCurrencyId = 61822;
constexpr int32_t kAuctionSellStartPriceId = 61823;
constexpr int32_t kAuctionSellBuyNowId = 61824;
constexpr int32_t kAuctionSellDurationId = 61825;
constexpr int32_t kAuctionSellPostId = 61826;
constexpr int32_t kAuctionSellCloseId = 61827;
constexpr int32_t kAuctionInputStartPrice = 7001;
constexpr int32_t kAuctionInputBuyNow = 7002;
constexpr uint32_t kAuctionPickTint = 0xFF606060;

struct AuctionSellControls {
    SText* pTitle = nullptr;
    SGridControl* pGrid = nullptr;
    SText* pStatus = nullptr;
    SText* pHint = nullptr;
    SFlatButton* pCurrency = nullptr;
    SFlatButton* pDuration = nullptr;
    SText* pStartLabel = nullptr;
    SText* pStartValue = nullptr;
    SText* pBuyNowLabel = nullptr;
    SText* pBuyNowValue = nullptr;
};
extern AuctionSellControls g_AuctionSellControls;

void BuildAuctionSellControls(KXFieldScene& rScene, AuctionWindow* pSell);
// "Sell an item" on the browse or my-listings page.
void OpenAuctionSellWindow(KXFieldScene& rScene);
void ShowAuctionSellWindow(KXFieldScene& rScene);
// A bag click while the sell window is shown; true when taken.
bool OnAuctionSellGridClick(KXFieldScene& rScene, int32_t nGridId, SGridControl* pGrid, int32_t nColumn, int32_t nRow);
// Controls 61822-61827 (the caller keeps the 400 ms throttle).
void OnAuctionSellControl(KXFieldScene& rScene, int32_t nId);
// Typed prices 7001 and 7002.
void OnAuctionSellInput(KXFieldScene& rScene, int32_t nCode, const char* szText);
// Clears the picks, hides the window and takes the grey off the bag.
void CloseAuctionSellWindow(KXFieldScene& rScene);
