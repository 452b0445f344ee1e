// The field start's build hooks of the field tools: the scroll macro and the item-roll window; least forms
// until each window is built.
#include "field/field_scene.h"
#include "fieldtools/item_roll_window.h"

void KXFieldScene::BuildScrollMacroWindow() {}
void ItemRollWindow::Build(SControlContainer*) {}
void KXFieldScene::ToggleScrollMacroWindow() {}
