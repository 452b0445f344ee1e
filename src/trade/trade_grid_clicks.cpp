// The auction house's part in the item grids' clicks.
#include "field/field_scene.h"
#include "trade/auction_request.h"
#include "trade/auction_sell.h"

// Bag clicks pick items for the auction's offer, sell-to-request and sell windows, in that order.
bool KXFieldScene::OnAuctionGridClick(int32_t nControlId, SGridControl* pGrid, int32_t nColumn, int32_t nRow) {
    if (IsAuctionRequestPickShown()) {
        return OnAuctionRequestGridClick(*this, nControlId, pGrid, nColumn, nRow);
    }
    return OnAuctionSellGridClick(*this, nControlId, pGrid, nColumn, nRow);
}
