// Least forms of the point shop window's open test and close until the window is built (nothing is open
// to close).
#include "field/field_scene.h"

bool KXFieldScene::IsPointShopWindowOpen() {
    return false;
}
void KXFieldScene::ClosePointShopWindow() {}
