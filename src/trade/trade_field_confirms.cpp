// The least confirmations of the trade windows (auction house, point shop) until those windows are
// built: the confirm box's OK reaches them and nothing happens yet.
#include "field/field_scene.h"

void KXFieldScene::OnAuctionRequestConfirm(int32_t) {}
