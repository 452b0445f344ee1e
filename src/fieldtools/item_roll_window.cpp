#include "fieldtools/item_roll_window.h"

// Nothing rolls until the window is built.
void ItemRollWindow::Update() {}

bool ItemRollWindow::OnKey(int32_t, int32_t) {
    return false;
}
