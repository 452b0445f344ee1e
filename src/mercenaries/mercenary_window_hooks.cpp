// The mercenary window's per-frame hook; it does nothing until the window is built.
#include "field/field_scene.h"

void KXFieldScene::UpdateMercenaryWindow(uint32_t) {}
