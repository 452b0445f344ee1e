// The skill use's sample data: the cone and the dash in the skill table beside every earlier sample skill,
// and the refusal and prompt texts in the text table, which keeps its check.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "platform/base/scoped_game_folder.h"
#include "rules/data_files.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_hunt.h"
#include "sampledata/sample_skill_use.h"
#include "sampledata/sample_skills.h"

namespace {

// Loads the skill table and the text table from a freshly written sample set, and checks this
// writer's additions together with the entries of the writers before it. Skills are restored from
// a saved copy after each test, while texts are simply emptied. Each test loads the one table it
// reads.
class SampleSkillUse : public testing::Test {
protected:
    void SetUp() override {
        std::copy(std::begin(g_aSkillDefs), std::end(g_aSkillDefs), m_aSaved);
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
    }
    void TearDown() override {
        std::copy(std::begin(m_aSaved), std::end(m_aSaved), g_aSkillDefs);
        for (int i = 1; i < kStrdefBinEntryCount; ++i) {
            g_aStringTable[i][0] = '\0';
        }
    }
    qeltest::ScopedGameFolder m_folder;
    SkillDef m_aSaved[kSkillDefCount] = {};
};

// The two new skills are checked against fixed values, the older ones against their writers' own
// lists, so a clash of skill numbers shows up as a "kept" failure.
TEST_F(SampleSkillUse, TheConeAndTheDashJoinTheOtherSkills) {
    ASSERT_EQ(LoadSkillData(), 1);
    EXPECT_EQ(GetSkillDef(sampledata::kSampleConeSkill).m_nTargetKind, 5);
    EXPECT_EQ(GetSkillDef(sampledata::kSampleConeSkill).m_nUseCount, 4);
    EXPECT_EQ(GetSkillDef(sampledata::kSampleConeSkill).m_nSpecialFlag, 1);
    EXPECT_EQ(GetSkillDef(sampledata::kSampleDashSkill).m_nTargetKind, 0);
    // Its target kind is 0, which an empty entry could show as well; the positive mana cost proves
    // that the skill was really loaded.
    EXPECT_GT(GetSkillDef(sampledata::kSampleDashSkill).m_nManaCostBase, 0);
    for (const sampledata::SampleHuntSkill& r : sampledata::SampleHuntSkills()) {
        EXPECT_EQ(GetSkillDef(r.m_nSkill).m_nTargetKind, r.m_Def.m_nTargetKind) << "kept " << r.m_nSkill;
    }
    for (const sampledata::SampleSkill& r : sampledata::SampleSkills()) {
        EXPECT_EQ(GetSkillDef(r.m_nSkill).m_nManaCostBase, r.m_Def.m_nManaCostBase) << "kept " << r.m_nSkill;
    }
}

TEST_F(SampleSkillUse, TheTextTableGainsTheRefusalAndPromptTexts) {
    ASSERT_EQ(LoadStringTable(), 1);
    for (const sampledata::SampleNumberedText& r : sampledata::SampleSkillUseTexts()) {
        EXPECT_STREQ(GetStringById(r.m_nId, ""), r.m_szText) << r.m_nId;
    }
    // The hunting texts live in the same table, so a shared id with different wording would fail
    // here.
    for (const sampledata::SampleNumberedText& r : sampledata::SampleHuntTexts()) {
        EXPECT_STREQ(GetStringById(r.m_nId, ""), r.m_szText) << "kept " << r.m_nId;
    }
}

} // namespace
