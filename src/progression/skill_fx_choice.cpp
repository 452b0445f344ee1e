// The own character's chosen skill-effect items as the attack effects read them, from the kept 4024, and the
// numbering of the skill-effect items in skill order.
#include "progression/skill_fx_choice.h"

#include "progression/skill_fx_state.h"

bool IsSkillFxActiveForSkill(int32_t nSkill) {
    if (!IsSkillFxFeatureOn() || nSkill < 0 || nSkill > 95) {
        return false;
    }
    if (nSkill / 24 != (SkillFxField(kSkillFxClass) & 3)) {
        return false;
    }
    return ((uint32_t(SkillFxField(kSkillFxInMask)) >> uint32_t(nSkill % 24)) & 1u) != 0;
}

uint32_t GetSkillFxSelectionBits() {
    if (!IsSkillFxFeatureOn() || SkillFxField(kSkillFxSlotsOpen) == 0) {
        return 0;
    }
    return uint32_t(GetSkillFxCurrentStone(0)) << 6 | uint32_t(GetSkillFxCurrentStone(1)) << 8;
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
