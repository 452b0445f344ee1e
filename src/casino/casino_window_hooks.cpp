// The casino windows' per-frame hooks and open tests; each does nothing (or answers closed) until its
// window is built.
#include "casino/casino_frame_hooks.h"
#include "field/field_scene.h"

void KXFieldScene::UpdateRouletteWindow(uint32_t) {}
void KXFieldScene::UpdateBaccaratWindow(uint32_t) {}
void KXFieldScene::UpdateHiLoWindow(uint32_t) {}
void KXFieldScene::UpdateHorseRaceWindow(uint32_t) {}

int32_t KXFieldScene::IsBaccaratWindowOpen() {
    return 0;
}
int32_t KXFieldScene::IsHiLoWindowOpen() {
    return 0;
}
int32_t KXFieldScene::IsHorseRaceWindowOpen() {
    return 0;
}
