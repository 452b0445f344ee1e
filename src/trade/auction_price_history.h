// The price-history window: seven daily bars of one item in one currency and the week's figures.
#pragma once
#include <cstdint>

class KXFieldScene;
class SPanel;
class SText;
class SFlatButton;

constexpr int32_t kAuctionHistoryCloseId = 62881;
constexpr int32_t kAuctionHistoryCurrencyId = 62882;
constexpr uint32_t kAuctionHistoryDelayMs = 300;
constexpr float kAuctionHistoryBarBase = 256.0f;

struct AuctionPriceHistoryControls {
    SText* pTitle = nullptr;
    SFlatButton* pCurrency = nullptr;
    SText* apLines[4] = {};
    SPanel* apBars[7] = {};
    SText* apValues[7] = {};
    SText* apDays[7] = {};
};
extern AuctionPriceHistoryControls g_AuctionPriceHistoryControls;

void BuildAuctionPriceHistoryControls(KXFieldScene& rScene);
void OpenAuctionPriceHistory(KXFieldScene& rScene, int32_t nItemCode);
void ShowAuctionPriceHistory(KXFieldScene& rScene);
bool IsPriceHistoryCurrency(int32_t nCurrency);
// The bar height in design units of a day's average against the week's largest.
float AuctionHistoryBarHeight(int64_t nValue, int64_t nLargest);
// Controls 62881 and 62882; true when taken.
bool OnAuctionPriceHistoryControl(KXFieldScene& rScene, int32_t nId);
