// Least forms of the Activity Center window's open test and close until the window is built.
#include "field/field_scene.h"

bool KXFieldScene::IsActivityCenterWindowOpen() {
    return false;
}
void KXFieldScene::CloseActivityCenterWindow() {}
