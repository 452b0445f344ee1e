// The enchant and loadout windows' least confirmations until those windows are built.
#include "field/field_scene.h"

void KXFieldScene::OnLoadoutConfirm(int32_t) {}
