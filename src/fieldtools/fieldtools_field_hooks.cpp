// The field start's build hooks of the field tools: the drop list, the scroll macro, the item-mix,
// mission and item-roll windows; least forms until each window is built.
#include "field/field_scene.h"
#include "fieldtools/item_mix.h"
#include "fieldtools/item_roll_window.h"

void KXFieldScene::BuildDropListWindow() {}
void KXFieldScene::BuildScrollMacroWindow() {}
void CItemMix::Load() {}
void CItemMix::Build(SControlContainer*, int32_t) {}
void CMission::Build(SControlContainer*, int32_t) {}
void ItemRollWindow::Build(SControlContainer*) {}
void KXFieldScene::ToggleScrollMacroWindow() {}
