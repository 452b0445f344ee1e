#include "fieldtools/item_roll_window.h"

// The window is not built yet, so it is never shown.
bool ItemRollWindow::IsOpen() const {
    return false;
}

// Nothing rolls until the window is built.
void ItemRollWindow::Update() {}

bool ItemRollWindow::OnKey(int32_t, int32_t) {
    return false;
}
