// The premium box, key and chest description tables built at start-up.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "fieldtools/premium_texts.h"
#include "rules/string_table.h"

namespace {

// Blanks string 2013 before each test so that box 3 takes its name from the built-in default, then
// puts the saved bytes back, since the string table is global and outlives the test. Each test
// rebuilds or clears a table and samples entries in it. Where wording may come from another string
// id, the test expects the result of the same lookup with its default, so it holds whether or not
// that entry is loaded.
class PremiumTexts : public testing::Test {
protected:
    void SetUp() override {
        std::memcpy(m_szSaved, g_aStringTable[2013], sizeof(m_szSaved));
        std::memset(g_aStringTable[2013], 0, kStringTableEntrySize);
    }
    void TearDown() override { std::memcpy(g_aStringTable[2013], m_szSaved, sizeof(m_szSaved)); }
    char m_szSaved[kStringTableEntrySize] = {};
};

// A spacer line holding "_" is not blank: both the colour and the text must be unset.
bool IsBlank(const PremiumTextLine& rLine) {
    return rLine.m_dwColor == 0 && rLine.m_szText[0] == '\0';
}

TEST_F(PremiumTexts, BoxesFromDefaultTexts) {
    ASSERT_TRUE(BuildPremiumBoxTexts());
    EXPECT_STREQ(g_aPremiumBoxTexts[3].m_szName, "Good Luck Box IV");
    EXPECT_EQ(g_aPremiumBoxTexts[0].m_nIcon, 1441);
    EXPECT_EQ(g_aPremiumBoxTexts[3].m_nIcon, 1442);
    EXPECT_STREQ(g_aPremiumBoxTexts[3].m_aLines[0].m_szText, "_");
    EXPECT_EQ(g_aPremiumBoxTexts[3].m_aLines[1].m_dwColor, 0xFFFF00FFu);
    EXPECT_STREQ(g_aPremiumBoxTexts[3].m_aLines[1].m_szText, GetStringById(1706, "[Item Premium]"));
    EXPECT_EQ(g_aPremiumBoxTexts[5].m_aLines[5].m_dwColor, 0xFF01DA01u);
    EXPECT_EQ(std::string(g_aPremiumBoxTexts[6].m_aLines[0].m_szText), std::string(22, '_'));
    EXPECT_STREQ(g_aPremiumBoxTexts[8].m_szName, GetStringById(2018, "Carnival Chest"));
    EXPECT_STREQ(g_aPremiumBoxTexts[8].m_aLines[2].m_szText, "_");
    EXPECT_STREQ(g_aPremiumBoxTexts[9].m_aLines[2].m_szText, GetStringById(1742, "ferreiro!"));
    for (int k = 6; k < kPremiumTextLines; ++k) {
        EXPECT_TRUE(IsBlank(g_aPremiumBoxTexts[9].m_aLines[k]));
    }
    EXPECT_STREQ(g_aPremiumBoxTexts[10].m_szName, "");
    EXPECT_EQ(g_aPremiumBoxTexts[99].m_nIcon, 0);
}

TEST_F(PremiumTexts, TextTableEntriesReplaceTheDefaults) {
    SetStringTableEntry(2013, "Caixa da Sorte IV");
    ASSERT_TRUE(BuildPremiumBoxTexts());
    EXPECT_STREQ(g_aPremiumBoxTexts[3].m_szName, "Caixa da Sorte IV");
}

TEST_F(PremiumTexts, KeysAndEmptyChests) {
    ASSERT_TRUE(BuildPremiumKeyTexts());
    EXPECT_EQ(g_aPremiumKeyTexts[6].m_nIcon, 947);
    EXPECT_EQ(g_aPremiumKeyTexts[0].m_aLines[2].m_dwColor, 0xFFFFFFFFu);
    EXPECT_TRUE(IsBlank(g_aPremiumKeyTexts[0].m_aLines[5]));
    EXPECT_STREQ(g_aPremiumKeyTexts[9].m_aLines[5].m_szText, "_");
    EXPECT_STREQ(g_aPremiumKeyTexts[2].m_aLines[5].m_szText, GetStringById(1711, "uma gema do nv. 4."));

    // Stale values are planted so that the clearing can be seen. The function returns false even
    // though it did its work, so the result must not be read as a failure.
    std::strcpy(g_aPremiumChestTexts[4].m_szName, "stale");
    g_aPremiumChestTexts[4].m_nIcon = 9;
    EXPECT_FALSE(ClearPremiumChestTexts());
    EXPECT_STREQ(g_aPremiumChestTexts[4].m_szName, "");
    EXPECT_EQ(g_aPremiumChestTexts[4].m_nIcon, 0);
}

} // namespace
