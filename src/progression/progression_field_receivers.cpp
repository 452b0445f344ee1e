// Least bodies of the character progression windows' message receivers: each returns its row's result and does
// nothing until its window is built.
#include "field/field_scene.h"

int32_t KXFieldScene::OnReceiveEnchantResult(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveEnchantState(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveLoadoutList(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveLoadoutResult(int32_t) {
    return 1;
}
