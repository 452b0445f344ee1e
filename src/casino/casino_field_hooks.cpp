// The field start's build hooks of the casino and mini-game windows: least forms until each table is
// built.
#include "field/field_scene.h"

void KXFieldScene::BuildRouletteWindow() {}
void KXFieldScene::BuildBaccaratWindow() {}
void KXFieldScene::BuildHiLoWindow() {}
void KXFieldScene::BuildHorseRaceWindow() {}
