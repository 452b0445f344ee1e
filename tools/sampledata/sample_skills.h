// The sample skill set written to "SkillData.bin": a few skills of every kind the rules evaluate.
#pragma once
#include <vector>

#include "rules/skill_rules.h"

namespace sampledata {

struct SampleSkill {
    int m_nSkill;
    SkillDef m_Def;
};

// The skills with non-empty records; every other record of the file is zero.
const std::vector<SampleSkill>& SampleSkills();

} // namespace sampledata
