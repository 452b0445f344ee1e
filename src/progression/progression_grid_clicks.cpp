// The progression windows' part in the item grids' clicks: the enchant window is not built yet and lets every
// click pass (the skill cells' clicks are the Effects page's own).
#include "progression/progression_grid_clicks.h"

#include "field/field_scene.h"

bool KXFieldScene::OnEnchantGridClick(int32_t, SGridControl*, int32_t, int32_t) {
    return false;
}
