// Least bodies of the trade and shop windows' message receivers: each returns its row's result and does
// nothing until its window is built.
#include "trade/trade_field_receivers.h"
#include "field/field_scene.h"

int32_t g_anPlayerShopPanelFlags[2] = {};

// The panel's texts are not built yet.
void RefreshPlayerShopPanel(KXFieldScene*) {}

int32_t KXFieldScene::OnReceiveShopList3057(const uint8_t*) {
    return 1;
}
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
int32_t KXFieldScene::OnReceivePlayerShop14715(const uint8_t*) {
    return 1;
}
