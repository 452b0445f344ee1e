// Least bodies of the character progression windows' message receivers: each returns its row's result and does
// nothing until its window is built.
#include "field/field_scene.h"

int32_t KXFieldScene::OnReceiveSkillEffectState(const uint8_t*) {
    return 1;
}
