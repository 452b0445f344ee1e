// The auction and point-shop windows' per-frame hooks; each does nothing until its window is built.
#include "field/field_scene.h"

void KXFieldScene::UpdatePointShopWindow(uint32_t) {}
