// The auction window's text-entry hook: it takes none of the box's texts until the window is built.
#include "field/field_scene.h"

bool KXFieldScene::OnAuctionInput(const char*) {
    return false;
}
