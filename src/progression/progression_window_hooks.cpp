// The progression windows' per-frame hooks (skill effects, loadout, upgrade guide,
// enchanting); each does nothing until its window is built.
#include "field/field_scene.h"

void KXFieldScene::UpdateLoadoutWindow(uint32_t) {}
void KXFieldScene::UpdateUpgradeGuideWindow(uint32_t) {}
void KXFieldScene::UpdateEnchantWindow(uint32_t) {}
