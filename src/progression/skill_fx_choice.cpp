// Least form until the skill-effect item window keeps a choice: nothing is chosen.
#include "progression/skill_fx_choice.h"

bool IsSkillFxActiveForSkill(int32_t) {
    return false;
}

uint32_t GetSkillFxSelectionBits() {
    return 0;
}
