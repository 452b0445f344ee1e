// The hunting's sample data: the patched skill table, item list and text table still load, with the
// hunting skills (kinds 0, 3, 4, 5 and a single target; target counts 1, 2 and 5), the potions, the mount
// food and texts 1, 30 and 274, and the earlier sample skills kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/base/scoped_game_folder.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_hunt.h"
#include "sampledata/sample_skills.h"

namespace {

// Saves the global skill and item tables, writes the sample set, and lets each test load one table
// through the game's loader and compare it with the lists the writers were given. The tables are
// process-wide, so TearDown copies the saved contents back and empties the texts. A test must call
// its loader itself, because SetUp only writes files.
class SampleHunt : public testing::Test {
protected:
    void SetUp() override {
        std::copy(std::begin(g_aSkillDefs), std::end(g_aSkillDefs), m_aSaved);
        m_vSavedItems.assign(std::begin(g_aItemDefs), std::end(g_aItemDefs));
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
    }
    void TearDown() override {
        std::copy(std::begin(m_aSaved), std::end(m_aSaved), g_aSkillDefs);
        std::copy(m_vSavedItems.begin(), m_vSavedItems.end(), g_aItemDefs);
        // A zero first byte is enough to make an entry read as an empty string; entry 0 is left
        // alone.
        for (int i = 1; i < kStrdefBinEntryCount; ++i) {
            g_aStringTable[i][0] = '\0';
        }
    }
    qeltest::ScopedGameFolder m_folder;
    SkillDef m_aSaved[kSkillDefCount] = {};
    std::vector<ItemDef> m_vSavedItems;
};

TEST_F(SampleHunt, TheSkillTableHoldsTheHuntingSkillsAndKeepsTheOthers) {
    ASSERT_EQ(LoadSkillData(), 1);
    // Indexed directly by target count, so slots 1 to 5 are used and slot 0 stays empty.
    int anCounts[6] = {};
    for (const sampledata::SampleHuntSkill& r : sampledata::SampleHuntSkills()) {
        const SkillDef& d = GetSkillDef(r.m_nSkill);
        EXPECT_EQ(d.m_nTargetKind, r.m_Def.m_nTargetKind) << r.m_nSkill;
        EXPECT_EQ(d.m_nUseCount, r.m_Def.m_nUseCount) << r.m_nSkill;
        EXPECT_EQ(d.m_nLinkedIndex, r.m_Def.m_nLinkedIndex) << r.m_nSkill;
        EXPECT_GT(d.m_nCooldown, 0) << r.m_nSkill;
        EXPECT_GT(d.m_nManaCostBase, 0) << r.m_nSkill;
        // Keeps an unexpected count from indexing outside anCounts; such a skill is still compared
        // with its source above.
        if (d.m_nUseCount >= 1 && d.m_nUseCount <= 5) {
            ++anCounts[d.m_nUseCount];
        }
    }
    EXPECT_GT(anCounts[1], 0);
    EXPECT_GT(anCounts[2], 0);
    EXPECT_GT(anCounts[5], 0);
    // The earlier writer's skills share this table, so a changed target kind or mana cost here
    // means that the hunting data overwrote one.
    for (const sampledata::SampleSkill& r : sampledata::SampleSkills()) {
        EXPECT_EQ(GetSkillDef(r.m_nSkill).m_nTargetKind, r.m_Def.m_nTargetKind) << "kept " << r.m_nSkill;
        EXPECT_EQ(GetSkillDef(r.m_nSkill).m_nManaCostBase, r.m_Def.m_nManaCostBase) << "kept " << r.m_nSkill;
    }
}

TEST_F(SampleHunt, TheItemListHoldsThePotionsAndTheMountFood) {
    ASSERT_EQ(LoadItemList(), 1);
    const ItemDef& food = GetItemDef(sampledata::kSampleHuntMountFood);
    // The mount food is recognised by its first effect slot, code 38 with value 15, while the
    // potions only need a name.
    EXPECT_EQ(food.m_aEffects[0].m_nCode, 38);
    EXPECT_EQ(food.m_aEffects[0].m_nValue, 15);
    EXPECT_STRNE(GetItemDef(sampledata::kSampleHuntHpPotion).m_szName, "");
    EXPECT_STRNE(GetItemDef(sampledata::kSampleHuntMpPotion).m_szName, "");
}

TEST_F(SampleHunt, TheTextTableKeepsItsCheckAndGainsTheHuntingTexts) {
    ASSERT_EQ(LoadStringTable(), 1);
    for (const sampledata::SampleNumberedText& r : sampledata::SampleHuntTexts()) {
        EXPECT_STREQ(GetStringById(r.m_nId, ""), r.m_szText) << r.m_nId;
    }
}

} // namespace
