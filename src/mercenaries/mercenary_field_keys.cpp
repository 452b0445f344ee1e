// The mercenary window's key in the field's key-down chain: a least form until the window is built.
#include "field/field_scene.h"

bool KXFieldScene::OnMercenaryKey(int32_t) {
    return false;
}
