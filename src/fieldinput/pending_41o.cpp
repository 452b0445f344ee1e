// Least bodies until the own character's data and item slot messages are handled.
#include "field/field_scene.h"

// Answers each of these server messages with 1 without reading its bytes, so none of them changes
// the scene. The parameters are unnamed because the bodies make no use of them.
int32_t KXFieldScene::OnReceiveLoginReply(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveEnterWorld(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveBackToCharacterSelect(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveStorageGold(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveStorageGoldWithdraw(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveStorageGoldDeposit(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveSkillBarUpdate(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveInventorySlotUpdate(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveItemGoldUpdate(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveItemRequest890(const uint8_t*) { return 1; }
int32_t KXFieldScene::OnReceiveMoveItem(const uint8_t*) { return 1; }
// Ignores its argument and has no effect, so a caller cannot count on the panel following a
// change.
void KXFieldScene::RefreshStatusPanel(int32_t) {}
