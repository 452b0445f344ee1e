// The point shop's and the auction house's part in the item grids' clicks. Their windows are not built
// yet: no grid is one of their cells, so every click passes to the grid.
#include "field/field_scene.h"

bool KXFieldScene::OnAuctionGridClick(int32_t, SGridControl*, int32_t, int32_t) {
    return false;
}
