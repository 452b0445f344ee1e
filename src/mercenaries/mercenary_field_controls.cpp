// The mercenary window's control ids: its id-range test, and its least handler that takes nothing until
// the window is built.
#include "field/field_scene.h"

bool KXFieldScene::IsMercenaryControl(int32_t n) {
    return n >= 62950 && n <= 63110;
}
int32_t KXFieldScene::OnMercenaryControl(int32_t) {
    return 0;
}
