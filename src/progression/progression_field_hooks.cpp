// The field start's build hooks of the character progression windows: least forms until each is built.
#include "field/field_scene.h"

void KXFieldScene::BuildEnchantWindow() {}
void KXFieldScene::BuildUpgradeGuideWindow() {}
void KXFieldScene::BuildLoadoutWindow() {}
