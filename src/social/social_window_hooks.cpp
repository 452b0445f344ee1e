// The social windows' per-frame hooks (guild, activity centre, world boss and its music); each
// does nothing until its window is built.
#include "field/field_scene.h"

void KXFieldScene::UpdateWorldBossMusic(uint32_t, int32_t) {}
void KXFieldScene::UpdateWorldBossWindow(uint32_t) {}
