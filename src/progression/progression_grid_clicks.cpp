// The progression windows' part in the item grids' clicks: the skill-effect window's skill cells (the
// enchant window's bag clicks live with that window).
#include "progression/progression_grid_clicks.h"

#include "field/field_scene.h"

int32_t g_bSkillFxPicking = 0;
int32_t g_nSkillFxChosenCell = -1;

namespace {

constexpr uint32_t kMessageLeftUp = 0x202;

} // namespace

bool OnSkillFxGridClick(int32_t nControlId, uint32_t uMessage, int32_t bInside) {
    if (g_bSkillFxPicking == 0 || bInside == 0 || nControlId < kSkillFxCellFirst || nControlId > kSkillFxCellLast) {
        return false;
    }
    if (uMessage == kMessageLeftUp) {
        g_nSkillFxChosenCell = nControlId;
    }
    return true;
}
