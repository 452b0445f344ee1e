// The ranking record and the least bodies of the social windows' message receivers: each returns its
// row's result and does nothing until its window is built.
#include "social/social_field_receivers.h"
#include "field/field_scene.h"

uint8_t g_abRankingRecord[kRankingRecordBytes] = {};

void KXFieldScene::OnReceiveRankingPage(int32_t) {}
int32_t KXFieldScene::OnReceivePartyBoardPage(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceivePartyBoardEnabled(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceivePartyBoardApplication(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveHelpDeskMessages(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveDollRanking(const uint8_t*) {
    return 1;
}
