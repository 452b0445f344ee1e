// Least bodies of the casino and mini-game windows' message receivers: each returns its row's result
// and does nothing until its window is built.
#include "field/field_scene.h"

int32_t KXFieldScene::OnReceiveSicBoOpen(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveSicBoResult(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveGachaInfo(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveGachaPlayResult(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveGachaMultiPlayResult(const uint8_t*) {
    return 1;
}
