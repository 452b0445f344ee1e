// The field start's build hooks of the social, ranking and event windows: least forms until each window
// is built (each builds its window once, hidden; the battle-royale ranking returns at once).
#include "field/field_scene.h"

void KXFieldScene::BuildRankingPanel() {}
void KXFieldScene::BuildPartyBoardWindow() {}
void KXFieldScene::BuildHelpDeskWindow() {}
void KXFieldScene::BuildDollRankingWindow() {}
void KXFieldScene::BuildBattleRoyaleRankingWindow(int32_t) {}
void KXFieldScene::PlaceRankingPanel() {}
