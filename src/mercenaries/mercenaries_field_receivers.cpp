// Least bodies of the mercenary window's message receivers: each returns its row's result and does
// nothing until its window is built.
#include "field/field_scene.h"

int32_t KXFieldScene::OnReceiveMercenaryFlags(int32_t) {
    return 1;
}
int32_t KXFieldScene::OnReceiveMercenaryList(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveMercenaryUpdate4086(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveMercenaryUpdate4088(const uint8_t*) {
    return 1;
}
int32_t KXFieldScene::OnReceiveMercenaryUpdate4090(const uint8_t*) {
    return 1;
}
