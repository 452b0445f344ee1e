// The mercenary sample data: the five shop items in the item list read through the game's own loader, and
// the texts in the loose text table without taking the place of another writer's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/scoped_game_folder.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "sampledata/sample_mercenaries.h"

namespace {

// The item list is loaded into the global g_aItemDefs, so the fixture copies the whole table
// before each test and puts it back afterwards; otherwise the sample items would stay there for
// later tests.
class MercenarySample : public testing::Test {
protected:
    void SetUp() override { m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount); }
    void TearDown() override { std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs); }
    qeltest::ScopedGameFolder m_folder;
    std::vector<ItemDef> m_vSavedDefs;
};

TEST_F(MercenarySample, TheShopItemsAreInTheItemList) {
    // The files must be written before LoadItemList, which takes no path and has to find them in
    // the fixture's folder.
    ASSERT_TRUE(sampledata::WriteMercenaryFiles(m_folder.Path()));
    ASSERT_EQ(LoadItemList(), 1);
    EXPECT_STREQ(GetItemDef(7770).m_szName, "Mercenary EXP Potion (S)");
    EXPECT_STREQ(GetItemDef(7773).m_szName, "Mercenary Revive Scroll");
    EXPECT_STREQ(GetItemDef(7774).m_szName, "Mercenary Skill Reset Ticket");
    EXPECT_STREQ(GetItemDef(7775).m_szName, "") << "nothing past the five";
    // The ids just below and just above the five must stay without a name, so a shifted or longer
    // list fails.
    EXPECT_STREQ(GetItemDef(7769).m_szName, "");
}

TEST_F(MercenarySample, TextsGoBehindAnotherWritersLines) {
    const std::string strPath = m_folder.Path() + "/UI/strdef.txt";
    // The other writer's line has to exist first. Id 4536 is then taken and must keep its text,
    // while 4688 is free and must be added.
    ASSERT_TRUE(sampledata::WriteFileText(strPath, "4536\tIron Wall\r\n"));
    ASSERT_TRUE(sampledata::WriteMercenaryFiles(m_folder.Path()));
    sampledata::Bytes v;
    ASSERT_TRUE(sampledata::ReadFileBytes(strPath, v));
    const std::string strText(v.begin(), v.end());
    EXPECT_NE(strText.find("4536\tIron Wall"), std::string::npos);
    EXPECT_EQ(strText.find("4536\tIronwall"), std::string::npos) << "an id already written keeps its text";
    EXPECT_NE(strText.find("4688\tNext rename in %d h %d min."), std::string::npos);
}

} // namespace
