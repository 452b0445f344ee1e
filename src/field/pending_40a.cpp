// Least bodies until the auto reconnect button, sort buttons, exit countdown and dolls are built.
#include "field/field_dolls.h"
#include "field/field_scene.h"

void SetDollNumber(KXHuman*, const char*, int32_t) {}
void KXFieldScene::BuildAutoReconnectButton() {}
void KXFieldScene::BuildSortButtons() {}
void KXFieldScene::RefreshAutoReconnectButton() {}
int32_t KXFieldScene::OnReceiveAutoReconnectAllowed(int32_t) { return 1; }
int32_t KXFieldScene::OnReceiveSortItems(int32_t) { return 1; }
int32_t KXFieldScene::OnReceiveExitCountdown(const uint8_t*) { return 1; }
