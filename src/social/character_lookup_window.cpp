// Least forms of the character lookup window's open test and close until the window is built: nothing is
// open, so there is nothing to close.
#include "field/field_scene.h"

bool KXFieldScene::IsCharacterLookupWindowOpen() {
    return false;
}
void KXFieldScene::CloseCharacterLookupWindow() {}
