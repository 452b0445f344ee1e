// The per-frame update's steps that do nothing yet; each moves to its own file when it is filled.
#include "field/field_scene.h"

// minimap and position display
void KXFieldScene::UpdateCompass() {}
void KXFieldScene::UpdateMinimapMarks() {}
void KXFieldScene::UpdatePositionText() {}

// flight travel
void KXFieldScene::UpdateFlightTravel(uint32_t) {}

// automatic hunting
void KXFieldScene::UpdateAutoHunt() {}
