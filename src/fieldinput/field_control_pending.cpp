// Least bodies of the scene's own control groups: none takes an id until its own work fills it.
#include "field/field_scene.h"

bool KXFieldScene::OnQuestWindowControl(int32_t, int32_t, int32_t*) {
    return false;
}
bool KXFieldScene::OnFieldWindowControl(int32_t, int32_t, int32_t*) {
    return false;
}
