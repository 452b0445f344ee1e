// Least forms of the gacha window's open test and close until the window is built.
#include "field/field_scene.h"

bool KXFieldScene::IsGachaWindowOpen() {
    return false;
}
void KXFieldScene::CloseGachaWindow() {}
