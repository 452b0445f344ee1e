// The mercenary window's part in the item grids' clicks. The window is not built yet: no grid is one of
// its gear slots, so both hooks let every click pass to the grid.
#include "field/field_scene.h"

bool KXFieldScene::OnMercenaryGearGridClick(int32_t) {
    return false;
}

bool KXFieldScene::OnMercenaryBagGridClick(int32_t, SGridControl*, int32_t, int32_t) {
    return false;
}
