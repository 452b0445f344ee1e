// The scroll macro window's control ids.
#include "field/field_scene.h"

bool KXFieldScene::IsScrollMacroControl(int32_t n) {
    return n >= 255721 && n <= 255724;
}
