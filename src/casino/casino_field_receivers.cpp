// Least bodies of the casino and mini-game windows' message receivers: each returns its row's result
// and does nothing until its window is built.
#include "field/field_scene.h"

int32_t KXFieldScene::OnReceiveRouletteOpen(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveRouletteResult(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveBaccaratOpen(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveBaccaratResult(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveHiLoOpen(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveHiLoResult(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveHorseRaceBetResult(const uint8_t*) {
    return 1;
}
