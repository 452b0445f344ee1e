// The own character's floating gain texts and system lines for a new experience total and CP value.
#pragma once
#include <cstdint>

class KXFieldScene;

void ShowGainTexts(KXFieldScene* pScene, int64_t nExperienceTotal, int32_t nCp);
