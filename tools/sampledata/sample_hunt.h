// The automatic hunting's sample data: the hunting skills (a single target, a circle, a cone and a self
// skill with ranges, cooldowns, costs and target counts 1, 2 and 5), an HP and an MP potion and a mount
// food, and the numbered texts of the full bags, the mana shortage and the hunting.
#pragma once
#include <filesystem>
#include <vector>

#include "rules/skill_rules.h"
#include "sampledata/sample_scenes.h"

namespace sampledata {

struct SampleHuntSkill {
    int m_nSkill;
    SkillDef m_Def;
};
const std::vector<SampleHuntSkill>& SampleHuntSkills();
const std::vector<SampleNumberedText>& SampleHuntTexts();

constexpr int kSampleHuntHpPotion = 401;
constexpr int kSampleHuntMpPotion = 406;
constexpr int kSampleHuntMountFood = 3001;
// The single-target skill of the test server's hunting character.
constexpr int kSampleHuntSingleSkill = 4;

// Patches "SkillData.bin", "ItemList.bin" and "UI\strdef.bin" (their records added), so it runs after the
// skills', items' and scenes' writers.
bool WriteHuntFiles(const std::filesystem::path& folder);

} // namespace sampledata
