// Least bodies until the quest notice, teleport list, sparring, quiz and hunting statistics windows are built.
#include "field/field_scene.h"

void KXFieldScene::BuildSparringWindow() {}
void KXFieldScene::BuildOxQuizWindow() {}
void KXFieldScene::BuildHuntStatsWindow() {}
int32_t KXFieldScene::OnReceiveQuestNotice(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveQuestText(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveTeleportList(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveSparringResult(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveOxQuiz(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveLootNotice(const uint8_t*) { return 1; }
