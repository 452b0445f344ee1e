// The mercenary window's text-entry hook: it takes none of the box's texts until the window is built.
#include "field/field_scene.h"

bool KXFieldScene::OnMercenaryTextInput(const char*) {
    return false;
}
