// The social windows' keys in the field's key-down chain: least forms until the windows are built.
#include "field/field_scene.h"

bool KXFieldScene::OnActivityCenterKey(int32_t) {
    return false;
}
