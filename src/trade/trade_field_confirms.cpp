// The least confirmations of the trade windows (auction house, point shop, player shop) until those
// windows are built: the confirm box's OK reaches them and nothing happens yet.
#include "field/field_scene.h"

void KXFieldScene::OnPointShopConfirm() {}
void KXFieldScene::OnAuctionRequestConfirm(int32_t) {}
void KXFieldScene::OnPlayerShopConfirmVisit(int32_t, int32_t) {}
void KXFieldScene::OnPlayerShopConfirmBuy() {}
void KXFieldScene::OnPlayerShopConfirmRemove(int32_t, int32_t) {}
