// The casino windows' per-frame hooks and open tests; each does nothing (or answers closed) until its
// window is built.
#include "casino/casino_frame_hooks.h"
#include "field/field_scene.h"

void KXFieldScene::UpdateSicBoWindow(uint32_t) {}
void KXFieldScene::UpdateGachaWindow(uint32_t) {}

