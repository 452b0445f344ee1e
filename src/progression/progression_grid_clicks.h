// The skill window's Effects page's part in the item grids' clicks: on that page a press or release over one of
// the skill cells 65574..65597 is its own, and the release selects that cell.
#pragma once
#include <cstdint>

constexpr int32_t kSkillFxCellFirst = 65574;
constexpr int32_t kSkillFxCellLast = 65597;

bool OnSkillFxGridClick(int32_t nControlId, uint32_t uMessage, int32_t bInside);
