// The progression windows' per-frame hooks that are still least forms (skill effects);
// each does nothing until its window is built.
#include "field/field_scene.h"

void KXFieldScene::UpdateSkillFxWindow(uint32_t) {}
