// The drop, move and click actions of the item grid as the mouse hub calls them. Until the drop and
// click rules are in, each answers what lets the hub go on: a quick move and a move do nothing, a drop
// and a click are "not ours" (2).
#include "ui/s_grid_control.h"

int32_t SGridControl::QuickMoveItem(int32_t, int32_t) {
    return 0;
}

int32_t SGridControl::DropCarriedItem(int32_t, int32_t, uint32_t, uint32_t) {
    return 2;
}

int32_t SGridControl::MoveHeldItem(int32_t, int32_t) {
    return 0;
}

int32_t SGridControl::OnItemClick(int32_t, int32_t) {
    return 2;
}
