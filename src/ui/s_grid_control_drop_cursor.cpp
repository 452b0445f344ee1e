// The carried item's placing after its text was typed: nothing is placed until the placing prompt exists.
#include "ui/s_grid_control.h"

int32_t SGridControl::DropCursorItem() {
    return 0;
}
