// The progression windows' per-frame hooks (wing workshop, skill effects, loadout, upgrade
// guide, enchanting); each does nothing until its window is built.
#include "field/field_scene.h"

void KXFieldScene::UpdateWingWorkshopWindow(uint32_t) {}
void KXFieldScene::UpdatePetBreedingWindow(uint32_t) {}
void KXFieldScene::UpdateSkillFxWindow(uint32_t) {}
void KXFieldScene::UpdateLoadoutWindow(uint32_t) {}
void KXFieldScene::UpdateUpgradeGuideWindow(uint32_t) {}
void KXFieldScene::UpdateEnchantWindow(uint32_t) {}
