// Least bodies of the trade and shop windows' message receivers: each returns its row's result and does
// nothing until its window is built.
#include "field/field_scene.h"

int32_t KXFieldScene::OnReceiveTopUpPage(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveTopUpResult(int32_t) {
    return 1;
}
int32_t KXFieldScene::OnReceivePointShopRequest(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceivePointShopReply(const uint8_t*) {
    return 1;
}
