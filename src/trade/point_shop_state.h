// The point shop window's data: its messages, the home entries, the ten category caches, the window's
// state record and its controls; the item-price and entry rules every view shares.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/msg_header.h"
#include "core/node_ref.h"
#include "rules/item_slot.h"
#include "ui/s_flat_window.h"

class KXFieldScene;
class SControl;
class SFlatButton;
class SButton;
class SGridControl;
class SPanel;
class SText;

constexpr uint16_t MSG_PointShopRequest = 4020;
constexpr uint16_t MSG_PointShopReply = 4021;
// MSG_PointShopPageRequest (2803), MSG_PointShopBuy (3843) and MSG_PointBalance (945) are shared with the
// older list panel (field/field_point_shop_list.h); MSG_ShopPage2801 is in trade/trade_messages.h.

constexpr int kPointShopCategoryCount = 10;
constexpr int kPointShopSlotCount = 128;
constexpr int kPointShopPageItems = 32;
constexpr int kPointShopMaxPages = 4;
constexpr int kPointShopCellsShown = 12;
constexpr int kPointShopFeatured = 3;
constexpr int kPointShopHot = 8;
constexpr int kPointShopSale = 8;
constexpr int kPointShopSaleShown = 4;
constexpr int kPointShopHelpLines = 8;
constexpr int kPointShopDetailRows = 5;
constexpr int kPointShopTabs = 11;
constexpr int32_t kPointShopQuantityMax = 10;
constexpr uint32_t kPointShopBuyLockMs = 1500;
constexpr uint32_t kPointShopUpdateMs = 500;
constexpr uint32_t kPointShopNoticeMs = 3000;

// Sizes and offsets of the messages read here.
constexpr size_t kPointShopHomeBytes = 2220;
constexpr size_t kPointShopReplyBytes = 272;
constexpr size_t kPointShopPageLeastBytes = 1088;
constexpr size_t kPointShopPageItemsAt = 44;
constexpr size_t kPointShopPagePricesAt = 564;
constexpr size_t kPointShopPageCountAt = 952;
constexpr size_t kPointShopPageCategoryAt = 1084;
constexpr size_t kPointShopPagePageAt = 1086;

// Control ids of the window (62430..62519).
constexpr int32_t kPointShopConfirmCode = 62429;
constexpr int32_t kPointShopRootId = 62430;
constexpr int32_t kPointShopCloseButtonId = 62431;
constexpr int32_t kPointShopTopUpId = 62432;
constexpr int32_t kPointShopTabFirstId = 62433;
constexpr int32_t kPointShopCompanionsTabId = 62518;
constexpr int32_t kPointShopPageBackId = 62443;
constexpr int32_t kPointShopPageForwardId = 62444;
constexpr int32_t kPointShopBuyButtonId = 62445;
constexpr int32_t kPointShopQuantityLessId = 62446;
constexpr int32_t kPointShopQuantityMoreId = 62447;
constexpr int32_t kPointShopQuantityFirstId = 62448;
constexpr int32_t kPointShopFirstCellAreaId = 62451;
constexpr int32_t kPointShopFirstCellGridId = 62463;
constexpr int32_t kPointShopDetailGridId = 62475;
constexpr int32_t kPointShopFirstBannerAreaId = 62476;
constexpr int32_t kPointShopFirstHotAreaId = 62479;
constexpr int32_t kPointShopFirstSaleAreaId = 62487;
constexpr int32_t kPointShopFirstBannerGridId = 62495;
constexpr int32_t kPointShopFirstHotGridId = 62498;
constexpr int32_t kPointShopFirstSaleGridId = 62506;
constexpr int32_t kPointShopBuyNowId = 62514;
constexpr int32_t kPointShopTryOnId = 62515;
constexpr int32_t kPointShopTurnLeftId = 62516;
constexpr int32_t kPointShopTurnRightId = 62517;
constexpr int32_t kPointShopTopUpControl = 62250;

#pragma pack(push, 1)
// One featured, hot or sale entry of the home data.
struct PointShopEntry {
    int16_t m_sCategory;
    int16_t m_sSlot;
    ItemSlot m_Item;
    int32_t m_nPrice;
    int32_t m_nSalePrice;
    int32_t m_nSaleEnd;
    uint8_t m_abyUnread[4];
    char m_szLabel[24];
    char m_szDescription[64];
};
struct MsgPointShopHome {
    MsgHeader m_header;
    int32_t m_nFlags;
    PointShopEntry m_aFeatured[kPointShopFeatured];
    PointShopEntry m_aHot[kPointShopHot];
    PointShopEntry m_aSale[kPointShopSale];
};
struct MsgPointShopReply {
    MsgHeader m_header;
    int16_t m_sCategory;
    int16_t m_sPage;
    int32_t m_anSalePrice[kPointShopPageItems];
    int32_t m_anSaleEnd[kPointShopPageItems];
};
#pragma pack(pop)
static_assert(sizeof(PointShopEntry) == 116);
static_assert(offsetof(PointShopEntry, m_Item) == 4);
static_assert(offsetof(PointShopEntry, m_szLabel) == 28);
static_assert(offsetof(PointShopEntry, m_szDescription) == 52);
static_assert(sizeof(MsgPointShopHome) == kPointShopHomeBytes);
static_assert(offsetof(MsgPointShopHome, m_aHot) == 364);
static_assert(offsetof(MsgPointShopHome, m_aSale) == 1292);
static_assert(sizeof(MsgPointShopReply) == kPointShopReplyBytes);
static_assert(offsetof(MsgPointShopReply, m_anSaleEnd) == 144);

bool IsValidPointShopEntry(const PointShopEntry& rEntry);
int32_t GetPointShopEntryPrice(const PointShopEntry& rEntry);

// What the client keeps of one item category while the window is open.
struct PointShopCategoryCache {
    bool requested = false;
    int32_t pageCount = 0;
    uint32_t receivedPages = 0;
    ItemSlot items[kPointShopSlotCount] = {};
    int32_t price[kPointShopSlotCount] = {};
    int32_t salePrice[kPointShopSlotCount] = {};
    int32_t saleEnd[kPointShopSlotCount] = {};
    std::vector<int32_t> filled;

    bool IsComplete() const;
    void Reset();
    // The position of the slot in filled, -1 when it is not there.
    int32_t FindFilled(int32_t nSlot) const;
};
extern PointShopCategoryCache g_aPointShopCache[kPointShopCategoryCount];

struct PointShopState {
    int32_t category = 0;
    int32_t page = 0;
    int32_t selected = -1;
    int32_t quantity = 1;
    int32_t pendingCategory = -1;
    int32_t pendingSlot = -1;
    bool homeLoaded = false;
    // Kept aligned: its entries hold ItemSlots read in place.
    alignas(4) MsgPointShopHome home = {};
    uint32_t lastBuyTime = 0;
    int32_t buySlot = -1;
    int32_t buyQuantity = 0;
    int32_t buyPrice = 0;
    int32_t buyCategory = -1;
    ItemSlot buyItem = {};
    bool detailsMode = false;
};

// The window's controls; all null while the window is not built.
struct PointShopCell {
    SText* pBadgeText = nullptr;
    SText* pName1 = nullptr;
    SText* pName2 = nullptr;
    SText* pPrice = nullptr;
    SGridControl* pIcon = nullptr;
    SButton* pArea = nullptr;
    SPanel* pBadge = nullptr;
    SPanel* pBackground = nullptr;
    SPanel* pFrame = nullptr;
};
struct PointShopBanner {
    SText* pLabel = nullptr;
    SText* pName = nullptr;
    SText* pPrice = nullptr;
    SGridControl* pIcon = nullptr;
    SButton* pArea = nullptr;
    SPanel* pBackground = nullptr;
};
struct PointShopHotCard {
    SText* pRank = nullptr;
    SText* pName1 = nullptr;
    SText* pName2 = nullptr;
    SText* pPrice = nullptr;
    SGridControl* pIcon = nullptr;
    SButton* pArea = nullptr;
    SPanel* pBackground = nullptr;
};
struct PointShopSaleCard {
    SText* pDiscount = nullptr;
    SText* pName = nullptr;
    SText* pPriceLine = nullptr;
    SText* pEndLine = nullptr;
    SGridControl* pIcon = nullptr;
    SButton* pArea = nullptr;
    SPanel* pBadge = nullptr;
    SPanel* pBackground = nullptr;
};
struct PointShopControls {
    SText* pTitle = nullptr;
    SText* pBalance = nullptr;
    SFlatButton* pTopUp = nullptr;
    SFlatButton* pClose = nullptr;
    SFlatButton* apTabs[kPointShopTabs] = {};
    SText* pStatus = nullptr;
    PointShopCell aCells[kPointShopCellsShown];
    SFlatButton* pPageBack = nullptr;
    SText* pPageCounter = nullptr;
    SFlatButton* pPageForward = nullptr;
    SGridControl* pDetailIcon = nullptr;
    SText* pDetailName = nullptr;
    SText* apHelp[kPointShopHelpLines] = {};
    SText* apRowLabels[kPointShopDetailRows] = {};
    SText* apRowValues[kPointShopDetailRows] = {};
    SFlatButton* pQuantityLess = nullptr;
    SFlatButton* pQuantityMore = nullptr;
    SFlatButton* apQuantity[3] = {};
    SFlatButton* pBuy = nullptr;
    SFlatButton* pBuyNow = nullptr;
    SText* apBannerLines[2] = {};
    PointShopBanner aBanners[kPointShopFeatured];
    SText* pHotTitle = nullptr;
    SText* pHotSubtitle = nullptr;
    PointShopHotCard aHot[kPointShopHot];
    SText* pSaleTitle = nullptr;
    SText* pSaleSubtitle = nullptr;
    PointShopSaleCard aSale[kPointShopSaleShown];
    SFlatButton* pTryOn = nullptr;
    SFlatButton* pTurnLeft = nullptr;
    SFlatButton* pTurnRight = nullptr;
    SText* pPreviewName = nullptr;
    SText* pPreviewNote = nullptr;
    SPanel* pPreviewPanel = nullptr;
    SPanel* pSeparator = nullptr;
    SPanel* pDetailBackground = nullptr;
};

// The window's root (cleared when its scene deletes it), state, controls and the two flags beside the
// record.
class PointShopWindow : public SFlatWindow, public RefTarget {
public:
    PointShopWindow();
    ~PointShopWindow() override;
};
PointShopWindow* GetPointShopRoot();
void SetPointShopRoot(PointShopWindow* pRoot);
PointShopState& GetPointShopState();
PointShopControls& GetPointShopControls();
bool& PointShopPreviewShown();
uint32_t& PointShopLastUpdate();
// Back to the initial values of a fresh build (the state record, the flags, the ten cache records); the
// controls are forgotten, not deleted (their parent owns them).
void ResetPointShopWindowState();
void ResetPointShopCache();

// The record of the current category when it is 1..10, else null.
PointShopCategoryCache* GetPointShopCategoryCache();
// The current category's sale price of the slot when above 0, else its normal price; 0 for a slot outside
// 0..127 or without a current category.
int32_t GetPointShopItemPrice(int32_t nSlot);
// The point balance the field core keeps from MSG_PointBalance.
int32_t GetPointBalance();
bool IsPointShopBuilt();
bool IsPointShopShown();

// The window's operations that the field scene's header does not carry.
void RequestPointShopHome(KXFieldScene& rScene);
void RequestPointShopPage(KXFieldScene& rScene, int32_t nCategoryIndex, int32_t nPage);
void RequestPointShopCategory(KXFieldScene& rScene, int32_t nCategoryIndex);
void SelectPointShopCategory(KXFieldScene& rScene, int32_t nCategory);
void SelectPointShopCell(int32_t nCell);
void PickPointShopEntry(KXFieldScene& rScene, const PointShopEntry& rEntry);
void ShowPointShopNotice(KXFieldScene& rScene, const char* szText);

// The views.
void RefreshPointShopView();
void ShowPointShopCategoryPage();
void ShowPointShopDetail();
void UpdatePointShopPreview(const ItemSlot* pItem);
void ShowPointShopHome();
void SetPointShopPageVisible(bool bFlag);
void SetPointShopHomeVisible(bool bFlag);
void SetPointShopVisible(SControl* pControl, bool bFlag);
void SetPointShopText(SText* pText, const char* szText, uint32_t dwColour);
void SetPointShopIcon(SGridControl* pGrid, const ItemSlot* pItem, float fSize);
