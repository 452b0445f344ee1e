// The attack effects' sample skills: after the whole sample set is written the skill table still loads
// with them (targeting kinds 0 to 6, the target counts the chains read) and keeps the other writers' skills.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "platform/base/scoped_game_folder.h"
#include "rules/data_files.h"
#include "rules/skill_rules.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_hunt.h"
#include "sampledata/sample_skill_effects.h"
#include "sampledata/sample_skills.h"

namespace {

// Writes the sample set, loads the skill table from it and compares the loaded entries with the
// lists of three sample writers. The global skill table is saved before the files are written and
// copied back afterwards, so other tests see it unchanged.
class SampleSkillEffects : public testing::Test {
protected:
    void SetUp() override {
        std::copy(std::begin(g_aSkillDefs), std::end(g_aSkillDefs), m_aSaved);
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
    }
    void TearDown() override { std::copy(std::begin(m_aSaved), std::end(m_aSaved), g_aSkillDefs); }
    qeltest::ScopedGameFolder m_folder;
    SkillDef m_aSaved[kSkillDefCount] = {};
};

TEST_F(SampleSkillEffects, EveryTargetingKindLoadsAndTheOtherSkillsStay) {
    ASSERT_EQ(LoadSkillData(), 1);
    // Collects the kinds as loaded, not as listed. The set drops duplicates, so several skills may
    // share a kind, but a missing kind or one outside 0 to 6 breaks the equality below.
    std::set<int> kinds;
    for (const sampledata::SampleEffectSkill& r : sampledata::SampleEffectSkills()) {
        const SkillDef& d = GetSkillDef(r.m_nSkill);
        EXPECT_EQ(d.m_nTargetKind, r.m_Def.m_nTargetKind) << r.m_nSkill;
        EXPECT_EQ(d.m_nUseCount, r.m_Def.m_nUseCount) << r.m_nSkill;
        EXPECT_GE(d.m_nUseCount, 1) << r.m_nSkill;
        EXPECT_LE(d.m_nUseCount, 13) << r.m_nSkill;
        kinds.insert(d.m_nTargetKind);
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    // Both loops look for overwritten entries: a skill number used by two writers would show the
    // wrong mana cost or target count here.
    for (const sampledata::SampleSkill& r : sampledata::SampleSkills()) {
        EXPECT_EQ(GetSkillDef(r.m_nSkill).m_nManaCostBase, r.m_Def.m_nManaCostBase) << "kept " << r.m_nSkill;
    }
    for (const sampledata::SampleHuntSkill& r : sampledata::SampleHuntSkills()) {
        EXPECT_EQ(GetSkillDef(r.m_nSkill).m_nUseCount, r.m_Def.m_nUseCount) << "kept " << r.m_nSkill;
    }
}

} // namespace
