// Least form until the skill-effect item window keeps a choice: nothing is chosen.
#include "progression/skill_fx_choice.h"

bool IsSkillFxActiveForSkill(int32_t) {
    return false;
}

uint32_t GetSkillFxSelectionBits() {
    return 0;
}

namespace {
constexpr int32_t kSkillsWithoutItem[] = {9, 14, 15, 65, 67, 69, 78, 82, 83, 84, 90, 91, 93, 94};
bool HasSkillFxItem(int32_t nSkill) {
    for (int32_t n : kSkillsWithoutItem) {
        if (n == nSkill) {
            return false;
        }
    }
    return true;
}
} // namespace

int32_t GetSkillFxItemIndex(int32_t nSkill) {
    if (nSkill < 0 || nSkill > 95 || !HasSkillFxItem(nSkill)) {
        return -1;
    }
    int32_t nIndex = 0;
    for (int32_t i = 0; i < nSkill; ++i) {
        nIndex += HasSkillFxItem(i) ? 1 : 0;
    }
    return nIndex;
}
