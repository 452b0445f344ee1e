// The field start's build hook of the battle-royale ranking, which returns at once.
#include "field/field_scene.h"

void KXFieldScene::BuildBattleRoyaleRankingWindow(int32_t) {}
