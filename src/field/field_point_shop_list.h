// The older point-shop list panel: its messages (2803 and 3843 out, 945 and 2801 in), control ids and the
// program-wide panel state that keeps its category, page and quantity from one field scene to the next.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "rules/item_slot.h"
#include "trade/trade_messages.h"

constexpr uint16_t MSG_PointShopPageRequest = 2803;
constexpr uint16_t MSG_PointShopBuy = 3843;
constexpr uint16_t MSG_PointBalance = 945;
// MSG_ShopPage2801 from the server is a page of the point shop.

// The least sizes the handlers read.
constexpr size_t kPointBalanceMinSize = 16;
constexpr size_t kPointShopPageMinSize = 1088;
// Offsets in the server's page message.
constexpr size_t kPointShopPageSlots = 44;
constexpr size_t kPointShopPagePrices = 564;
constexpr size_t kPointShopPageHideFlag = 952;
constexpr size_t kPointShopPageNumber = 1086;

constexpr int kPointShopCells = 32;
constexpr int kPointShopCategories = 8;
constexpr int kPointShopLastPage = 3;
constexpr int kPointShopMaxQuantity = 10;
constexpr int32_t kPointShopCellGridKind = 32;
constexpr uint32_t kPointShopDialogGuardMs = 1000;
constexpr uint32_t kPointShopTextColour = 0xFFFFFFFF;

// Controls.
constexpr int32_t kPointShopPanelId = 77965;
constexpr int32_t kPointShopDialogId = 82342;
constexpr int32_t kPointShopPageTextId = 78188;
constexpr int32_t kPointShopPrevPageId = 78052;
constexpr int32_t kPointShopNextPageId = 78053;
constexpr int32_t kPointShopFirstTabId = 78042; // .. 78049
constexpr int32_t kPointShopCloseId = 78187;
constexpr int32_t kPointShopFirstCellId = 78001;      // .. 78032, one grid each
constexpr int32_t kPointShopFirstPriceTextId = 78101; // .. 78132, cell k's price
constexpr int32_t kPointShopPointTextId = 78189;
// The dialog's item grid is the layout's kind-32 grid 82345; the three texts take free ids beside it.
constexpr int32_t kPointShopDialogGridId = 82345;
constexpr int32_t kPointShopDialogNameId = 82344;
constexpr int32_t kPointShopDialogQuantityId = 82343;
constexpr int32_t kPointShopDialogTotalId = 82347;
constexpr int32_t kPointShopBuyId = 82358;
constexpr int32_t kPointShopCancelId = 82359;
constexpr int32_t kPointShopMoreId = 82360;
constexpr int32_t kPointShopLessId = 82361;
constexpr int32_t kPointShopHudPointLabelId = 6000069;
constexpr int32_t kPointShopMenuEntryId = 657888;
// Hidden when the buy dialog opens.
constexpr int32_t kPointShopCellClickHiddenId = 258;
// The field's shared text-entry box.
constexpr int32_t kFieldTextEntryBoxId = 65885;

#pragma pack(push, 1)
struct MsgPointShopPageRequest {
    MsgHeader m_header;
    uint16_t m_wCategory;
    uint16_t m_wPage;
};
struct MsgPointShopBuy {
    MsgHeader m_header;
    uint16_t m_wCell;
    uint16_t m_wPrice;
    ItemSlot m_Item;
    uint16_t m_wQuantity;
    uint16_t m_wPad26;
    int32_t m_nCategory;
    int32_t m_nPage;
    uint8_t m_abyRest[144];
};
#pragma pack(pop)
static_assert(sizeof(MsgPointShopPageRequest) == 16);
static_assert(sizeof(MsgPointShopBuy) == 180);
static_assert(offsetof(MsgPointShopBuy, m_Item) == 16);
static_assert(offsetof(MsgPointShopBuy, m_wQuantity) == 24);
static_assert(offsetof(MsgPointShopBuy, m_nCategory) == 28);
static_assert(offsetof(MsgPointShopBuy, m_nPage) == 32);

struct PointShopListState {
    uint16_t m_wCategory = 0;
    uint16_t m_wPage = 0;
    uint16_t m_wSelectedCell = 0;
    uint16_t m_wQuantity = 1;
    uint16_t m_wSelectedItemCode = 0;
    uint32_t m_dwDialogOpenTime = 0;
    ItemSlot m_aSlots[kPointShopCells] = {};
    uint16_t m_awPrices[kPointShopCells] = {};
    // Shown by this panel and by the point shop window.
    int32_t m_nPointBalance = 0;
};
extern PointShopListState g_PointShopList;
