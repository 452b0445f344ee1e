// The skill-effect window's part in the item grids' clicks: while it picks a skill, a press or release
// inside one of its skill cells 65574..65597 is its own, and the release chooses that cell.
#pragma once
#include <cstdint>

constexpr int32_t kSkillFxCellFirst = 65574;
constexpr int32_t kSkillFxCellLast = 65597;

// Set while the skill-effect window waits for a skill to be chosen.
extern int32_t g_bSkillFxPicking;
// The skill cell chosen by the last release, -1 none.
extern int32_t g_nSkillFxChosenCell;

bool OnSkillFxGridClick(int32_t nControlId, uint32_t uMessage, int32_t bInside);
