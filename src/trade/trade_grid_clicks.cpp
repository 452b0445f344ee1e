// The point shop's and the auction house's part in the item grids' clicks. The point shop's window is not
// built yet: no grid is one of its cells, so its clicks pass to the grid.
#include "field/field_scene.h"
#include "trade/auction_request.h"
#include "trade/auction_sell.h"

bool KXFieldScene::OnPointShopGridClick(int32_t) {
    return false;
}

// Bag clicks pick items for the auction's offer, sell-to-request and sell windows, in that order.
bool KXFieldScene::OnAuctionGridClick(int32_t nControlId, SGridControl* pGrid, int32_t nColumn, int32_t nRow) {
    if (IsAuctionRequestPickShown()) {
        return OnAuctionRequestGridClick(*this, nControlId, pGrid, nColumn, nRow);
    }
    return OnAuctionSellGridClick(*this, nControlId, pGrid, nColumn, nRow);
}
