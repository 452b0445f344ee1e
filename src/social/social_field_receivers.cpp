// The ranking record and the least bodies of the social windows' message receivers: each returns its
// row's result and does nothing until its window is built.
#include "social/social_field_receivers.h"
#include "field/field_scene.h"

uint8_t g_abRankingRecord[kRankingRecordBytes] = {};

int32_t KXFieldScene::OnReceiveWorldBossStatus(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveWorldBossRanking(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveWorldBossRewards(const uint8_t*) {
    return 1;
}
