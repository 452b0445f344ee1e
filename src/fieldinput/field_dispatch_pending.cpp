// Least bodies of the field input's later message handlers: each returns its row's result and does nothing
// until its own work fills it.
#include "fieldinput/field_dispatch_pending.h"
#include "field/field_scene.h"

int32_t HandleServerMove(const uint8_t*) {
    return 1;
}
int32_t OnReceiveListaGrupo(const uint8_t*) {
    return 1;
}

int32_t KXFieldScene::OnReceiveServerTextId(const uint8_t*) {
    return 0;
}
int32_t KXFieldScene::OnReceiveNpcShopList(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldValue395(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldNotice397(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveNpcShopClose(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveCargoClose(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveItemPrices450(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveQuizQuestion(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldState658(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveChatSay(const uint8_t*) {
    return 0;
}
int32_t KXFieldScene::OnReceiveChatCommand(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveKillNotice(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceivePartyMemberRow(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceivePartyMemberLeft(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceivePartyStart(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveShopItemSold(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveDominationTime(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldValue931(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveWindowToggle932(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveCloseCraftWindows(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveGuildWords(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldValue940(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveLeaveGame(const uint8_t*) {
    return 0;
}
int32_t KXFieldScene::OnReceiveFieldValue944(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldText946(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveWindowHide947(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldCounter955(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldCounter975(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldCounter976(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveNpcShopPage(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveRewardDays(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveGuildInvite(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveEventTimer(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldValues1877(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldList1969(const uint8_t*) {
    return 1;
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
int32_t KXFieldScene::OnReceiveTooltipRecord(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveEventRecord4002(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveEventRecord4004(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldFlag4029(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveMovePacing(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldValue4056(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveNpcShopList6095(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveCurrencyInfo(const uint8_t*) {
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
int32_t KXFieldScene::OnReceiveFieldValue43761(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveFieldTimer50801(const uint8_t*) {
    return 1;
}
