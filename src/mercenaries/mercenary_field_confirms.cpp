// The mercenary window's least confirmations (dismiss, buy out) until that window is built.
#include "field/field_scene.h"

void KXFieldScene::OnMercenaryConfirmDismiss() {}
void KXFieldScene::OnMercenaryConfirmBuyOut() {}
