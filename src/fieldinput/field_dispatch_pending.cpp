// Least bodies of the field input's later message handlers: each returns its row's result and does nothing
// until its own work fills it.
#include "fieldinput/field_dispatch_pending.h"
#include "field/field_scene.h"

int32_t HandleServerMove(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldState658(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveLeaveGame(const uint8_t*) {
    return 0;
}
int32_t KXFieldScene::OnReceiveChannelChange(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceivePositionRecoveryFailed(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceivePartyRecoveryData(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceivePartyRecoveryFailed(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveRecoveryTimer(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceivePartyRecoveryDone(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceivePartyRecoveryEnd(const uint8_t*) {
    return 1;
}
