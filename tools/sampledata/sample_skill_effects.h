// The skills whose effects the attack messages choose by number, one of each targeting kind, patched into
// "SkillData.bin" after the other skill writers.
#pragma once
#include <filesystem>
#include <vector>

#include "rules/skill_rules.h"

namespace sampledata {

struct SampleEffectSkill {
    int m_nSkill;
    SkillDef m_Def;
};

const std::vector<SampleEffectSkill>& SampleEffectSkills();
bool WriteSkillEffectFiles(const std::filesystem::path& folder);

} // namespace sampledata
