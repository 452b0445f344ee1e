// Least forms of the mercenary window's open test and close until the window is built.
#include "field/field_scene.h"

bool KXFieldScene::IsMercenaryWindowOpen() {
    return false;
}
void KXFieldScene::CloseMercenaryWindow() {}
