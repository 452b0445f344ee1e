// The field start's build hooks of the trade and shop windows: least forms until each window is built.
#include "field/field_scene.h"

void KXFieldScene::BuildPointShopWindow() {}
void KXFieldScene::BuildTopUpButtons() {}
