// The scroll macro window's control ids: its id-range test, and its least handler that takes nothing
// until the window's buttons are built.
#include "field/field_scene.h"

bool KXFieldScene::IsScrollMacroControl(int32_t n) {
    return n >= 255721 && n <= 255724;
}
int32_t KXFieldScene::OnScrollMacroControl(int32_t) {
    return 0;
}
