// The guild window's least confirmation until that window is built.
#include "field/field_scene.h"

void KXFieldScene::OnGuildConfirm(int32_t) {}
