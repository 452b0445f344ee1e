#include "fieldtools/item_roll_window.h"

// Nothing rolls until the window is built.
void ItemRollWindow::Update() {}
