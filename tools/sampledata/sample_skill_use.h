// The right-click skill use's and the NPC clicks' sample data: a cone for the sample character's class
// and the dash, and the texts of the skill refusals and the NPC prompts, patched into the files the other
// writers made.
#pragma once
#include <filesystem>
#include <vector>

#include "rules/skill_rules.h"
#include "sampledata/sample_scenes.h"

namespace sampledata {

struct SampleSkillUseSkill {
    int m_nSkill;
    SkillDef m_Def;
};
const std::vector<SampleSkillUseSkill>& SampleSkillUseSkills();
const std::vector<SampleNumberedText>& SampleSkillUseTexts();

// The cone of class 1 (the sample character's) and the dash.
constexpr int kSampleConeSkill = 37;
constexpr int kSampleDashSkill = 73;

// Patches "SkillData.bin" and "UI\strdef.bin", so it runs after their writers.
bool WriteSkillUseFiles(const std::filesystem::path& folder);

} // namespace sampledata
